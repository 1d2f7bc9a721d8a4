// GameController: the work bars, the skip dialogs and the timed end panels.
#include <algorithm>

#include "core/game_manager.h"
#include "core/tutorial_step.h"
#include "scene/office/game_controller.h"
#include "scene/office/project_logos.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

using ui::Show;
using ui::ShowAndPlay;

namespace {

std::string ExpLine() {
    return "+ " + FormatFigure(GM().Model().work_info.latest_exp) + ui::Loc("OFFICE_XP");
}
}  // namespace

float GameController::ShownProgress(int current_points, int max_points) {
    if (max_points == 0) return 0.0f;
    return std::clamp(static_cast<float>(current_points) / static_cast<float>(max_points), 0.0f,
                      0.95f);
}

void GameController::StartBar(WorkKind kind) {
    GameManager& gm = GM();
    const auto& w = gm.Model().work_info;
    float t = 0.0f;
    if (w.work_started && w.max_points != 0)
        t = static_cast<float>(w.current_points) / static_cast<float>(w.max_points);
    WorkViews& v = views(kind);
    Show(v.bar, true);
    if (v.progress) v.progress->SetNormalizedTime(t);
    switch (kind) {
        case WorkKind::Contract: {
            const int type = w.currentContract.contractType.index;
            const auto& types = gm.Database().Components;
            if (v.icon && type >= 0 && type < static_cast<int>(types.size())) {
                v.icon->sprite =
                    ui::OfficeSprite(types[static_cast<std::size_t>(type)].DetailSprite);
            }
            if (v.title) v.title->SetText(ui::Loc("COM_" + std::to_string(type)));
            break;
        }
        case WorkKind::Education:
            if (v.title) v.title->SetText(ui::Loc("EDUCATION"));
            break;
        case WorkKind::Research:
            if (v.title) v.title->SetText(ui::Loc("RESEARCH_HEADLINE"));
            break;
        case WorkKind::Project: {
            const int logo = gm.Model().project.project_logo;
            const auto& logos = office::CompanyLogos();
            if (v.icon && logo >= 0 && logo < static_cast<int>(logos.size()))
                v.icon->sprite = logos[static_cast<std::size_t>(logo)];
            if (v.title) v.title->SetText(gm.Model().project.project_name);
            break;
        }
    }
    if (kind == WorkKind::Contract || kind == WorkKind::Project) ShowAndPlay(WorkHintUI);
}

void GameController::UpdateBar(WorkKind kind) {
    const auto& w = GM().Model().work_info;
    WorkViews& v = views(kind);
    if (v.progress) v.progress->SetNormalizedTime(ShownProgress(w.current_points, w.max_points));
    PlaySound(Sfx::Progress);
    ShowAndPlay(v.burst);
}

void GameController::_endContract() {
    CloseJobDialogs(WorkKind::Contract);
    Show(views(WorkKind::Contract).bar, false);
    ContractEndedPnl();
}

void GameController::_endEdu() {
    CloseJobDialogs(WorkKind::Education);
    Show(views(WorkKind::Education).bar, false);
    EduEndedPnl();
}

void GameController::_endResearch() {
    CloseJobDialogs(WorkKind::Research);
    Show(views(WorkKind::Research).bar, false);
    ResEndedPnl();
}

void GameController::_endProject() {
    CloseJobDialogs(WorkKind::Project);
    Show(views(WorkKind::Project).bar, false);
    ContractEndedPnl4();
}

void GameController::CloseJobDialogs(WorkKind kind) {
    engine::SceneObject* skip = views(kind).skip;
    if (!skip || !skip->active_self()) return;
    // The funds panel over the open skip dialog is the one its rockets button opened.
    if (BankUI && BankUI->active_self()) Show(BankUI, false);
    Show(skip, false);
}

void GameController::ContractEndedPnl() {
    const auto& w = GM().Model().work_info;
    WorkViews& v = views(WorkKind::Contract);
    Show(v.end_panel, true);
    if (v.end_exp) v.end_exp->SetText(ExpLine());
    const bool on_time = w.deadline_complete;
    if (ContractEndImage) ContractEndImage->sprite = ContractEndIcons[on_time ? 0 : 1];
    if (ContractDescText)
        ContractDescText->SetText(ui::Loc(on_time ? "CONTRACT_END_0" : "CONTRACT_END_1"));
    if (ContractMoneyText) {
        ContractMoneyText->SetText(ui::GainLossMark(w.latest_money) +
                                   FormatFigure(std::abs(w.latest_money)) + "$");
        ContractMoneyText->color = ui::AmountColour(w.latest_money);
    }
    PlaySound(Sfx::Coin);
    engine::SceneObject* panel = v.end_panel;
    StartSequence(engine::Sequence().Wait(5.0f).Call([this, panel] {
        Show(panel, false);
        GameManager& gm = GM();
        const auto& p = gm.Model().player_info;
        if (TutorialAt(p, TutorialStep::RunContract)) {
            GoToNextTutorial();
            gm.GetContractsState();
        }
    }));
}

void GameController::EndPanel(WorkKind kind) {
    WorkViews& v = views(kind);
    Show(v.end_panel, true);
    if (v.end_exp) v.end_exp->SetText(ExpLine());
    PlaySound(Sfx::Coin);
    Flash(v.end_panel, 5.0f);
}

void GameController::EduEndedPnl() {
    EndPanel(WorkKind::Education);
}
void GameController::ResEndedPnl() {
    EndPanel(WorkKind::Research);
}

void GameController::ContractEndedPnl4() {
    WorkViews& v = views(WorkKind::Project);
    Show(v.end_panel, true);
    PlaySound(Sfx::Coin);
    Flash(v.end_panel, 5.0f);
}

void GameController::Flash(engine::SceneObject* panel, float seconds) {
    if (!panel) return;
    Show(panel, true);
    StartSequence(engine::Sequence().Wait(seconds).Call([panel] { Show(panel, false); }));
}

void GameController::NewLevelAchieved() {
    Show(NewLevelPanel, true);
    PlaySound(Sfx::LevelUp);
    engine::SceneObject* panel = NewLevelPanel;
    StartSequence(engine::Sequence().Wait(2.0f).Call([this, panel] {
        Show(panel, false);
        // Read after the wait: the level may have moved on meanwhile.
        switch (GM().Model().player_info.level) {
            case 2:
                ShowAndPlay(NewLabels[1]);
                break;
            case 3:
                ShowAndPlay(NewLabels[0]);
                Show(AdvancedTutorial[0], true);
                break;
            case 6:
                ShowAndPlay(NewLabels[2]);
                ShowAndPlay(NewLabels[3]);
                Show(AdvancedTutorial[1], true);
                break;
            case 10:
                ShowAndPlay(NewLabels[4]);
                Show(AdvancedTutorial[2], true);
                break;
            default:
                break;
        }
    }));
}

void GameController::RepairEnded() {
    PlaySound(Sfx::Coin);
    Flash(RepairUI, 2.0f);
}

void GameController::ShowTunePCResult(bool success) {
    PlaySound(success ? Sfx::Success : Sfx::Fail);
    Flash(success ? TuneSuccessUI : TuneFailUI, 2.0f);
}

void GameController::OpenSkip(WorkKind kind) {
    GameManager& gm = GM();
    WorkViews& v = views(kind);
    Show(v.skip, true);
    const bool offered = gm._IsSkipVideoOffered();
    Show(v.skip_locker, !offered);
    if (v.skip_ads) v.skip_ads->SetInteractable(offered);
}

void GameController::SkipForRockets(WorkKind kind) {
    if (ui::React(GM().SkipRunningJob(), Feedback())) Show(views(kind).skip, false);
}

void GameController::SkipForAds(WorkKind kind) {
    GameManager& gm = GM();
    switch (kind) {
        case WorkKind::Contract:
            gm.SkipContract(true);
            break;
        case WorkKind::Education:
            gm.SkipEducation(true);
            break;
        case WorkKind::Research:
            gm.SkipResearch(true);
            break;
        case WorkKind::Project:
            gm.SkipProject(true);
            break;
    }
    Show(views(kind).skip, false);
}

}  // namespace quill
