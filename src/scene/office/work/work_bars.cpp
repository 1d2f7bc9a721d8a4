// The work bars, the skip dialogs and the timed end panels.
#include <algorithm>

#include "core/game_manager.h"
#include "core/tutorial_step.h"
#include "scene/office/project_logos.h"
#include "scene/office/work/work_panels.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using ui::Show;
using ui::ShowAndPlay;

namespace {

// Shows the running job from its first bar to its end panel, reading the figures from the game
// model each time instead of keeping copies. StartBar opens a bar, UpdateBar moves it, and the
// _end methods close the job's dialogs, hide the bar and raise a panel that a timed sequence hides
// again. WorkKind selects the widget set through views(kind), so the four kinds share most of the
// code. Skipping a job is passed on to GameManager, and only the dialog is handled here.
std::string ExpLine() {
    return "+ " + FormatFigure(GM().Model().work_info.latest_exp) + ui::Loc("OFFICE_XP");
}
}  // namespace

void WorkPanels::Start() {
    stats_window_ = scene().Find("Canvas/StatsPanel");
}

void WorkPanels::Update() {
    if (!action_button) return;
    const auto& p = GM().Model().player_info;
    // The open stats window takes precedence: the button stays hidden even while the player is
    // doing something.
    if (stats_window_ && stats_window_->active_self()) {
        Show(action_button, false);
    } else if (p.is_chating || p.is_playing || p.is_work || p.is_sleep) {
        Show(action_button, true);
        // The indices follow the order in which BuildActionBar creates the layers: chat, sleep,
        // play, work. Reordering one side alone would show the wrong caption.
        Show(action_layers[0], p.is_chating);
        Show(action_layers[1], p.is_sleep);
        Show(action_layers[2], p.is_playing);
        Show(action_layers[3], p.is_work);
    } else {
        Show(action_button, false);
    }
}

// Brings back the view of a job the model already marks as started. The flags are tested in turn,
// so the first one set decides the kind.
void WorkPanels::ResumeRunningJob() {
    const auto& w = GM().Model().work_info;
    if (!w.work_started) return;
    if (w.is_contract) {
        _startContract();
    } else if (w.is_education) {
        _startEdu();
    } else if (w.is_research) {
        _startResearch();
    } else if (w.is_project) {
        _startProject();
    }
}

// The cap keeps the bar from looking full before the job has really ended: 30 of 40 points give
// 0.75, but 40 of 40 give 0.95. A job without points yields 0 instead of a division by zero.
float WorkPanels::ShownProgress(int current_points, int max_points) {
    if (max_points == 0) return 0.0f;
    return std::clamp(static_cast<float>(current_points) / static_cast<float>(max_points), 0.0f,
                      0.95f);
}

void WorkPanels::StartBar(WorkKind kind) {
    GameManager& gm = GM();
    const auto& w = gm.Model().work_info;
    float t = 0.0f;
    // A resumed job opens at its saved share, a new one at 0. The casts matter: 3 of 4 points
    // would be 0 in integer division. This share is not capped as in ShownProgress.
    if (w.work_started && w.max_points != 0)
        t = static_cast<float>(w.current_points) / static_cast<float>(w.max_points);
    WorkViews& v = views(kind);
    Show(v.bar, true);
    if (v.progress) v.progress->SetNormalizedTime(t);
    switch (kind) {
        case WorkKind::Contract: {
            const int type = w.currentContract.contractType.index;
            const auto& types = gm.Database().Components;
            // An unknown component keeps the icon that is already there; the title is still looked
            // up by its number.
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
            const auto& logos = CompanyLogos();
            if (v.icon && logo >= 0 && logo < static_cast<int>(logos.size()))
                v.icon->sprite = logos[static_cast<std::size_t>(logo)];
            if (v.title) v.title->SetText(gm.Model().project.project_name);
            break;
        }
    }
    // Education and research start without the hint.
    if (kind == WorkKind::Contract || kind == WorkKind::Project) ShowAndPlay(work_hint);
}

void WorkPanels::UpdateBar(WorkKind kind) {
    const auto& w = GM().Model().work_info;
    WorkViews& v = views(kind);
    if (v.progress) v.progress->SetNormalizedTime(ShownProgress(w.current_points, w.max_points));
    office_.Play(Sfx::Progress);
    ShowAndPlay(v.burst);
}

// Dialogs go first, so that the player is not left with an offer to skip a job that is over. The
// other three _end methods keep the same order.
void WorkPanels::_endContract() {
    CloseJobDialogs(WorkKind::Contract);
    Show(views(WorkKind::Contract).bar, false);
    ContractEndedPnl();
}

void WorkPanels::_endEdu() {
    CloseJobDialogs(WorkKind::Education);
    Show(views(WorkKind::Education).bar, false);
    EduEndedPnl();
}

void WorkPanels::_endResearch() {
    CloseJobDialogs(WorkKind::Research);
    Show(views(WorkKind::Research).bar, false);
    ResEndedPnl();
}

void WorkPanels::_endProject() {
    CloseJobDialogs(WorkKind::Project);
    Show(views(WorkKind::Project).bar, false);
    ContractEndedPnl4();
}

void WorkPanels::CloseJobDialogs(WorkKind kind) {
    engine::SceneObject* skip = views(kind).skip;
    // With the skip dialog closed, an open funds panel belongs to some other purchase and must
    // stay.
    if (!skip || !skip->active_self()) return;
    // The funds panel over the open skip dialog is the one its rockets button opened.
    if (funds_notice && funds_notice->active_self()) Show(funds_notice, false);
    Show(skip, false);
}

void WorkPanels::ContractEndedPnl() {
    const auto& w = GM().Model().work_info;
    WorkViews& v = views(WorkKind::Contract);
    Show(v.end_panel, true);
    if (v.end_exp) v.end_exp->SetText(ExpLine());
    // Slot 0 of the icons and text 0 stand for a met deadline, slot 1 and text 1 for a missed one.
    const bool on_time = w.deadline_complete;
    if (contract_end_image) contract_end_image->sprite = contract_end_icons[on_time ? 0 : 1];
    if (contract_desc)
        contract_desc->SetText(ui::Loc(on_time ? "CONTRACT_END_0" : "CONTRACT_END_1"));
    if (contract_money) {
        // The mark carries the sign, so the figure is taken without it: -250 is formatted as 250.
        contract_money->SetText(ui::GainLossMark(w.latest_money) +
                                FormatFigure(std::abs(w.latest_money)) + "$");
        contract_money->color = ui::AmountColour(w.latest_money);
    }
    office_.Play(Sfx::Coin);
    engine::SceneObject* panel = v.end_panel;
    // Flash would only hide the panel. This sequence also moves the tutorial on, and it tests the
    // step when the five seconds are over, not when the job ended.
    StartSequence(engine::Sequence().Wait(5.0f).Call([this, panel] {
        Show(panel, false);
        GameManager& gm = GM();
        const auto& p = gm.Model().player_info;
        if (TutorialAt(p, TutorialStep::RunContract)) {
            office_.NextTutorial();
            gm.GetContractsState();
        }
    }));
}

// Serves education and research, whose end panels differ only in their widgets.
void WorkPanels::EndPanel(WorkKind kind) {
    WorkViews& v = views(kind);
    Show(v.end_panel, true);
    if (v.end_exp) v.end_exp->SetText(ExpLine());
    office_.Play(Sfx::Coin);
    Flash(v.end_panel, 5.0f);
}

void WorkPanels::EduEndedPnl() {
    EndPanel(WorkKind::Education);
}
void WorkPanels::ResEndedPnl() {
    EndPanel(WorkKind::Research);
}

// Does not use EndPanel because the project panel gets no experience line here.
void WorkPanels::ContractEndedPnl4() {
    WorkViews& v = views(WorkKind::Project);
    Show(v.end_panel, true);
    office_.Play(Sfx::Coin);
    Flash(v.end_panel, 5.0f);
}

void WorkPanels::Flash(engine::SceneObject* panel, float seconds) {
    if (!panel) return;
    Show(panel, true);
    StartSequence(engine::Sequence().Wait(seconds).Call([panel] { Show(panel, false); }));
}

void WorkPanels::NewLevelAchieved(std::function<void()> then) {
    Show(new_level_panel, true);
    office_.Play(Sfx::LevelUp);
    engine::SceneObject* panel = new_level_panel;
    // The callback is moved into the sequence because it has to outlive this call. It runs after
    // the panel is hidden and may be empty.
    StartSequence(engine::Sequence().Wait(2.0f).Call([panel, then = std::move(then)] {
        Show(panel, false);
        if (then) then();
    }));
}

void WorkPanels::RepairEnded() {
    office_.Play(Sfx::Coin);
    Flash(repaired_panel, 2.0f);
}

void WorkPanels::ShowTunePCResult(bool success) {
    office_.Play(success ? Sfx::Success : Sfx::Fail);
    Flash(success ? tune_success : tune_fail, 2.0f);
}

void WorkPanels::OpenSkip(WorkKind kind) {
    GameManager& gm = GM();
    WorkViews& v = views(kind);
    Show(v.skip, true);
    // Asked once per opening; the locker and the button do not follow later changes while the
    // dialog is up.
    const bool offered = gm._IsSkipVideoOffered();
    Show(v.skip_locker, !offered);
    if (v.skip_ads) v.skip_ads->SetInteractable(offered);
}

void WorkPanels::SkipForRockets(WorkKind kind) {
    // A refused payment leaves the dialog open, which is the state CloseJobDialogs relies on to
    // recognise the funds panel above it.
    if (ui::React(GM().SkipRunningJob(), office_.Feedback())) Show(views(kind).skip, false);
}

void WorkPanels::SkipForAds(WorkKind kind) {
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
    // No answer is tested here, so the dialog closes whatever the skip call did.
    Show(views(kind).skip, false);
}

}  // namespace quill::office
