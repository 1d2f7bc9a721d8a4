// The office's work: the bars of the running job, its skip dialogs and end panels, the menus that
// start work (under the running-job rule), the PC's windows, the funds panel and the payment for
// the time away. The controller hands the manager's events to it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/event.h"
#include "engine/animator.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/office/office_context.h"
#include "scene/widgets/purchase_feedback.h"

namespace quill::office {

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

class WorkPanels final : public engine::Component {
  public:
    explicit WorkPanels(const OfficeContext& office) : office_(office) {}
    const OfficeContext& office() const { return office_; }

    // ---------------------------------------------------------------- views (work_build.cpp,
    // office_panels.cpp)
    std::array<WorkViews, 4> work{};
    engine::SceneObject* work_hint = nullptr;
    engine::Image* contract_end_image = nullptr;
    std::array<std::string, 2> contract_end_icons{};  // on time, late
    engine::Text* contract_desc = nullptr;
    engine::Text* contract_money = nullptr;
    engine::SceneObject* new_level_panel = nullptr;
    engine::SceneObject* repaired_panel = nullptr;
    engine::SceneObject* tune_success = nullptr;
    engine::SceneObject* tune_fail = nullptr;

    engine::SceneObject* contracts_window = nullptr;
    engine::SceneObject* contracts_badge = nullptr;  // lit by new offers
    engine::SceneObject* research_window = nullptr;
    engine::SceneObject* no_points_notice = nullptr;
    engine::SceneObject* courses_window = nullptr;
    engine::SceneObject* pc_store = nullptr;
    engine::SceneObject* pc_fix = nullptr;
    engine::Text* pc_fix_price = nullptr;
    engine::SceneObject* funds_notice = nullptr;

    engine::SceneObject* action_button = nullptr;
    std::array<engine::SceneObject*, 4> action_layers{};  // chat, sleep, play, work

    engine::SceneObject* offline_notice = nullptr;
    engine::Text* offline_earnings = nullptr;
    engine::SceneObject* welcome_back_notice = nullptr;
    engine::Text* welcome_back_earnings = nullptr;

    // ---------------------------------------------------------------- work bars (work_bars.cpp)
    // Shows the bar of the job the save left running.
    void ResumeRunningJob();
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
    // The new level's panel; `then` runs as it goes, with what the level opens.
    void NewLevelAchieved(std::function<void()> then);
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
    void Open(OfficeWindow window);
    void ShowContracts();
    void ShowResearchUI();
    void BuyResearch(int category, int item);
    void ShowPCFix();
    void RepairPC();
    void ShowPCUpgrade();
    void ShowPCEducation();
    void DoActionFromBar();
    void ShowBank();
    bool FundsShown() const;
    void _newContractsGenerated();

    // ---------------------------------------------------------------- offline earnings
    // (offline_earnings.cpp): the payment for `away` seconds, once when the office opens.
    void _GetOfflineEarnings(std::optional<std::int64_t> away);

  protected:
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

    const OfficeContext& office_;
    // The statistics window, looked up at the start: the action bar waits while it is open.
    engine::SceneObject* stats_window_ = nullptr;
};

// Keeps its button locked, under the "LockContainer" overlay, below a level.
class ButtonLocker final : public engine::Component {
  public:
    explicit ButtonLocker(int level) : levelToUnlock(level) {}
    int levelToUnlock = 1;

  protected:
    void Start() override;

  private:
    void Refresh();
    engine::Button* _button = nullptr;
    engine::SceneObject* _locker = nullptr;
    Subscription sub_;
};

// The work bars under the HUD and the hint that goes with a contract or a project.
void BuildWorkBars(engine::SceneObject& canvas, WorkPanels& panels);
// The action bar at the foot (contracts, courses, research) and the button of what the player
// is doing.
void BuildActionBar(engine::SceneObject& canvas, WorkPanels& panels);
// The office's own windows, dialogs and notices.
void BuildPanels(engine::SceneObject& canvas, WorkPanels& panels);

}  // namespace quill::office
