// ProjectWizard: designing a project step by step, its campaigns while on sale, and its reviews.
#include "scene/office/wizard/project_wizard.h"

#include "core/game_manager.h"
#include "core/tutorial_step.h"
#include "engine/animator.h"
#include "scene/office/wizard/project_widgets.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using ui::Show;

namespace {

// The tutorial walks the player through the first jobs; own projects wait until it is almost done.
bool TutorialHoldsProjects() {
    // Asked afresh on every Update, so the projects button appears by itself once the tutorial has
    // moved far enough.
    const auto& p = GM().Model().player_info;
    return TutorialBefore(p, TutorialStep::FirstQuest);
}

// Indexed by tab, in the same order as ProjectPanTabs, not by the order of the walk. Tab 3 is
// technology but step 5, and tab 4 is theme but step 4; a new tab needs an entry in both tables.
const char* const kStepKeys[ProjectWizard::kTabs] = {
    "PRJ_UI_STEP_TYPE",  "PRJ_UI_STEP_PLATFORM", "PRJ_UI_STEP_GENRE", "PRJ_UI_STEP_TECH",
    "PRJ_UI_STEP_THEME", "PRJ_UI_STEP_ADDON",    "PRJ_UI_STEP_NAME",
};
// The place of each tab in the order the player walks through them.
constexpr int kStepNumber[ProjectWizard::kTabs] = {1, 2, 3, 5, 4, 6, 7};
}  // namespace

// Both callbacks use this object, so the subscriptions are kept as its members. The title is
// composed from localized pieces when it is set, so a language change has to build it again.
void ProjectWizard::Start() {
    reviews_ = GM().OnReviewsCompleted.add([this] { showReviews(); });
    if (GameManager::Locale())
        locale_sub_ = GameManager::Locale()->OnLocaleChanged.Subscribe([this] { ShowStepTitle(); });
}

void ProjectWizard::Update() {
    const GameModel& m = GM().Model();
    Show(ProjectButton, !TutorialHoldsProjects());
    Show(ProjectPanel, m.project.is_released);
    Show(FansPanel, GM().IsFanCampaignOpen());
    // The window set aside by ShowBankOver comes back on the first update that finds the funds
    // panel gone. Clearing the pointer makes that happen once, so the player can close the window
    // afterwards.
    if (waiting_for_bank_ && !office_.FundsShown()) {
        Show(waiting_for_bank_, true);
        waiting_for_bank_ = nullptr;
    }
}

// Only a window that is open now is set aside and remembered; a null or hidden one just lets the
// funds panel open, and nothing new comes back later.
void ProjectWizard::ShowBankOver(engine::SceneObject* window) {
    if (window && window->active_self()) {
        window->SetActive(false);
        waiting_for_bank_ = window;
    }
    if (office_.show_funds) office_.show_funds();
}

// Takes the office's reaction and replaces only its funds step. The callback keeps the raw window
// pointer, so the window must still exist when it runs.
ui::PurchaseFeedback ProjectWizard::Feedback(engine::SceneObject* window) {
    ui::PurchaseFeedback feedback = office_.Feedback();
    feedback.funds = [this, window] { ShowBankOver(window); };
    return feedback;
}

// ---------------------------------------------------------------- wizard

void ProjectWizard::ShowProjects() {
    // When the rule is set and returns true, the wizard stays closed.
    if (office_.job_running_rule && office_.job_running_rule()) return;
    if (GM().Model().project.is_released) {
        Show(AnotherProject, true);
        return;
    }
    Show(ProjectsPanel, true);
    // AddStep only adds, so the totals must start from zero each time the wizard opens. The
    // earlier choices need no reset, because the walk through the tabs overwrites each of them.
    _project_price = 0;
    _project_points = 0;
    SwitchProjectTab(0);
}

// Shows one tab and refreshes the cards, totals and title. The Choose methods therefore store
// their choice and call AddStep first; the other way round, the new tab would show old totals or
// cards for the old type.
void ProjectWizard::SwitchProjectTab(int tab) {
    for (int i = 0; i < kTabs; ++i) Show(ProjectPanTabs[static_cast<std::size_t>(i)], i == tab);
    // Tabs 1 to 5 hold the card grids. The type tab 0 and the name tab 6 have no cards to check
    // again.
    if (tab >= 1 && tab <= 5) {
        if (engine::SceneObject* tab_object = ProjectPanTabs[static_cast<std::size_t>(tab)]) {
            // Re-activating the cards makes each one check again whether it fits the chosen type.
            if (engine::SceneObject* content = tab_object->Find("Tab0/Viewport/Content")) {
                for (std::size_t i = 0; i < content->ChildCount(); ++i) {
                    engine::SceneObject& card = content->Child(i);
                    // A card that is already on must go off first, or switching it on would not be
                    // a change that runs its OnEnable. Cards that hid themselves earlier only need
                    // switching on, and may hide again at once.
                    if (card.active_self()) card.SetActive(false);
                    card.SetActive(true);
                }
            }
        }
    }
    if (ProjectPointsNeed) ProjectPointsNeed->SetText(FormatFigure(_project_points));
    if (ProjectPriceNeed) ProjectPriceNeed->SetText("$" + FormatFigure(_project_price));
    current_tab_ = tab;
    ShowStepTitle();
}

void ProjectWizard::ShowStepTitle() {
    const int tab = current_tab_;
    // The check protects both table lookups below. Tab 3 reads as step 5 of 7, followed by the
    // technology step's name.
    if (!StepTitle || tab < 0 || tab >= kTabs) return;
    StepTitle->SetText(ui::Loc("PRJ_UI_STEP") + " " + std::to_string(kStepNumber[tab]) + "/" +
                       std::to_string(kTabs) + ": " + ui::Loc(kStepKeys[tab]));
}

// The meaning of the value depends on the step: the type itself for the type step, the item's
// points for research, and 0 for a theme. Each step should be added once per walk, as nothing is
// taken back.
void ProjectWizard::AddStep(int step, int value) {
    const GameManager& gm = GM();
    _project_points += gm.GetProjectStepPoints(step, value);
    _project_price += gm.GetProjectStepPrice(step, value);
}

void ProjectWizard::ChooseProjectType(int type) {
    _project_type = type;
    AddStep(GameManager::kProjectStepType, type);
    SwitchProjectTab(1);
}

void ProjectWizard::ChooseProjectPlatfom(int platform, int points) {
    _current_platform = platform;
    AddStep(GameManager::kProjectStepPlatform, points);
    SwitchProjectTab(2);
}

void ProjectWizard::ChooseProjectGenre(int genre, int points) {
    _current_genre = genre;
    AddStep(GameManager::kProjectStepGenre, points);
    // Goes to tab 4, the theme, ahead of tab 3, the technology. This jump and the next two must
    // agree with kStepNumber, or the titles would count out of order.
    SwitchProjectTab(4);
}

void ProjectWizard::ChooseProjectTheme(int theme) {
    _current_theme = theme;
    AddStep(GameManager::kProjectStepTheme, 0);
    // Back to tab 3; the technology choice then skips the theme already chosen and goes on to tab
    // 5.
    SwitchProjectTab(3);
}

void ProjectWizard::ChooseProjectTech(int tech, int points) {
    _current_tech = tech;
    AddStep(GameManager::kProjectStepTech, points);
    SwitchProjectTab(5);
}

void ProjectWizard::ChooseProjectOther(int other, int points) {
    _current_other = other;
    // Each arrival at the last step starts again from the first logo.
    _current_logo = 0;
    // The picture follows the index, so the logo shown is the logo the project gets.
    ShowLogo();
    AddStep(GameManager::kProjectStepAddon, points);
    SwitchProjectTab(6);
}

void ProjectWizard::SwitchLogo(bool is_next) {
    const int count = static_cast<int>(CompanyLogos().size());
    if (is_next) {
        // Wraps at both ends: with 5 logos, next from 4 gives 0 and previous from 0 gives 4.
        _current_logo = _current_logo + 1 >= count ? 0 : _current_logo + 1;
    } else {
        _current_logo = _current_logo - 1 < 0 ? count - 1 : _current_logo - 1;
    }
    ShowLogo();
}

void ProjectWizard::ShowLogo() {
    const auto& logos = CompanyLogos();
    if (LogoHolder && _current_logo >= 0 && _current_logo < static_cast<int>(logos.size())) {
        LogoHolder->sprite = logos[static_cast<std::size_t>(_current_logo)];
    }
}

// Builds the project from the stored choices and asks the game to buy it. The points and price
// totals are not handed over; here they serve only the labels.
void ProjectWizard::SaveProjectAndStart() {
    _current_prj_name = NameHolder ? NameHolder->text() : std::string();
    ProjectInfo project;
    project.steps_to_review = 1;
    project.is_released = false;
    project.project_genre = _current_genre;
    project.project_platform = _current_platform;
    project.project_tech = _current_tech;
    project.project_other = _current_other;
    project.project_theme = _current_theme;
    project.project_logo = _current_logo;
    // The fallback covers both an empty field and a missing one, since the latter also gives an
    // empty string.
    project.project_name = _current_prj_name.empty() ? std::string("Unnamed") : _current_prj_name;
    project.project_type = _project_type;
    // The wizard closes only when React reports success. Otherwise the choices stay, and if the
    // funds step runs, the panel steps aside and returns after the funds panel closes.
    if (ui::React(GM().BuyProject(project), Feedback(ProjectsPanel))) Show(ProjectsPanel, false);
}

// ---------------------------------------------------------------- project on sale

void ProjectWizard::ShowProjectSubPanel() {
    Show(ProjectSubPanel, true);
}
void ProjectWizard::ShowFansSubPanel() {
    Show(FansSubPanel, true);
}
void ProjectWizard::ShowAdsPanel() {
    Show(AdsSubPanel, true);
}
void ProjectWizard::ShowCloseConfirm() {
    Show(ClosePSubPanel, true);
}

namespace {
// Shared by both campaigns. The figure is written before the panel is shown, so it never opens
// with the previous gain.
void Celebrate(engine::SceneObject* panel, engine::Text* value, double added) {
    if (value) value->SetText("+ " + FormatFigure(added));
    Show(panel, true);
    if (panel) {
        if (auto* anim = panel->GetComponent<engine::Animator>()) anim->Play("Show");
    }
}
}  // namespace

void ProjectWizard::AcceptAds(int ads) {
    GameManager& gm = GM();
    // The gain is measured as a difference, so the old count must be read before buying. With 1200
    // installs before and 1500 after, the panel announces 300.
    const double before = gm.Model().project.project_installs;
    if (!ui::React(gm.BuyAdCampaign(ads), Feedback(AdsSubPanel))) return;
    const double added = gm.Model().project.project_installs - before;
    Show(AdsSubPanel, false);
    Celebrate(AdsCompletePanel, ACP_Value, added);
}

void ProjectWizard::AcceptFans(int ads) {
    GameManager& gm = GM();
    const double before = gm.Model().game_state.current_fans;
    // On failure nothing is celebrated and the early return skips hiding the window, which the
    // funds step may already have set aside.
    if (!ui::React(gm.BuyFanCampaign(ads), Feedback(FansSubPanel))) return;
    const double added = gm.Model().game_state.current_fans - before;
    Show(FansSubPanel, false);
    Celebrate(FansCompletePanel, FCP_Value, added);
}

void ProjectWizard::AcceptProjectClose() {
    GM().CloseProject();
    Show(ClosePSubPanel, false);
    // The project's own window has nothing left to act on.
    Show(ProjectSubPanel, false);
}

// Called through the subscription made in Start, and reads the score, count and verdict from the
// project in the model at that moment.
void ProjectWizard::showReviews() {
    const ProjectInfo& p = GM().Model().project;
    Show(ReviewsPanel, true);
    if (ReviewsRate) ReviewsRate->SetText(std::to_string(p.project_score) + " / 100");
    if (ReviewsCounter) ReviewsCounter->SetText(std::to_string(p.project_reviews));
    if (ReviewsVerdict) {
        const std::array<bool, 4> verdict = GM().ReviewVerdict(p);
        std::string lines;
        // The praise first: it is what the wizard marks from now on.
        for (const bool good : {true, false})
            for (std::size_t c = 0; c < verdict.size(); ++c)
                if (verdict[c] == good)
                    lines += ui::Loc(std::string(good ? "PRJ_FIT_GOOD_" : "PRJ_FIT_BAD_") +
                                     std::to_string(c)) +
                             "\n";
        // Every line was added with a line break, so the last one is dropped. The check matters
        // because pop_back on an empty string is undefined.
        if (!lines.empty()) lines.pop_back();
        ReviewsVerdict->SetText(lines);
    }
}

}  // namespace quill::office
