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

// The views the manager's events refresh, each made by its feature's builder.
struct OfficeViews {
    WorkPanels* work = nullptr;
    OfficeRooms* rooms = nullptr;
    HudViews* hud = nullptr;
    LevelHints* hints = nullptr;
    TutorialManager* tutorial = nullptr;
};

}  // namespace office

class GameController final : public engine::Component {
  public:
    // The office's sound lends the features its effects through the context.
    explicit GameController(office::OfficeAudio& audio);
    // Once the office's builders have made the views.
    void Attach(const office::OfficeViews& views);

    // What the office lends its features, alive as long as the controller.
    const office::OfficeContext& Context() const { return context_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void _setupGameState();
    void _IdeaAdded();
    void _PlayPurchaseSound();
    void NewLevelAchieved();
    void GoToNextTutorial();
    void PlaySound(Sfx sfx);

    office::OfficeAudio& audio_;
    office::OfficeViews views_;
    office::OfficeContext context_;
    std::vector<Subscription> subs_;
    // The save stamp as the scene found it: the manager's first frame in the office runs
    // before Start and may save, which would wipe out the time away.
    std::optional<std::int64_t> away_at_open_;
};

}  // namespace quill
