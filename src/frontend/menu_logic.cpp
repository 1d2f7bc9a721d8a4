// MenuLogic's menu half: music, settings toggles, the privacy notice and the way into the office.
#include "frontend/menu_logic.h"

#include "core/culture.h"
#include "core/game_manager.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "platform/platform.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/save_panel.h"
#include "scene/widgets/settings_rows.h"

namespace quill {

namespace {

// Runs the main menu: it prepares sound, texts and the one-time privacy notice on start, then
// answers the buttons. A settings handler plays the tap, changes the stored or engine state and
// repaints the value labels from that state, so the labels hold no truth of their own. Volumes are
// the exception, as Update applies them from the settings each frame. Leaving for the game or the
// character creation goes through timed sequences behind a fader. The widget pointers are
// optional, and a missing one just skips its part.
constexpr const char* kGameScene = "GameScene";
constexpr const char* kRegistrationMethod = "default";
constexpr float kFadeSeconds = 1.0f;
constexpr float kNoticeSeconds = 3.0f;

// Needs the GameManager instance to exist before the menu starts, as the pointer is dereferenced
// directly.
GameManager& Manager() {
    return *GameManager::Instance();
}

// Before a locale is available this gives the localization's undefined text instead of failing.
std::string Localized(const std::string& key) {
    return GameManager::Locale() ? GameManager::Locale()->GetText(key)
                                 : std::string(LocalizationManager::kUndefined);
}

// The label key of each quality mode; -1 is a setting never chosen, which plays as high.
const char* QualityKey(int mode) {
    switch (mode) {
        case -1:
        case 0:
            return "HIGH";
        case 1:
            return "MEDIUM";
        case 2:
            return "LOW";
        default:
            // An unknown mode has no key, and UpdateSettingsUI then leaves the label as it was.
            return nullptr;
    }
}

}  // namespace

void MenuLogic::Start() {
    PlaySound(Sfx::Impact);
    // The music comes in one second after the impact sound. The source is checked when the call
    // fires, not when the sequence is made.
    StartSequence(engine::Sequence().Wait(1.0f).Call([this] {
        if (!musicSource) return;
        musicSource->SetTime(kMusicStart);
        musicSource->Play();
    }));

    GameManager& gm = Manager();
    // The flag is set before the save so that it is written with it. The notice therefore counts
    // as shown from the moment it opens, even if the player quits without closing it.
    if (!gm.Model().game_state.privacy_shown) {
        gm.SetPrivacyShown();
        gm.SaveGame();
        gm.LogCompleteRegistrationEvent(kRegistrationMethod);
        if (PrivacyPanel) PrivacyPanel->SetActive(true);
    }

    if (GameManager::Locale())
        on_locale_changed_ =
            GameManager::Locale()->OnLocaleChanged.Subscribe([this] { RefreshTexts(); });
    // The subscription only reports later changes, so the first texts have to be set here.
    RefreshTexts();
    ApplyVolumes();
}

// Applying the volumes each frame is why the music and sound toggles don't touch them: a changed
// setting is heard from the next update, whoever changed it.
void MenuLogic::Update() {
    ApplyVolumes();
    if (nameUI && nameUI->ActiveInHierarchy()) validateCreation();
}

void MenuLogic::ApplyVolumes() {
    const SettingsModel& s = Manager().Settings();
    // Switching music off mutes the source without stopping it, so switching it on again needs no
    // new start.
    if (musicSource) musicSource->SetVolume(s.music ? 1.0f : 0.0f);
    sounds.SetVolume(s.sounds ? 1.0f : 0.0f);
}

void MenuLogic::PlaySound(Sfx sfx) {
    sounds.Play(sfx);
}

// Serves the start, a language change and a replaced game alike. The play label depends on the
// model as well as the language: it offers to continue once a player has been created.
void MenuLogic::RefreshTexts() {
    if (playLabel)
        playLabel->SetText(Localized(Manager().Model().player_info.player_created ? "MENU_CONTINUE"
                                                                                  : "MENU_PLAY"));
    if (nameField) nameField->placeholder = Localized("CREATE_NAME_HINT");
    // A closed settings window is skipped, because ToggleGameSettings refreshes the values when it
    // opens.
    if (settingsUI && settingsUI->active_self()) UpdateSettingsUI();
}

void MenuLogic::OpenSaves() {
    PlaySound(Sfx::Tap);
    if (savePanel) savePanel->Open();
}

void MenuLogic::GameReplaced() {
    RefreshTexts();
}

void MenuLogic::ToggleGameSettings(bool enable) {
    PlaySound(Sfx::Tap);
    if (!settingsUI) return;
    settingsUI->SetActive(enable);
    if (enable) UpdateSettingsUI();
}

void MenuLogic::UpdateSettingsUI() {
    const SettingsModel& s = Manager().Settings();
    if (musicValueUI) musicValueUI->SetText(Localized(s.music ? "ON" : "OFF"));
    if (soundsValueUI) soundsValueUI->SetText(Localized(s.sounds ? "ON" : "OFF"));
    if (languageValueUI && GameManager::Locale()) languageValueUI->SetText(LanguageText());
    // The window mode is read from the engine, not from the saved settings, so the label shows the
    // state the engine reports.
    if (windowValueUI) windowValueUI->SetText(Localized(WindowModeKey(engine().fullscreen())));
    if (const char* key = QualityKey(s.quality_mode); key && qualityValueUI)
        qualityValueUI->SetText(Localized(key));
    if (numbersValueUI) numbersValueUI->SetText(NotationText());
    if (scaleValueUI) scaleValueUI->SetText(UiScaleText(Manager()));
    if (paletteValueUI) paletteValueUI->SetText(Localized(NeedPaletteKey(Manager())));
}

void MenuLogic::ToggleMusic() {
    PlaySound(Sfx::Tap);
    GameManager& gm = Manager();
    gm.SetMusic(!gm.Settings().music);
    gm.SaveSettings();
    UpdateSettingsUI();
}

void MenuLogic::ToggleSounds() {
    PlaySound(Sfx::Tap);
    GameManager& gm = Manager();
    gm.SetSounds(!gm.Settings().sounds);
    gm.SaveSettings();
    UpdateSettingsUI();
}

void MenuLogic::ToggleLanguage() {
    PlaySound(Sfx::Tap);
    StepLanguage(Manager());
    UpdateSettingsUI();
}

// Cycles high, medium, low and back to high. The stored mode and the device level run in opposite
// directions: modes 0, 1 and 2 go with levels 2, 1 and 0. A setting never chosen (-1) already
// plays as high, so the first press moves it to mode 1, medium, and level 1. Any other value is
// left unchanged.
void MenuLogic::ToggleQuality() {
    PlaySound(Sfx::Tap);
    GameManager& gm = Manager();
    switch (gm.Settings().quality_mode) {
        case -1:
        case 0:
            gm.SetQualityMode(1);
            engine::Device::SetQualityLevel(1);
            break;
        case 1:
            gm.SetQualityMode(2);
            engine::Device::SetQualityLevel(0);
            break;
        case 2:
            gm.SetQualityMode(0);
            engine::Device::SetQualityLevel(2);
            break;
        default:
            break;
    }
    gm.SaveSettings();
    UpdateSettingsUI();
}

void MenuLogic::ToggleNumbers() {
    PlaySound(Sfx::Tap);
    StepNotation(Manager());
    UpdateSettingsUI();
}

void MenuLogic::ToggleWindowMode() {
    PlaySound(Sfx::Tap);
    engine().SetFullscreen(!engine().fullscreen());
    UpdateSettingsUI();
}

void MenuLogic::ToggleUiScale() {
    PlaySound(Sfx::Tap);
    StepUiScale(Manager());
    UpdateSettingsUI();
}

void MenuLogic::ToggleNeedPalette() {
    PlaySound(Sfx::Tap);
    StepNeedPalette(Manager());
    UpdateSettingsUI();
}

void MenuLogic::OpenKeys() {
    PlaySound(Sfx::Tap);
    if (keysPanel) keysPanel->SetActive(true);
}

void MenuLogic::ToggleAchievementsWindow() {
    PlaySound(Sfx::Tap);
    // The manager is asked first in either case; the notice appears only when it reports that
    // achievements can't be shown, and hides itself after three seconds.
    Manager().ShowAchievements();
    if (!Manager().CanShowAchievements() && achievementsNotice) {
        achievementsNotice->SetActive(true);
        engine::SceneObject* notice = achievementsNotice;
        StartSequence(
            engine::Sequence().Wait(kNoticeSeconds).Call([notice] { notice->SetActive(false); }));
    }
}

void MenuLogic::ClosePrivacy() {
    PlaySound(Sfx::Tap);
    if (PrivacyPanel) PrivacyPanel->SetActive(false);
}

void MenuLogic::TogglePlayWindow() {
    PlaySound(Sfx::Tap);
    // A created player goes straight to the game, anyone else to the creation first.
    if (Manager().Model().player_info.player_created) {
        StartGoToGame();
    } else {
        StartShowCreation();
    }
}

void MenuLogic::ShowFader() {
    if (!faderUI) return;
    faderUI->SetActive(true);
    // The object is activated before its animation is asked for; a fader without an Animator is
    // simply shown.
    if (auto* animator = faderUI->GetComponent<engine::Animator>()) animator->Play("Fade");
}

// The timeline is fader at 0 s, swap to the loader at 1 s, level load at 2 s. The swap waits for
// kFadeSeconds so that it falls in the middle of the fade, and the load comes last, after the
// loader has had a second on screen.
void MenuLogic::StartGoToGame() {
    StartSequence(engine::Sequence()
                      .Call([this] {
                          PlaySound(Sfx::Tap);
                          ShowFader();
                      })
                      .Wait(kFadeSeconds)
                      .Call([this] {
                          if (musicSource) musicSource->Stop();
                          PlaySound(Sfx::Impact);
                          // The creation panel is hidden as well, in case the game is entered
                          // while it is open.
                          if (creationUI) creationUI->SetActive(false);
                          if (loaderUI) loaderUI->SetActive(true);
                      })
                      .Wait(kFadeSeconds)
                      .Call([this] {
                          if (faderUI) faderUI->SetActive(false);
                          Manager().LoadGameLevel(kGameScene);
                      }));
}

// Follows the same timing as StartGoToGame, but stays in the menu: the panel is switched on at 1 s
// and the fader removed at 2 s.
void MenuLogic::StartShowCreation() {
    StartSequence(engine::Sequence()
                      .Call([this] {
                          PlaySound(Sfx::Tap);
                          ShowFader();
                      })
                      .Wait(kFadeSeconds)
                      .Call([this] {
                          // The layer is built inactive, so it is activated before toggleCreator
                          // runs on its contents.
                          if (creationUI) creationUI->SetActive(true);
                          toggleCreator();
                      })
                      .Wait(kFadeSeconds)
                      .Call([this] {
                          if (faderUI) faderUI->SetActive(false);
                      }));
}

}  // namespace quill
