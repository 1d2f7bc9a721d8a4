// GameController: the office scene's controller, turning manager events into panels and taps into
// operations.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/offline_pay.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/office/office_context.h"
#include "scene/widgets/purchase_feedback.h"
#include "scene/widgets/sfx.h"

namespace quill {

// The four kinds of work, in the order the running-job rule tests them.
enum class WorkKind { Contract = 0, Education = 1, Research = 2, Project = 3 };

// The scene objects of one kind of work: its bar, skip dialog and end panel.
struct WorkViews {
    engine::SceneObject* bar = nullptr;
    engine::Animator* progress = nullptr;  // scrubbed by normalized time
    engine::Image* icon = nullptr;
    engine::Text* title = nullptr;
    engine::SceneObject* burst = nullptr;
    engine::SceneObject* skip = nullptr;
    engine::Button* skip_ads = nullptr;
    engine::SceneObject* skip_locker = nullptr;
    engine::SceneObject* end_panel = nullptr;
    engine::Text* end_exp = nullptr;
};

class HudViews;
class OfficeRooms;
namespace office {
class OfficeAudio;
}  // namespace office

class GameController final : public engine::Component {
  public:
    // ---------------------------------------------------------------- scene wiring
    // The office's sound lends the features its effects through the context.
    explicit GameController(office::OfficeAudio& audio);
    // The views of the room and the HUD, which the manager's events refresh.
    void Attach(OfficeRooms& rooms, HudViews& hud);

    engine::SceneObject* ActionButton = nullptr;
    std::array<engine::SceneObject*, 4> ActionLayer{};
    std::array<engine::SceneObject*, 5> NewLabels{};
    std::array<engine::SceneObject*, 3> AdvancedTutorial{};

    std::array<WorkViews, 4> work{};
    engine::SceneObject* WorkHintUI = nullptr;
    engine::Image* ContractEndImage = nullptr;
    std::array<std::string, 2> ContractEndIcons{};
    engine::Text* ContractDescText = nullptr;
    engine::Text* ContractMoneyText = nullptr;
    engine::SceneObject* NewLevelPanel = nullptr;
    engine::SceneObject* RepairUI = nullptr;
    engine::SceneObject* TuneSuccessUI = nullptr;
    engine::SceneObject* TuneFailUI = nullptr;

    engine::SceneObject* ContractsPanel = nullptr;
    engine::SceneObject* ResearchUI = nullptr;
    engine::SceneObject* NoResPoints = nullptr;
    engine::SceneObject* PCStore = nullptr;
    engine::SceneObject* PCFix = nullptr;
    engine::Text* PCFIxPrice = nullptr;
    engine::SceneObject* PCLearn = nullptr;

    engine::SceneObject* OfflineUI = nullptr;
    engine::Text* OfflineEarnings = nullptr;
    engine::SceneObject* WelcomeBackUI = nullptr;
    engine::Text* WBEarnings = nullptr;

    engine::SceneObject* BankUI = nullptr;

    // The tutorial's advance, when a tutorial runs in the scene.
    std::function<void()> tutorial_next;

    // ---------------------------------------------------------------- work bars (work_bars.cpp)
    void _startContract() { StartBar(WorkKind::Contract); }
    void _updateContract() { UpdateBar(WorkKind::Contract); }
    void _endContract();
    void _startEdu() { StartBar(WorkKind::Education); }
    void _updateEdu() { UpdateBar(WorkKind::Education); }
    void _endEdu();
    void _startResearch() { StartBar(WorkKind::Research); }
    void _updateResearch() { UpdateBar(WorkKind::Research); }
    void _endResearch();
    void _startProject() { StartBar(WorkKind::Project); }
    void _updatePtoject() { UpdateBar(WorkKind::Project); }
    void _endProject();
    void ContractEndedPnl();
    void EduEndedPnl();
    void ResEndedPnl();
    void ContractEndedPnl4();
    void NewLevelAchieved();
    void RepairEnded();
    void ShowTunePCResult(bool success);

    // The skip family: open the dialog, pay rockets, or watch a video.
    void OpenSkip(WorkKind kind);
    void SkipForRockets(WorkKind kind);
    void SkipForAds(WorkKind kind);
    void SkipContract() { OpenSkip(WorkKind::Contract); }
    void SkipEducation() { OpenSkip(WorkKind::Education); }
    void SkipResearch() { OpenSkip(WorkKind::Research); }
    void SkipProject() { OpenSkip(WorkKind::Project); }
    // Bar progress shown while a job runs: never full before it ends.
    static float ShownProgress(int current_points, int max_points);

    // ---------------------------------------------------------------- menus (work_menus.cpp)
    // True when a job runs: its skip dialog was opened instead of the asked-for panel.
    bool _ApplyRunningJobRule();
    void ShowContracts();
    void ShowResearchUI();
    void BuyResearch(int category, int item);
    void ShowPCFix();
    void RepairPC();
    void ShowPCUpgrade();
    void ShowPCChating();
    void ShowPCGames();
    void ShowPCEducation();
    void DoActionFromBar();
    void ShowBank();
    // The office's reaction to a purchase: its sounds, the funds panel, and `flash` on success.
    ui::PurchaseFeedback Feedback(ui::FlashNotice* flash = nullptr);
    // What the office lends its features, alive as long as the controller.
    const office::OfficeContext& Context();
    void GoToNextTutorial();

    // ---------------------------------------------------------------- offline earnings
    // (offline_earnings.cpp)
    void _GetOfflineEarnings();

    // ---------------------------------------------------------------- lifecycle
    // (game_controller.cpp)
    void _setupGameState();
    void _IdeaAdded();
    void _PlayPurchaseSound();
    void _newContractsGenerated();
    void PlaySound(Sfx sfx);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void StartBar(WorkKind kind);
    void UpdateBar(WorkKind kind);
    void EndPanel(WorkKind kind);
    // A job's skip dialog and its funds panel go with the job, whatever ended it: a speed-up
    // offered for a finished job would sell nothing.
    void CloseJobDialogs(WorkKind kind);
    void Flash(engine::SceneObject* panel, float seconds);
    WorkViews& views(WorkKind kind) { return work[static_cast<std::size_t>(kind)]; }

    std::vector<Subscription> subs_;
    office::OfficeAudio& audio_;
    OfficeRooms* rooms_ = nullptr;
    HudViews* hud_ = nullptr;
    office::OfficeContext context_;
    // The statistics window, looked up at the start: the action bar waits while it is open.
    engine::SceneObject* stats_window_ = nullptr;
    // The save stamp as the scene found it: the manager's first frame in the office runs
    // before Start and may save, which would wipe out the time away.
    std::optional<std::int64_t> away_at_open_;
};

}  // namespace quill
