// Builds the "Menu" scene: the backdrop, the title card and its buttons, the settings and
// privacy windows, the saved-game window, the loading screen and the fader.
#include "frontend/menu_scene.h"

#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "frontend/menu_logic.h"
#include "frontend/menu_style.h"
#include "scene/widgets/keys_page.h"
#include "scene/widgets/save_panel.h"
#include "scene/widgets/version_label.h"

namespace quill {

namespace {

using engine::Color;
using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using namespace menu_style;

// Each source sits on a child object of its own, so several can hang under one audio object and
// still be found by name. The returned reference points at the component on that child, so it is
// good only while the child exists.
engine::AudioSource& Sound(SceneObject& audio, const std::string& name, const std::string& clip,
                           bool stream) {
    SceneObject& o = audio.CreateChild(name);
    return o.AddComponent<engine::AudioSource>(clip, stream);
}

// A window over a dim layer: the layer takes the taps meant for what lies beneath.
SceneObject& Window(SceneObject& canvas, const std::string& name, engine::Vec2 size,
                    const std::string& heading_key, ui::Layer on = ui::Layer::Windows) {
    // The dim layer is the root and the panel is its child, so showing or hiding the layer takes
    // the whole window with it. Callers get the layer back and reach the panel through
    // FindChild("Window"), so that child's name has to stay as it is.
    SceneObject& layer = Shade(canvas, name, kShade, on);
    SceneObject& window = layer.CreateChild("Window");
    window.rect = RectTransform::Centered(size);
    Panel(window, "panel", 40.0f);
    SceneObject& header = window.CreateChild("Header");
    // The header takes the window's full width and its top 120 units. Content placed in the window
    // has to start below that: the texts here begin at 160 and the settings rows at 165.
    header.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 0.0f}, {size.x, 120.0f});
    Panel(header, "panel_header", 40.0f).shadow = false;
    KeyLabel(header, "Heading", heading_key, 52, RectTransform::Stretch(), kCream, HAlign::Center)
        .bold = true;
    return layer;
}

// A settings row: the caption on the left of its column, the value on a button on the right.
engine::Text& SettingRow(SceneObject& window, const std::string& name,
                         const std::string& caption_key, engine::Vec2 at, MenuLogic& logic,
                         void (MenuLogic::*toggle)()) {
    // The caption covers at.x + 60 to at.x + 440 and the button at.x + 460 to at.x + 760. For the
    // right column at 820 the button ends at 1580, which leaves 60 units of the 1640-wide settings
    // window.
    ui::Fit(KeyLabel(window, name + "Caption", caption_key, 40,
                     RectTransform::At({0.0f, 0.0f}, {at.x + 60.0f, at.y}, {380.0f, 100.0f})),
            26);
    auto& button =
        MakeButton(window, name + "Button", "", "button_secondary",
                   RectTransform::At({0.0f, 0.0f}, {at.x + 460.0f, at.y}, {300.0f, 100.0f}), 36);
    // The handler runs long after this function has returned, so the member pointer is copied. The
    // controller is held by reference and has to live as long as the button does.
    button.OnClick([&logic, toggle] { (logic.*toggle)(); });
    // The value is written on the button's own caption. The lookup relies on MakeButton naming
    // that child "Label" and giving it a Text, as the result is dereferenced at once.
    return *button.object().FindChild("Label")->GetComponent<engine::Text>();
}

// Lays out the left column of the menu from fixed offsets: the card, three buttons, the
// achievements notice under them and the version at the bottom. Moving one piece means moving
// those below it by hand, since nothing here flows.
void BuildTitle(SceneObject& canvas, MenuLogic& logic) {
    SceneObject& card = canvas.CreateChild("TitleCard");
    card.rect = RectTransform::At({0.0f, 0.0f}, {110.0f, 110.0f}, {820.0f, 300.0f});
    Panel(card, "panel_header", 40.0f);
    Label(card, "Title", "Quillmoor", 124,
          RectTransform::At({0.5f, 0.0f}, {0.0f, 40.0f}, {760.0f, 150.0f}), kCream, HAlign::Center)
        .bold = true;
    KeyLabel(card, "Tagline", "MENU_TAGLINE", 34,
             RectTransform::At({0.5f, 0.0f}, {0.0f, 195.0f}, {790.0f, 70.0f}), kSand,
             HAlign::Center);

    // Centres the 600-wide buttons under the 820-wide card: 110 + 220 / 2 = 220, so 110 units stay
    // free on either side.
    const float x = 110.0f + (820.0f - 600.0f) / 2.0f;
    // The caption is left empty because it depends on the saved game; MenuLogic writes it through
    // playLabel.
    auto& play = MakeButton(canvas, "PlayButton", "", "button",
                            RectTransform::At({0.0f, 0.0f}, {x, 480.0f}, {600.0f, 130.0f}), 52);
    play.OnClick([&logic] { logic.TogglePlayWindow(); });
    logic.playLabel = play.object().FindChild("Label")->GetComponent<engine::Text>();
    MakeButton(canvas, "SettingsButton", "MENU_SETTINGS", "button_secondary",
               RectTransform::At({0.0f, 0.0f}, {x, 640.0f}, {600.0f, 115.0f}))
        .OnClick([&logic] { logic.ToggleGameSettings(true); });
    MakeButton(canvas, "AchievementsButton", "ACHIEVEMENTS", "button_secondary",
               RectTransform::At({0.0f, 0.0f}, {x, 785.0f}, {600.0f, 115.0f}))
        .OnClick([&logic] { logic.ToggleAchievementsWindow(); });
    SceneObject& notice = canvas.CreateChild("AchievementsNotice");
    // The achievements button ends at 785 + 115 = 900, so the notice starts 20 units below it.
    // Being 120 wider than the buttons, it begins 60 further left to keep the same centre.
    notice.rect = RectTransform::At({0.0f, 0.0f}, {x - 60.0f, 920.0f}, {720.0f, 110.0f});
    Panel(notice, "field", 24.0f).raycast_target = false;
    KeyLabel(notice, "Text", "ACHIEVEMENTS_UNAVAILABLE", 30, RectTransform::Stretch(16.0f), kInk,
             HAlign::Center);
    logic.achievementsNotice = &notice;
    notice.SetActive(false);

    Label(canvas, "Version", "", 28,
          RectTransform::At({0.0f, 1.0f}, {110.0f, -40.0f}, {400.0f, 40.0f}), kMuted)
        .object()
        .AddComponent<VersionLabel>();
}

// Builds the settings window and gives MenuLogic the value text of each setting, so a toggle can
// rewrite what its button shows. A new setting needs a row here, a text pointer and a toggle
// method in MenuLogic.
void BuildSettings(SceneObject& canvas, MenuLogic& logic) {
    SceneObject& layer = Window(canvas, "SettingsPanel", {1640.0f, 940.0f}, "MENU_SETTINGS");
    SceneObject& window = *layer.FindChild("Window");
    logic.settingsUI = &layer;
    // Two columns of five rows, the sound and the language left, the picture right.
    constexpr float kLeft = 20.0f, kRight = 820.0f;
    // Rows are 120 apart and 100 tall: row 0 starts at 165 and row 4 at 645, ending at 745. A
    // sixth row would start at 765 and run to 865, into the space of the close button.
    const auto row = [](int i) { return 165.0f + 120.0f * static_cast<float>(i); };
    logic.musicValueUI = &SettingRow(window, "Music", "SETTINGS_MUSIC", {kLeft, row(0)}, logic,
                                     &MenuLogic::ToggleMusic);
    logic.soundsValueUI = &SettingRow(window, "Sounds", "SETTINGS_SOUNDS", {kLeft, row(1)}, logic,
                                      &MenuLogic::ToggleSounds);
    logic.languageValueUI = &SettingRow(window, "Language", "SETTINGS_LANGUAGE", {kLeft, row(2)},
                                        logic, &MenuLogic::ToggleLanguage);
    logic.numbersValueUI = &SettingRow(window, "Numbers", "SETTINGS_NUMBERS", {kLeft, row(3)},
                                       logic, &MenuLogic::ToggleNumbers);
    logic.qualityValueUI = &SettingRow(window, "Quality", "SETTINGS_QUALITY", {kRight, row(0)},
                                       logic, &MenuLogic::ToggleQuality);
    logic.windowValueUI = &SettingRow(window, "Window", "SETTINGS_WINDOW", {kRight, row(1)}, logic,
                                      &MenuLogic::ToggleWindowMode);
    logic.scaleValueUI = &SettingRow(window, "Scale", "SETTINGS_UI_SCALE", {kRight, row(2)}, logic,
                                     &MenuLogic::ToggleUiScale);
    logic.paletteValueUI = &SettingRow(window, "Palette", "SETTINGS_PALETTE", {kRight, row(3)},
                                       logic, &MenuLogic::ToggleNeedPalette);
    // This row and the keys row open another panel instead of showing a setting, so their buttons
    // carry a fixed text key and MenuLogic keeps no pointer to them.
    ui::KeyText(SettingRow(window, "Saves", "SETTINGS_SAVES", {kLeft, row(4)}, logic,
                           &MenuLogic::OpenSaves),
                "SETTINGS_SAVES_OPEN");
    ui::KeyText(
        SettingRow(window, "Keys", "KEYS_TITLE", {kRight, row(4)}, logic, &MenuLogic::OpenKeys),
        "KEYS_OPEN");
    // EscapeWith hands the same button back, so the click handler is chained onto it and closing
    // has a single path through MenuLogic.
    ui::EscapeWith(MakeButton(window, "CloseButton", "MENU_CLOSE", "button",
                              RectTransform::At({0.5f, 1.0f}, {0.0f, -50.0f}, {420.0f, 110.0f})))
        .OnClick([&logic] { logic.ToggleGameSettings(false); });
    layer.SetActive(false);
}

// The OK button goes through ClosePrivacy instead of hiding the layer itself, which leaves it to
// MenuLogic what closing the notice involves.
void BuildPrivacy(SceneObject& canvas, MenuLogic& logic) {
    SceneObject& layer = Window(canvas, "PrivacyPanel", {1040.0f, 620.0f}, "PRIVACY_TITLE");
    SceneObject& window = *layer.FindChild("Window");
    KeyLabel(window, "Body", "PRIVACY_TEXT", 36,
             RectTransform::At({0.5f, 0.0f}, {0.0f, 160.0f}, {900.0f, 260.0f}), kMuted);
    ui::EscapeWith(MakeButton(window, "OkButton", "PRIVACY_OK", "button",
                              RectTransform::At({0.5f, 1.0f}, {0.0f, -50.0f}, {420.0f, 110.0f})))
        .OnClick([&logic] { logic.ClosePrivacy(); });
    logic.PrivacyPanel = &layer;
    layer.SetActive(false);
}

// Escape with nothing open asks whether to leave the game.
void BuildQuit(SceneObject& canvas) {
    // The question asks for the Dialogs layer, where the other windows built here use the default
    // Windows layer.
    SceneObject& layer =
        Window(canvas, "QuitPanel", {900.0f, 520.0f}, "MENU_QUIT_TITLE", ui::Layer::Dialogs);
    SceneObject& window = *layer.FindChild("Window");
    KeyLabel(window, "Text", "MENU_QUIT_ASK", 40,
             RectTransform::At({0.5f, 0.0f}, {0.0f, 160.0f}, {780.0f, 160.0f}), kMuted,
             HAlign::Center);
    // The two buttons' centres are 400 apart and each is 360 wide, which leaves a gap of 40
    // between them.
    MakeButton(window, "QuitButton", "MENU_QUIT", "button",
               RectTransform::At({0.5f, 1.0f}, {-200.0f, -50.0f}, {360.0f, 110.0f}))
        .OnClick([&canvas] { canvas.scene().engine().RequestQuit(); });
    // Escape is tied to staying, not to quitting, so pressing it again at the question backs out
    // of it.
    ui::EscapeWith(MakeButton(window, "StayButton", "MENU_STAY", "button_secondary",
                              RectTransform::At({0.5f, 1.0f}, {200.0f, -50.0f}, {360.0f, 110.0f})))
        .OnClick([&layer] { layer.SetActive(false); });
    layer.SetActive(false);
    // The rule sits on the canvas because the panel it opens starts out inactive.
    canvas.AddComponent<ui::EscapeRule>().fallback = [&layer] { layer.SetActive(true); };
}

// Builds the loading screen: a round plate with a lighter disc on top that fills as a pie, over
// and over. The disc is inset by 16 on each side, 148 across on a plate of 180, so a rim of the
// plate stays visible.
void BuildLoader(SceneObject& canvas, MenuLogic& logic) {
    SceneObject& loader = Shade(canvas, "LoaderPanel", Color::Rgb(0x5c3d2e), ui::Layer::Notices);
    SceneObject& ring = loader.CreateChild("Spinner");
    ring.rect = RectTransform::Centered({180.0f, 180.0f}, {0.0f, -60.0f});
    ring.AddComponent<engine::Image>("ui/round", Color::Rgb(0x6f4a37));
    SceneObject& fill = ring.CreateChild("Fill");
    fill.rect = RectTransform::Stretch(16.0f);
    auto& arc = fill.AddComponent<engine::Image>("ui/round", Color::Rgb(0xf4c05e));
    arc.fill_method = engine::FillMethod::Radial360;
    auto& spin = ring.AddComponent<engine::Animator>();
    // The animator is on the ring but drives the child, so "Fill" here has to match the name given
    // to that child above. One sweep from empty to full takes the clip's whole 1.2 seconds.
    spin.AddState("Spin", engine::AnimationClip(1.2f, true)
                              .Fill(0.0f, 1.0f, 0.0f, 1.2f, "Fill", engine::Ease::InOutQuad));
    KeyLabel(loader, "Caption", "MENU_LOADING", 44,
             RectTransform::Centered({1000.0f, 80.0f}, {0.0f, 110.0f}), kCream, HAlign::Center);
    loader.AddComponent<ui::HoldsEscape>();
    logic.loaderUI = &loader;
    loader.SetActive(false);
}

void BuildFader(SceneObject& canvas, MenuLogic& logic) {
    const Color dark = Color::Rgb(0x2b1d16);
    SceneObject& fader = Shade(canvas, "Fader", dark, ui::Layer::Notices);
    auto& animator = fader.AddComponent<engine::Animator>();
    // Darkens over the first second, clears over the second: the sequences swap panels
    // at the darkest moment and hide the fader when it is clear again.
    Color clear = dark;
    // Clear is the dark colour with no opacity, so the tint changes only how much shows through
    // and never passes through another hue.
    clear.a = 0.0f;
    // Darkening takes 0.9 s from the start and clearing takes 0.85 s from 1.1 s, so the screen is
    // fully dark between 0.9 and 1.1 s and clear at 1.95 s, just inside the 2 s clip. Whatever
    // swaps panels behind the fader has to do it within those 0.2 seconds.
    animator.AddState(
        "Fade",
        engine::AnimationClip(2.0f).Tint(clear, dark, 0.0f, 0.9f).Fade(1.0f, 0.0f, 1.1f, 0.85f));
    fader.AddComponent<ui::HoldsEscape>();
    logic.faderUI = &fader;
    fader.SetActive(false);
}

// Puts the scene together. The controller is made before the canvas because the panel builders
// store pointers in it and bind their buttons to it. Those pointers own nothing; they refer to
// objects of this same scene.
void Build(engine::Scene& scene) {
    scene.background = Color::Rgb(0xf2dcc0);

    SceneObject& controller = scene.CreateObject("MenuLogic");
    auto& logic = controller.AddComponent<MenuLogic>();
    SceneObject& audio = controller.CreateChild("Audio");
    auto& music = Sound(audio, "Music", MenuLogic::kMenuMusic, true);
    music.SetLoop(true);
    logic.musicSource = &music;
    logic.sounds.Build(audio, {Sfx::Tap, Sfx::Impact});

    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.rect = RectTransform::Stretch();
    SceneObject& backdrop = canvas.CreateChild("Backdrop");
    backdrop.rect = RectTransform::Stretch();
    // The backdrop is only a picture covering the whole canvas, so it is kept from taking taps.
    backdrop.AddComponent<engine::Image>("menu/backdrop").raycast_target = false;

    BuildTitle(canvas, logic);
    BuildCharacterPanel(canvas, logic);
    BuildSettings(canvas, logic);
    BuildQuit(canvas);
    logic.savePanel = &BuildSavePanel(canvas);
    // Importing or restoring a game happens inside the save panel, which knows nothing of the
    // menu; this callback is how the play button learns of it.
    logic.savePanel->on_replaced = [&logic] { logic.GameReplaced(); };
    // The same keys page as the pause menu's, over the settings that open it.
    ui::BuildKeysPage(canvas);
    // The page is found by name after it is built, so this has to follow BuildKeysPage and match
    // the name used there.
    logic.keysPanel = canvas.FindChild("KeysPanel");
    BuildPrivacy(canvas, logic);
    BuildLoader(canvas, logic);
    BuildFader(canvas, logic);
}

}  // namespace

// Only hands over the builder under the scene's name. Build keeps nothing between calls, so each
// run wires a new controller to new panels.
void RegisterMenuScene(engine::SceneManager& scenes) {
    scenes.Register("Menu", Build);
}

}  // namespace quill
