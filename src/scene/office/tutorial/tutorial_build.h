// The tutorial's builders: its pages over every window and dialog, and the badges and hints of
// what opens up at levels 2, 3, 6 and 10.
#pragma once

#include <array>
#include <vector>

#include "engine/scene.h"

namespace quill {
class TutorialManager;
}  // namespace quill

namespace quill::office {

// The "new" badges of the buttons a level opens and the hint panels of levels 3, 6 and 10. A
// hint opened while a tutorial page is up would lie over it: it waits for the page to go.
class LevelHints final : public engine::Component {
  public:
    // Research, contracts, projects, the city and investments.
    std::array<engine::SceneObject*, 5> badges{};
    std::array<engine::SceneObject*, 3> hints{};

    // Shows what the player's level opens now.
    void LevelReached();

  protected:
    void LateUpdate() override;

  private:
    std::vector<engine::SceneObject*> waiting_;
};

// Looks for the action bar's and the dock's buttons: built after them.
LevelHints& BuildLevelHints(engine::SceneObject& canvas);
TutorialManager& BuildTutorial(engine::SceneObject& canvas);

}  // namespace quill::office
