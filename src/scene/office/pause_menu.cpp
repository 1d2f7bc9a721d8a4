// The office's menu, which Escape opens when no window is: music, sounds, the language, the
// number notation and the saved games on the left; the window, the interface size, the need
// colours, the keys and the game's page when the designers give one on the right; then quit,
// the main menu and back to the office.
#include "scene/office/pause_menu.h"

#include "core/game_manager.h"
#include "engine/engine.h"
#include "scene/office/room/hud_labels.h"
#include "scene/office/room/room_objects.h"
#include "scene/widgets/keys_page.h"
#include "scene/widgets/save_panel.h"
#include "scene/widgets/settings_rows.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using ui::TopLeft;

// Each opening starts with nothing to rewrite and reads the values afresh, so a setting changed
// elsewhere while the menu was closed still shows correctly.
void PauseMenu::OnEnable() {
    texts_changed_ = false;
    Refresh();
}

// Runs however the menu is closed. The flag is cleared before the load, so being disabled again
// cannot ask for a second one.
void PauseMenu::OnDisable() {
    if (!texts_changed_) return;
    texts_changed_ = false;
    GM().LoadGameLevel("GameScene");
}

// Writes each value from its current source rather than from what a toggle meant to set.
// BuildPauseMenu fills the pointers only after adding the component, so a call before that finds
// nulls and skips them.
void PauseMenu::Refresh() {
    const SettingsModel& s = GM().Settings();
    if (music_value) music_value->SetText(ui::Loc(s.music ? "ON" : "OFF"));
    if (sounds_value) sounds_value->SetText(ui::Loc(s.sounds ? "ON" : "OFF"));
    // The window mode is read from the engine itself, unlike music and sounds, which come from the
    // saved settings.
    if (window_value) window_value->SetText(ui::Loc(WindowModeKey(engine().fullscreen())));
    if (scale_value) scale_value->SetText(UiScaleText(GM()));
    if (palette_value) palette_value->SetText(ui::Loc(NeedPaletteKey(GM())));
    if (language_value) language_value->SetText(LanguageText());
    if (numbers_value) numbers_value->SetText(NotationText());
}

void PauseMenu::ToggleLanguage() {
    StepLanguage(GM());
    // Only marks the office for reopening; OnDisable does it, so the player can step through
    // several languages without the menu vanishing. The starting language is not remembered, so
    // stepping round to it again still reopens the office.
    texts_changed_ = true;
    Refresh();
}

void PauseMenu::ToggleNumbers() {
    StepNotation(GM());
    // Shares the flag with the language, so changing both costs one reload on closing.
    texts_changed_ = true;
    Refresh();
}

void PauseMenu::ToMainMenu() {
    texts_changed_ = false;  // the menu writes its own
    // Deactivating runs OnDisable, which would load GameScene if the flag were still set. That is
    // why the flag is cleared above, before this line.
    object().SetActive(false);
    GM().LoadGameLevel("Menu");
}

void PauseMenu::ToggleMusic() {
    GameManager& gm = GM();
    // The new value is derived from the stored one, not from the label, and is saved at once
    // instead of when the menu closes.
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
    // The quill:: prefix is needed: inside this method the bare name finds the method itself,
    // which takes no argument.
    quill::StepUiScale(GM());
    Refresh();
}

void PauseMenu::ToggleNeedPalette() {
    StepNeedPalette(GM());
    // Colours can be redrawn in place, so this walks the scene's objects and refreshes those with
    // a StateValue, sparing the reload that a language change needs.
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
// Rows are 96 high, which leaves 20 between them. Row 4 starts at 100 + 4 * 116 = 564 and ends at
// 660, clear of the bottom buttons at 750.
constexpr float kRowPitch = 116.0f;
constexpr float kFirstRow = 100.0f;

// In column 0 the caption spans 60 to 460 and its button 480 to 780. Column 1 adds 780, so its
// button ends at 1560, leaving 60 of the 1620 wide card.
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

// Makes a caption and a button with an empty label, then returns that label for the menu to keep;
// the text stays empty until Refresh writes the value. Taking the toggle as a member pointer lets
// one click handler serve all such rows.
engine::Text& Row(SceneObject& card, const std::string& name, const std::string& caption_key,
                  int column, int row, PauseMenu& menu, void (PauseMenu::*toggle)()) {
    ui::Fit(ui::KeyLabel(card, name + "Caption", caption_key, 38, CaptionAt(column, row)), 26);
    auto& button =
        ui::MakeButton(card, name + "Button", "", ButtonAt(column, row), "button_secondary");
    // The handler keeps a reference to the menu, which sits on the panel above the card that holds
    // this button.
    button.OnClick([&menu, toggle] { (menu.*toggle)(); });
    return *button.object().FindChild("Label")->GetComponent<engine::Text>();
}

}  // namespace

void BuildPauseMenu(SceneObject& canvas) {
    const std::string& link = GM().Database().GamePageLink;
    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Dialogs, "PauseMenu", {1620.0f, 900.0f}, "OFFICE_PAUSE");
    // The card's parent is what gets shown and hidden. PauseMenu is added there so that opening
    // and closing run its OnEnable and OnDisable.
    SceneObject& panel = *card.parent();
    auto& menu = panel.AddComponent<PauseMenu>();
    menu.music_value = &Row(card, "Music", "SETTINGS_MUSIC", 0, 0, menu, &PauseMenu::ToggleMusic);
    menu.sounds_value =
        &Row(card, "Sounds", "SETTINGS_SOUNDS", 0, 1, menu, &PauseMenu::ToggleSounds);
    menu.language_value =
        &Row(card, "Language", "SETTINGS_LANGUAGE", 0, 2, menu, &PauseMenu::ToggleLanguage);
    menu.numbers_value =
        &Row(card, "Numbers", "SETTINGS_NUMBERS", 0, 3, menu, &PauseMenu::ToggleNumbers);
    // The same saved-game window as the menu's settings; a game put in its place opens anew.
    SavePanel& saves = BuildSavePanel(canvas);
    // Reloading the scene rebuilds the office from the game now in place, instead of leaving
    // figures of the replaced one on screen.
    saves.on_replaced = [] { GM().LoadGameLevel("GameScene"); };
    ui::Fit(ui::KeyLabel(card, "SavesCaption", "SETTINGS_SAVES", 38, CaptionAt(0, 4)), 26);
    ui::KeyButton(card, "SavesButton", "SETTINGS_SAVES_OPEN", ButtonAt(0, 4), "button_secondary")
        .OnClick([&saves] { saves.Open(); });
    menu.window_value =
        &Row(card, "Window", "SETTINGS_WINDOW", 1, 0, menu, &PauseMenu::ToggleWindowMode);
    menu.scale_value =
        &Row(card, "Scale", "SETTINGS_UI_SCALE", 1, 1, menu, &PauseMenu::StepUiScale);
    menu.palette_value =
        &Row(card, "Palette", "SETTINGS_PALETTE", 1, 2, menu, &PauseMenu::ToggleNeedPalette);
    ui::Fit(ui::KeyLabel(card, "KeysCaption", "KEYS_TITLE", 38, CaptionAt(1, 3)), 26);
    // The panel is looked up on each click, not now, because BuildKeysPage runs only at the end of
    // this function.
    ui::KeyButton(card, "KeysButton", "KEYS_OPEN", ButtonAt(1, 3), "button_secondary")
        .OnClick([&canvas] { ui::Show(canvas.FindChild("KeysPanel"), true); });
    // The page's row is there only when there is a page to open.
    if (!link.empty()) {
        ui::Fit(ui::KeyLabel(card, "PageCaption", "OFFICE_GAME_PAGE", 38, CaptionAt(1, 4)), 26);
        auto& page =
            ui::KeyButton(card, "PageButton", "OFFICE_OPEN", ButtonAt(1, 4), "button_secondary");
        auto& go = page.object().AddComponent<URLGo>();
        go.url_address = link;
        page.OnClick([&go] { go.GoURL(); });
    }
    // Makes one button of the bottom row, dx away from the card's centre. At 440 wide and 480
    // apart, three buttons leave gaps of 40 and take 1400 of the card's 1620.
    const auto bottom = [&card](const std::string& name, const std::string& key, float dx,
                                const std::string& sprite) -> engine::Button& {
        auto& b = ui::KeyButton(card, name, key, ui::TopCentre(750, {440, 104}, dx), sprite);
        ui::Fit(*b.object().FindChild("Label")->GetComponent<engine::Text>(), 24);
        return b;
    };
    bottom("QuitButton", "MENU_QUIT", -480, "button_secondary").OnClick([&menu] { menu.Quit(); });
    bottom("MainMenuButton", "OFFICE_MAIN_MENU", 0, "button_secondary").OnClick([&menu] {
        menu.ToMainMenu();
    });
    // Hiding the panel runs OnDisable, so resuming after a change of language or notation reopens
    // the office.
    ui::EscapeWith(bottom("ResumeButton", "OFFICE_RESUME", 480, "button")).OnClick([&panel] {
        panel.SetActive(false);
    });
    // The office's Build adds the rule to the canvas before calling the builders. On a canvas
    // without one the menu is still built, but no fallback is set to open it.
    if (auto* rule = canvas.GetComponent<ui::EscapeRule>())
        rule->fallback = [&panel] { panel.SetActive(true); };
    ui::BuildKeysPage(canvas);
}

}  // namespace quill::office
