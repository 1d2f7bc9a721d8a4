// The office's menu: the settings a player changes mid-game, the saved games, and the ways out.
// The game runs on behind it, so its title says "Menu", not "Pause".
#pragma once

#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill::office {

class PauseMenu final : public engine::Component {
  public:
    engine::Text* music_value = nullptr;
    engine::Text* sounds_value = nullptr;
    engine::Text* window_value = nullptr;
    engine::Text* scale_value = nullptr;
    engine::Text* palette_value = nullptr;
    engine::Text* language_value = nullptr;
    engine::Text* numbers_value = nullptr;

    void ToggleMusic();
    void ToggleSounds();
    void ToggleWindowMode();
    void StepUiScale();
    // The HUD's needs take the other colours at once.
    void ToggleNeedPalette();
    void ToggleLanguage();
    void ToggleNumbers();
    // Leaves the game; the office is saved on the way out.
    void Quit();
    // Back to the main menu, the office saved on the way.
    void ToMainMenu();
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The office's own figures and words were written in the old language or notation: closed,
    // the menu opens the office anew to write them all again.
    bool texts_changed_ = false;
};

// Builds "PauseMenu" on the dialogs layer and makes it what Escape opens with nothing else open.
void BuildPauseMenu(engine::SceneObject& canvas);

}  // namespace quill::office
