// The office's pause menu, which Escape opens when no window is: music, sounds, the window,
// the keys, the game's page when the designers give one, back and quit.
#include "scene/office/pause_menu.h"

#include "core/game_manager.h"
#include "engine/engine.h"
#include "frontend/menu_logic.h"
#include "scene/office/keys_page.h"
#include "scene/office/room/room_objects.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using ui::TopLeft;

void PauseMenu::OnEnable() {
    Refresh();
}

void PauseMenu::Refresh() {
    const SettingsModel& s = GM().Settings();
    if (music_value) music_value->SetText(ui::Loc(s.music ? "ON" : "OFF"));
    if (sounds_value) sounds_value->SetText(ui::Loc(s.sounds ? "ON" : "OFF"));
    if (window_value) window_value->SetText(ui::Loc(WindowModeKey(engine().fullscreen())));
}

void PauseMenu::ToggleMusic() {
    GameManager& gm = GM();
    gm.SetMusic(!gm.Settings().music);
    gm.SaveSettings();
    Refresh();
}

void PauseMenu::ToggleSounds() {
    GameManager& gm = GM();
    gm.SetSounds(!gm.Settings().sounds);
    gm.SaveSettings();
    Refresh();
}

void PauseMenu::ToggleWindowMode() {
    engine().SetFullscreen(!engine().fullscreen());
    Refresh();
}

void PauseMenu::Quit() {
    engine().RequestQuit();
}

namespace {

engine::Text& Row(SceneObject& card, const std::string& name, const std::string& caption_key,
                  float y, PauseMenu& menu, void (PauseMenu::*toggle)()) {
    ui::KeyLabel(card, name + "Caption", caption_key, 38, TopLeft({70, y}, {380, 96}));
    auto& button =
        ui::MakeButton(card, name + "Button", "", TopLeft({470, y}, {320, 96}), "button_secondary");
    button.OnClick([&menu, toggle] { (menu.*toggle)(); });
    return *button.object().FindChild("Label")->GetComponent<engine::Text>();
}

}  // namespace

void BuildPauseMenu(SceneObject& canvas) {
    const std::string& link = GM().Database().GamePageLink;
    // The page's row is there only when there is a page to open.
    const float extra = link.empty() ? 0.0f : 116.0f;
    SceneObject& card = ui::KeyModal(canvas, ui::Layer::Dialogs, "PauseMenu",
                                     {860.0f, 736.0f + extra}, "OFFICE_PAUSE");
    SceneObject& panel = *card.parent();
    auto& menu = panel.AddComponent<PauseMenu>();
    menu.music_value = &Row(card, "Music", "SETTINGS_MUSIC", 100, menu, &PauseMenu::ToggleMusic);
    menu.sounds_value =
        &Row(card, "Sounds", "SETTINGS_SOUNDS", 216, menu, &PauseMenu::ToggleSounds);
    menu.window_value =
        &Row(card, "Window", "SETTINGS_WINDOW", 332, menu, &PauseMenu::ToggleWindowMode);
    ui::KeyLabel(card, "KeysCaption", "KEYS_TITLE", 38, TopLeft({70, 448}, {380, 96}));
    ui::KeyButton(card, "KeysButton", "KEYS_OPEN", TopLeft({470, 448}, {320, 96}),
                  "button_secondary")
        .OnClick([&canvas] { ui::Show(canvas.FindChild("KeysPanel"), true); });
    if (!link.empty()) {
        ui::KeyLabel(card, "PageCaption", "OFFICE_GAME_PAGE", 38, TopLeft({70, 564}, {380, 96}));
        auto& page = ui::KeyButton(card, "PageButton", "OFFICE_OPEN",
                                   TopLeft({470, 564}, {320, 96}), "button_secondary");
        auto& go = page.object().AddComponent<URLGo>();
        go.url_address = link;
        page.OnClick([&go] { go.GoURL(); });
    }
    ui::KeyButton(card, "QuitButton", "MENU_QUIT", TopLeft({70, 586 + extra}, {330, 104}),
                  "button_secondary")
        .OnClick([&menu] { menu.Quit(); });
    ui::EscapeWith(ui::KeyButton(card, "ResumeButton", "OFFICE_RESUME",
                                 TopLeft({460, 586 + extra}, {330, 104})))
        .OnClick([&panel] { panel.SetActive(false); });
    if (auto* rule = canvas.GetComponent<ui::EscapeRule>())
        rule->fallback = [&panel] { panel.SetActive(true); };
    BuildKeysPage(canvas);
}

}  // namespace quill::office
