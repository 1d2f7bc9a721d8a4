// MenuLogic: the main menu's controller: music, settings, the privacy notice, play, and
// the character creation it leads into.
#pragma once

#include <array>
#include <string>

#include "engine/scene.h"
#include "scene/widgets/sfx.h"
#include "text/localization_manager.h"

namespace quill {

namespace engine {
class Animator;
class AudioSource;
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

class GameManager;
class SavePanel;

class MenuLogic final : public engine::Component {
  public:
    // ----- wired by the scene builder
    engine::AudioSource* musicSource = nullptr;
    SfxSources sounds;
    engine::SceneObject* settingsUI = nullptr;
    engine::Text* musicValueUI = nullptr;
    engine::Text* soundsValueUI = nullptr;
    engine::Text* languageValueUI = nullptr;
    engine::Text* qualityValueUI = nullptr;
    engine::Text* numbersValueUI = nullptr;  // a sample figure in the chosen notation
    engine::Text* windowValueUI = nullptr;
    engine::Text* scaleValueUI = nullptr;    // "125 %"
    engine::Text* paletteValueUI = nullptr;  // the need colours' name
    SavePanel* savePanel = nullptr;          // export, import and backups, opened from the settings
    engine::SceneObject* faderUI = nullptr;
    engine::SceneObject* loaderUI = nullptr;
    engine::SceneObject* creationUI = nullptr;
    engine::SceneObject* PrivacyPanel = nullptr;
    engine::SceneObject* keysPanel = nullptr;  // the office's keys page, opened from the settings
    // Says that achievements cannot be shown when no game services are configured.
    engine::SceneObject* achievementsNotice = nullptr;
    engine::Text* playLabel = nullptr;  // "Play" before a character exists, "Continue" after

    engine::Image* PlayerSprite = nullptr;
    engine::Text* avatarCounter = nullptr;
    engine::SceneObject* classUI = nullptr;
    engine::SceneObject* nameUI = nullptr;
    engine::InputField* nameField = nullptr;
    engine::Button* nameButton = nullptr;

    int current_avatar = 0;
    int current_special = 0;

    // ----- the menu's buttons
    void ToggleGameSettings(bool enable);
    void ToggleMusic();
    void ToggleSounds();
    void ToggleLanguage();
    void ToggleQuality();
    void ToggleNumbers();
    // Full screen or a window, as F11 toggles it.
    void ToggleWindowMode();
    // The next panel size, 100 % to 200 %, then back.
    void ToggleUiScale();
    void ToggleNeedPalette();
    void OpenSaves();
    void OpenKeys();
    // Another game replaced this one: the play button follows what is now saved.
    void GameReplaced();
    void ToggleAchievementsWindow();
    void TogglePlayWindow();
    void UpdateSettingsUI();
    void ClosePrivacy();

    // ----- character creation's buttons
    void nextAvatar();
    void prevAvatar();
    void goNextFromAvatar();
    void ConfirmClass(int classn);
    void saveCharacter();
    void toggleCreator();
    void validateCreation();
    // Fills the name field with a name from the string tables.
    void SuggestName();

    static constexpr const char* kMenuMusic = "music/menu";
    static constexpr float kMusicStart = 20.3f;

  protected:
    void Start() override;
    void Update() override;

  private:
    void PlaySound(Sfx sfx);
    void StartGoToGame();
    void StartShowCreation();
    void ShowFader();
    void ShowAvatar();
    void RefreshTexts();
    // The menu mutes its own sources from the settings, so a toggle is heard at once.
    void ApplyVolumes();

    LocaleSubscription on_locale_changed_;
};

}  // namespace quill
