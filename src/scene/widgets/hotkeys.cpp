// Keys that press the office's buttons.
#include "scene/widgets/hotkeys.h"

#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/input.h"

namespace quill::ui {

void Hotkeys::Bind(KeyAction action, engine::Button* button) {
    if (button) buttons_.emplace_back(action, button);
}

void Hotkeys::Update() {
    engine::Input& in = input();
    if (in.keys_pressed().empty() || engine().focused_field()) return;
    const SettingsModel& settings = GameManager::Instance()->Settings();
    // A copy: a click may open or close panels, and the press is taken from the list.
    const std::vector<engine::KeyPress> presses = in.keys_pressed();
    for (const engine::KeyPress& press : presses) {
        if (press.repeat || (press.mods & (engine::kModCtrl | engine::kModAlt)) != 0) continue;
        const auto action = ActionOfKey(settings, static_cast<int>(press.key));
        if (!action) continue;
        for (const auto& [bound, button] : buttons_) {
            if (bound != *action || !engine().TapWouldReach(*button)) continue;
            in.TakeKeyDown(press.key);
            button->Click();
            break;
        }
    }
}

}  // namespace quill::ui
