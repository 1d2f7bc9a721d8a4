// The office's pause menu, which Escape opens when no window is: music, sounds, the window,
// the keys, the interface size and need colours, the game's page when the designers give one,
// back and quit.
#include "scene/office/pause_menu.h"

#include "core/game_manager.h"
#include "engine/engine.h"
#include "frontend/menu_logic.h"
#include "scene/office/keys_page.h"
#include "scene/office/room/hud_labels.h"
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
    if (scale_value) scale_value->SetText(UiScaleText(GM()));
    if (palette_value) palette_value->SetText(ui::Loc(NeedPaletteKey(GM())));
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

void PauseMenu::StepUiScale() {
    quill::StepUiScale(GM());
    Refresh();
}

void PauseMenu::ToggleNeedPalette() {
    StepNeedPalette(GM());
    scene().ForEachObject([](SceneObject& o) {
        if (auto* need = o.GetComponent<StateValue>()) need->Refresh();
    });
    Refresh();
}

void PauseMenu::Quit() {
    engine().RequestQuit();
}

namespace {

// Two columns of rows: the sound, the window and the keys left, the picture and the game's page
// right.
constexpr float kColumn = 780.0f;
constexpr float kRowPitch = 116.0f;
constexpr float kFirstRow = 100.0f;

engine::RectTransform CaptionAt(int column, int row) {
    return TopLeft({60 + static_cast<float>(column) * kColumn,
                    kFirstRow + static_cast<float>(row) * kRowPitch},
                   {400, 96});
}
engine::RectTransform ButtonAt(int column, int row) {
    return TopLeft({480 + static_cast<float>(column) * kColumn,
                    kFirstRow + static_cast<float>(row) * kRowPitch},
                   {300, 96});
}

engine::Text& Row(SceneObject& card, const std::string& name, const std::string& caption_key,
                  int column, int row, PauseMenu& menu, void (PauseMenu::*toggle)()) {
    ui::Fit(ui::KeyLabel(card, name + "Caption", caption_key, 38, CaptionAt(column, row)), 26);
    auto& button =
        ui::MakeButton(card, name + "Button", "", ButtonAt(column, row), "button_secondary");
    button.OnClick([&menu, toggle] { (menu.*toggle)(); });
    return *button.object().FindChild("Label")->GetComponent<engine::Text>();
}

}  // namespace

void BuildPauseMenu(SceneObject& canvas) {
    const std::string& link = GM().Database().GamePageLink;
    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Dialogs, "PauseMenu", {1620.0f, 736.0f}, "OFFICE_PAUSE");
    SceneObject& panel = *card.parent();
    auto& menu = panel.AddComponent<PauseMenu>();
    menu.music_value = &Row(card, "Music", "SETTINGS_MUSIC", 0, 0, menu, &PauseMenu::ToggleMusic);
    menu.sounds_value =
        &Row(card, "Sounds", "SETTINGS_SOUNDS", 0, 1, menu, &PauseMenu::ToggleSounds);
    menu.window_value =
        &Row(card, "Window", "SETTINGS_WINDOW", 0, 2, menu, &PauseMenu::ToggleWindowMode);
    ui::Fit(ui::KeyLabel(card, "KeysCaption", "KEYS_TITLE", 38, CaptionAt(0, 3)), 26);
    ui::KeyButton(card, "KeysButton", "KEYS_OPEN", ButtonAt(0, 3), "button_secondary")
        .OnClick([&canvas] { ui::Show(canvas.FindChild("KeysPanel"), true); });
    menu.scale_value =
        &Row(card, "Scale", "SETTINGS_UI_SCALE", 1, 0, menu, &PauseMenu::StepUiScale);
    menu.palette_value =
        &Row(card, "Palette", "SETTINGS_PALETTE", 1, 1, menu, &PauseMenu::ToggleNeedPalette);
    // The page's row is there only when there is a page to open.
    if (!link.empty()) {
        ui::Fit(ui::KeyLabel(card, "PageCaption", "OFFICE_GAME_PAGE", 38, CaptionAt(1, 2)), 26);
        auto& page =
            ui::KeyButton(card, "PageButton", "OFFICE_OPEN", ButtonAt(1, 2), "button_secondary");
        auto& go = page.object().AddComponent<URLGo>();
        go.url_address = link;
        page.OnClick([&go] { go.GoURL(); });
    }
    ui::KeyButton(card, "QuitButton", "MENU_QUIT", ui::TopCentre(586, {330, 104}, -185),
                  "button_secondary")
        .OnClick([&menu] { menu.Quit(); });
    ui::EscapeWith(
        ui::KeyButton(card, "ResumeButton", "OFFICE_RESUME", ui::TopCentre(586, {330, 104}, 185)))
        .OnClick([&panel] { panel.SetActive(false); });
    if (auto* rule = canvas.GetComponent<ui::EscapeRule>())
        rule->fallback = [&panel] { panel.SetActive(true); };
    BuildKeysPage(canvas);
}

}  // namespace quill::office
