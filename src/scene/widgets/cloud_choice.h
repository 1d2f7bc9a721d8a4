// The dialog that asks the player which game to keep when the cloud copy is not further along
// than this device's game.
#pragma once

#include "core/game_manager.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/widgets/game_summary.h"

namespace quill {

// Shown while the manager waits for the player's choice, in the menu and in the office alike.
class CloudChoiceWindow final : public engine::Component {
  public:
    // The figures of one game: day, level, money, date saved.
    using Figures = ui::GameFigures;
    CloudChoiceWindow(engine::SceneObject& window, Figures local, Figures cloud)
        : window_(window), local_(local), cloud_(cloud) {}

  protected:
    void Update() override;

  private:
    engine::SceneObject& window_;
    Figures local_;
    Figures cloud_;
};

// Builds the dialog in the scene kept across loads; it opens by itself when a choice waits.
engine::SceneObject& CreateCloudChoiceOverlay(engine::SceneManager& scenes);

}  // namespace quill
