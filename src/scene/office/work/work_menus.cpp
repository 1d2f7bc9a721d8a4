// The menus that start work (under the running-job rule), the PC menu and the funds panel.
#include "core/game_manager.h"
#include "scene/office/work/work_panels.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using ui::Show;

// Opens the menus for contracts, courses and research, or the running job's skip dialog while a
// job runs. ShowContracts, ShowResearchUI and ShowPCEducation ask the rule first and stop when it
// returns true; the repair, the PC store and the funds notice open whatever runs. The answer
// follows from work_started alone, so it is true even when no kind is set and no dialog opens.
// Open goes through the same methods, so the rule holds there too.
bool WorkPanels::_ApplyRunningJobRule() {
    const auto& w = GM().Model().work_info;
    if (!w.work_started) return false;
    if (w.is_contract) {
        SkipContract();
    } else if (w.is_education) {
        SkipEducation();
    } else if (w.is_project) {
        SkipProject();
    } else if (w.is_research) {
        SkipResearch();
    }
    return true;
}

void WorkPanels::ShowContracts() {
    if (_ApplyRunningJobRule()) return;
    Show(contracts_badge, false);
    Show(contracts_window, true);
}

void WorkPanels::ShowResearchUI() {
    if (_ApplyRunningJobRule()) return;
    Show(research_window, true);
}

void WorkPanels::BuyResearch(int category, int item) {
    ui::PurchaseFeedback feedback = office_.Feedback();
    feedback.no_points = [this] { Show(no_points_notice, true); };
    if (ui::React(GM().BuyResearch(category, item), feedback)) Show(research_window, false);
}

void WorkPanels::ShowPCFix() {
    Show(pc_fix, true);
    if (pc_fix_price) pc_fix_price->SetText("$" + FormatFigure(GM().GetRepairPrice()));
}

void WorkPanels::RepairPC() {
    ui::PurchaseFeedback feedback = office_.Feedback();
    feedback.sound = Sfx::Success;
    // When React returns false the repair window stays open and RepairEnded is not called.
    if (!ui::React(GM().RepairPC(), feedback)) return;
    Show(pc_fix, false);
    RepairEnded();
}

void WorkPanels::ShowPCUpgrade() {
    Show(pc_store, true);
}

void WorkPanels::ShowPCEducation() {
    if (_ApplyRunningJobRule()) return;
    Show(courses_window, true);
}

void WorkPanels::DoActionFromBar() {
    GameManager& gm = GM();
    const auto& p = gm.Model().player_info;
    if (p.is_chating) {
        gm.StopChat();
    } else if (p.is_sleep) {
        gm.WakeUp();
    } else if (p.is_playing) {
        gm.StopPlay();
    } else if (p.is_work) {
        // The job is not stopped from here: the rule opens its skip dialog, and its result is
        // ignored because no panel would follow.
        _ApplyRunningJobRule();
    }
}

void WorkPanels::ShowBank() {
    Show(funds_notice, true);
}

bool WorkPanels::FundsShown() const {
    return funds_notice && funds_notice->active_self();
}

void WorkPanels::Open(OfficeWindow window) {
    switch (window) {
        case OfficeWindow::Contracts:
            ShowContracts();
            break;
        case OfficeWindow::Courses:
            ShowPCEducation();
            break;
        case OfficeWindow::PCStore:
            ShowPCUpgrade();
            break;
        case OfficeWindow::PCRepair:
            ShowPCFix();
            break;
    }
}

void WorkPanels::_newContractsGenerated() {
    GameManager& gm = GM();
    // During the tutorial the flag stays set, so a later call can still light the badge.
    if (!gm.Model().work_info.has_new_contracts || gm.Model().player_info.tutorial_launched) return;
    // Cleared before SaveGame, so the save does not hold the offers as new again.
    gm.SetHasNewContracts(false);
    ui::ShowAndPlay(contracts_badge);
    gm.SaveGame();
}

}  // namespace quill::office
