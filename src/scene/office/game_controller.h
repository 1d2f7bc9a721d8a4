// GameController: the office scene's controller. It lends the features the office's context and
// hands the manager's events to the views of the room, the HUD, the work and the tutorial.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/event.h"
#include "engine/scene.h"
#include "scene/office/office_context.h"
#include "scene/widgets/sfx.h"

namespace quill {

class HudViews;
class OfficeRooms;
class TutorialManager;
namespace office {
class LevelHints;
class OfficeAudio;
class WorkPanels;
}  // namespace office

class GameController final : public engine::Component {
  public:
    // The office's sound lends the features its effects through the context.
    explicit GameController(office::OfficeAudio& audio);
    // The views the manager's events refresh, once the office's builders have made them.
    struct Views {
        office::WorkPanels* work = nullptr;
        OfficeRooms* rooms = nullptr;
        HudViews* hud = nullptr;
        office::LevelHints* hints = nullptr;
        TutorialManager* tutorial = nullptr;
    };
    void Attach(const Views& views);

    // What the office lends its features, alive as long as the controller.
    const office::OfficeContext& Context() const { return context_; }

    void _setupGameState();
    void _IdeaAdded();
    void _PlayPurchaseSound();
    void NewLevelAchieved();
    void GoToNextTutorial();
    void PlaySound(Sfx sfx);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    office::OfficeAudio& audio_;
    Views views_;
    office::OfficeContext context_;
    std::vector<Subscription> subs_;
    // The save stamp as the scene found it: the manager's first frame in the office runs
    // before Start and may save, which would wipe out the time away.
    std::optional<std::int64_t> away_at_open_;
};

}  // namespace quill
