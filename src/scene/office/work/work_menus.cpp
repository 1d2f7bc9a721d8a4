// GameController: the menus that start work (under the running-job rule), the PC menu and the funds
// panel.
#include "core/game_manager.h"
#include "scene/office/game_controller.h"
#include "scene/office/office_audio.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

using ui::Show;

bool GameController::_ApplyRunningJobRule() {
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

void GameController::ShowContracts() {
    if (_ApplyRunningJobRule()) return;
    Show(NewLabels[1], false);
    Show(ContractsPanel, true);
}

void GameController::ShowResearchUI() {
    if (_ApplyRunningJobRule()) return;
    Show(ResearchUI, true);
}

void GameController::BuyResearch(int category, int item) {
    ui::PurchaseFeedback feedback = Feedback();
    feedback.no_points = [this] { Show(NoResPoints, true); };
    if (ui::React(GM().BuyResearch(category, item), feedback)) Show(ResearchUI, false);
}

void GameController::ShowPCFix() {
    Show(PCFix, true);
    if (PCFIxPrice) PCFIxPrice->SetText("$" + FormatFigure(GM().GetRepairPrice()));
}

void GameController::RepairPC() {
    ui::PurchaseFeedback feedback = Feedback();
    feedback.sound = Sfx::Success;
    if (!ui::React(GM().RepairPC(), feedback)) return;
    Show(PCFix, false);
    RepairEnded();
}

void GameController::ShowPCUpgrade() {
    Show(PCStore, true);
}
void GameController::ShowPCChating() {
    GM().GoToChat();
}
void GameController::ShowPCGames() {
    GM().GoToPlay();
}

void GameController::ShowPCEducation() {
    if (_ApplyRunningJobRule()) return;
    Show(PCLearn, true);
}

void GameController::DoActionFromBar() {
    GameManager& gm = GM();
    const auto& p = gm.Model().player_info;
    if (p.is_chating) {
        gm.StopChat();
    } else if (p.is_sleep) {
        gm.WakeUp();
    } else if (p.is_playing) {
        gm.StopPlay();
    } else if (p.is_work) {
        _ApplyRunningJobRule();
    }
}

void GameController::ShowBank() {
    Show(BankUI, true);
}

const office::OfficeContext& GameController::Context() {
    if (!context_.sounds) {
        context_.sounds = &audio_.sounds();
        context_.show_funds = [this] { ShowBank(); };
        context_.funds_shown = [this] { return BankUI && BankUI->active_self(); };
        context_.job_running_rule = [this] { return _ApplyRunningJobRule(); };
        context_.tutorial_next = [this] { GoToNextTutorial(); };
        context_.open = [this](office::OfficeWindow window) {
            switch (window) {
                case office::OfficeWindow::Contracts:
                    ShowContracts();
                    break;
                case office::OfficeWindow::Courses:
                    ShowPCEducation();
                    break;
                case office::OfficeWindow::PCStore:
                    ShowPCUpgrade();
                    break;
                case office::OfficeWindow::PCRepair:
                    ShowPCFix();
                    break;
            }
        };
    }
    return context_;
}

ui::PurchaseFeedback GameController::Feedback(ui::FlashNotice* flash) {
    ui::PurchaseFeedback feedback;
    feedback.sounds = &audio_.sounds();
    feedback.flash = flash;
    feedback.funds = [this] { ShowBank(); };
    return feedback;
}

void GameController::GoToNextTutorial() {
    if (tutorial_next) tutorial_next();
}

}  // namespace quill
