// The office's pause menu: the settings a player changes mid-game, and the way out.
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

    void ToggleMusic();
    void ToggleSounds();
    void ToggleWindowMode();
    void StepUiScale();
    // The HUD's needs take the other colours at once.
    void ToggleNeedPalette();
    // Leaves the game; the office is saved on the way out.
    void Quit();
    void Refresh();

  protected:
    void OnEnable() override;
};

// Builds "PauseMenu" on the dialogs layer and makes it what Escape opens with nothing else open.
void BuildPauseMenu(engine::SceneObject& canvas);

}  // namespace quill::office
