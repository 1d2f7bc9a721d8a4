// The project wizard, the panel of the project on sale with its campaigns, and the reviews.
#pragma once

#include <array>
#include <string>

#include "core/event.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/office/office_context.h"
#include "scene/widgets/purchase_feedback.h"
#include "text/localization_manager.h"

namespace quill::office {

class ProjectWizard final : public engine::Component {
  public:
    explicit ProjectWizard(const OfficeContext& office) : office_(office) {}

    static constexpr int kTabs = 7;
    // The price a campaign button checks against the money; 0 outside the three tiers.

    // ---------------------------------------------------------------- wizard state
    int _project_type = 0;
    int _current_platform = 0;
    int _current_genre = 0;
    int _current_tech = 0;
    int _current_other = 0;
    int _current_theme = 0;
    int _current_logo = 0;
    std::string _current_prj_name;
    int _project_points = 0;
    double _project_price = 0;

    // ---------------------------------------------------------------- scene wiring
    engine::SceneObject* ProjectButton = nullptr;  // the dock's, held back while the tutorial runs
    engine::SceneObject* ProjectsPanel = nullptr;
    std::array<engine::SceneObject*, kTabs> ProjectPanTabs{};
    engine::Text* ProjectPointsNeed = nullptr;
    engine::Text* ProjectPriceNeed = nullptr;
    engine::Text* StepTitle = nullptr;
    engine::Image* LogoHolder = nullptr;
    engine::InputField* NameHolder = nullptr;
    engine::SceneObject* AnotherProject = nullptr;
    engine::SceneObject* ProjectPanel = nullptr;
    engine::SceneObject* FansPanel = nullptr;
    engine::SceneObject* ProjectSubPanel = nullptr;
    engine::SceneObject* FansSubPanel = nullptr;
    engine::SceneObject* AdsSubPanel = nullptr;
    engine::SceneObject* ClosePSubPanel = nullptr;
    engine::SceneObject* AdsCompletePanel = nullptr;
    engine::Text* ACP_Value = nullptr;
    engine::SceneObject* FansCompletePanel = nullptr;
    engine::Text* FCP_Value = nullptr;
    engine::SceneObject* ReviewsPanel = nullptr;
    engine::Text* ReviewsRate = nullptr;
    engine::Text* ReviewsCounter = nullptr;
    // What the players said of each choice, a line each.
    engine::Text* ReviewsVerdict = nullptr;

    // ---------------------------------------------------------------- wizard
    void ShowProjects();
    void SwitchProjectTab(int tab);
    void ChooseProjectType(int type);
    void ChooseProjectPlatfom(int platform, int points);
    void ChooseProjectGenre(int genre, int points);
    void ChooseProjectTheme(int theme);
    void ChooseProjectTech(int tech, int points);
    void ChooseProjectOther(int other, int points);
    void SwitchLogo(bool is_next);
    void SaveProjectAndStart();

    // ---------------------------------------------------------------- project on sale
    void ShowProjectSubPanel();
    void ShowFansSubPanel();
    void ShowAdsPanel();
    void ShowCloseConfirm();
    void AcceptAds(int ads);
    void AcceptFans(int ads);
    void AcceptProjectClose();
    void showReviews();

  protected:
    void Start() override;
    void Update() override;

  private:
    // The funds panel lies under these windows: they step aside while it is up and come back after.
    void ShowBankOver(engine::SceneObject* window);
    // The office's reaction, the funds panel opening in place of `window`.
    ui::PurchaseFeedback Feedback(engine::SceneObject* window);
    void ShowLogo();
    // Adds what a choice costs, as the game prices it, to the totals shown.
    void AddStep(int step, int value);
    void ShowStepTitle();

    const OfficeContext& office_;
    engine::SceneObject* waiting_for_bank_ = nullptr;
    Subscription reviews_;
    LocaleSubscription locale_sub_;
    int current_tab_ = 0;
};

void BuildProject(engine::SceneObject& canvas, const OfficeContext& office);

}  // namespace quill::office
