// The page of hotkeys of the pause menu and the menu's settings.
#include "scene/widgets/keys_page.h"

#include <cctype>
#include <string_view>

#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "scene/widgets/ui_kit.h"
#include "text/localization_manager.h"

namespace quill::ui {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;

namespace {

// Builds the page that lists each action with its key and lets the player change it. A click on a
// key calls Choose, which asks the engine for the next key press; Take receives it, has the
// manager rebind and reports the result. Refresh then rewrites the labels from the settings, which
// hold the bindings. waiting_ marks a capture still open, so that closing the page or resetting
// the keys can cancel it.
constexpr std::size_t kRowsPerColumn = 6;
// Six rows of 100 from 120 end at 720, above the message at 740.
constexpr float kRowHeight = 100.0f;
constexpr float kTop = 120.0f;

std::string Caption(KeyAction action) {
    return ui::Loc(InfoOf(action).caption);
}

}  // namespace

std::string KeyCaption(int key) {
    if (key == keycode::kSpace) return ui::Loc("KEYS_SPACE");
    if (key == keycode::kEscape) return ui::Loc("KEYS_ESCAPE");
    std::string name = engine::KeyName(static_cast<engine::Key>(key));
    // The keypad's keys carry the name of the key they repeat.
    constexpr std::string_view kKeypad = "Keypad ";
    // "Keypad 5" is cut after the seven characters of the prefix, and "5" is then looked up alone
    // and set into the keypad's phrase.
    if (name.size() > kKeypad.size() && name.compare(0, kKeypad.size(), kKeypad) == 0) {
        return ui::LocFill("KEYS_NAME_KEYPAD", {KeyCaptionOfName(name.substr(kKeypad.size()))});
    }
    return KeyCaptionOfName(name);
}

std::string KeyCaptionOfName(const std::string& name) {
    // A key the string table names ("KEYS_NAME_PAGEUP") reads in the player's language; the
    // letters, digits and signs read the same in every language.
    std::string key = "KEYS_NAME_";
    for (const char c : name) {
        if (c == ' ') {
            key += '_';
        } else {
            // The cast matters because toupper is undefined for a negative char, which a byte
            // outside ASCII can be.
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    std::string text = ui::Loc(key);
    return text == LocalizationManager::kUndefined ? name : text;
}

// Clears the message of the last visit and rereads the bindings, which may have changed while the
// page was hidden.
void KeysPage::OnEnable() {
    if (message) message->SetText("");
    Refresh();
}

void KeysPage::OnDisable() {
    // A choice left open would take the next key pressed anywhere.
    if (waiting_) engine().CaptureNextKey(nullptr);
    waiting_ = false;
}

void KeysPage::Refresh() {
    const SettingsModel& s = GM().Settings();
    for (const KeyActionInfo& info : kKeyActions) {
        if (engine::Text* label = key_labels[static_cast<std::size_t>(info.action)])
            label->SetText(KeyCaption(BoundKey(s, info.action)));
    }
}

void KeysPage::Choose(KeyAction action) {
    // Puts back the key of a row chosen earlier and left unanswered, so only one row shows the
    // prompt.
    Refresh();
    if (engine::Text* label = key_labels[static_cast<std::size_t>(action)])
        label->SetText(ui::Loc("KEYS_PRESS"));
    if (message) message->SetText(ui::LocFill("KEYS_CHOOSING", {Caption(action)}));
    waiting_ = true;
    engine().CaptureNextKey([this, action](engine::KeyPress press) { Take(action, press); });
}

void KeysPage::Take(KeyAction action, const engine::KeyPress& press) {
    waiting_ = false;
    const int key = static_cast<int>(press.key);
    std::string said;
    // Escape gives up the choice: nothing is rebound and the message is emptied.
    if (press.key == engine::Key::Escape) {
        said = "";
    } else {
        const RebindResult r = GM().RebindKey(action, key);
        switch (r.result) {
            case Rebind::Done:
                said = ui::LocFill("KEYS_DONE", {Caption(action), KeyCaption(key)});
                break;
            case Rebind::Swapped:
                // The other action's key is read after the rebind, so the message names the key it
                // holds now.
                said =
                    ui::LocFill("KEYS_SWAPPED", {Caption(action), KeyCaption(key), Caption(r.other),
                                                 KeyCaption(BoundKey(GM().Settings(), r.other))});
                break;
            case Rebind::Reserved:
                said = ui::LocFill("KEYS_RESERVED", {KeyCaption(key)});
                break;
        }
    }
    if (message) message->SetText(said);
    // Needed after Escape or a reserved key too, since Choose replaced the row's key with the
    // prompt.
    Refresh();
}

void KeysPage::ResetAll() {
    // Cancelled before the reset; otherwise the next key pressed would still be bound to the
    // action chosen earlier.
    if (waiting_) engine().CaptureNextKey(nullptr);
    waiting_ = false;
    GM().ResetKeyBindings();
    if (message) message->SetText(ui::Loc("KEYS_RESET_DONE"));
    Refresh();
}

void BuildKeysPage(SceneObject& canvas) {
    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Dialogs, "KeysPanel", {1300.0f, 1000.0f}, "KEYS_TITLE");
    // The page component sits on the object that is shown and hidden, so OnEnable and OnDisable
    // follow its opening and closing.
    SceneObject& panel = *card.parent();
    ui::CloseButton(card, panel);
    auto& page = panel.AddComponent<KeysPage>();
    // Escape keeps its one job; it is listed so the page names every key.
    auto row_at = [](std::size_t i) {
        // Index 7 lands at x 670, y 120 + 1 * 100 = 220. The two columns hold twelve rows with
        // Escape's; index 12 would fall on index 6.
        return engine::Vec2{i < kRowsPerColumn ? 60.0f : 670.0f,
                            kTop + static_cast<float>(i % kRowsPerColumn) * kRowHeight};
    };
    // Runs one past the table on purpose: the extra turn is Escape's row, and the escape tests
    // keep it from reading kKeyActions there.
    for (std::size_t i = 0; i <= kKeyActions.size(); ++i) {
        const engine::Vec2 at = row_at(i);
        const bool escape = i == kKeyActions.size();
        const std::string name = escape ? "escape" : kKeyActions[i].name;
        SceneObject& row = card.CreateChild(name);
        row.rect = TopLeft(at, {580, 84});
        ui::Fit(ui::KeyLabel(row, "Caption", escape ? "KEYS_ESCAPE_ACTION" : kKeyActions[i].caption,
                             30, TopLeft({0, 0}, {340, 84})),
                18);
        if (escape) {
            auto& fixed = ui::Label(row, "Key", KeyCaption(keycode::kEscape), 32,
                                    TopLeft({360, 0}, {200, 84}), ui::kMuted, HAlign::Center);
            fixed.bold = true;
            continue;
        }
        auto& button = ui::MakeButton(row, "KeyButton", "", TopLeft({360, 4}, {200, 76}),
                                      "button_secondary", 30);
        auto* label = button.object().FindChild("Label")->GetComponent<engine::Text>();
        ui::Fit(*label, 16);
        // Stored by table position but read by the action's enum value, so kKeyActions must list
        // the actions in enum order from 0.
        page.key_labels[i] = label;
        const KeyAction action = kKeyActions[i].action;
        button.OnClick([&page, action] { page.Choose(action); });
    }
    page.message = &ui::Fit(ui::Label(card, "Message", "", 30, TopLeft({60, 740}, {1180, 96}),
                                      ui::kMuted, HAlign::Center),
                            18);
    ui::KeyButton(card, "ResetButton", "KEYS_RESET", TopLeft({60, 860}, {440, 100}),
                  "button_secondary")
        .OnClick([&page] { page.ResetAll(); });
    ui::KeyButton(card, "DoneButton", "KEYS_DONE_BUTTON", TopLeft({800, 860}, {440, 100}))
        .OnClick([&panel] { panel.SetActive(false); });
}

}  // namespace quill::ui
