// The project wizard played through taps: the offered cards, the totals, paying and starting,
// the campaigns of the project on sale, closing it and the reviews.
#include "scene/office/wizard/project_wizard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/session.h"
#include "core/culture.h"
#include "core/manager_access.h"
#include "office_fixture.h"
#include "platform/platform.h"
#include "scene/office/wizard/project_widgets.h"
#include "scene/widgets/ui_kit.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using office::ProjectWizard;

const std::string kWizard = "Canvas/ProjectsPanel";
// Ends in a slash so that a child's path can be appended directly; kWizard has none because it is
// passed whole to Shown.
const std::string kCard = "Canvas/ProjectsPanel/Card/";

// Mixes two ways of driving the wizard: taps on canvas paths, which also prove that the buttons
// are wired, and direct calls on the component where only the resulting figures matter. Outcomes
// are read back from labels and from the model.
class ProjectWizardTest : public testing::OfficeFixture {
  protected:
    // The model is edited before GameScene loads, so the scene starts up without the tutorial; the
    // two frames let it fill its labels before a test reads them.
    void SetUp() override {
        StartSession("quill_project_");
        model().player_info.tutorial_launched = false;
        model().game_state.has_kitty = false;  // the cat doubles every gain
        session_->scenes().LoadSceneNow("GameScene");
        Frames(2);
    }

    // Hides the fixture's Tap and adds one frame, so the checks right after a tap see its effect
    // on panels and labels.
    void Tap(const std::string& path) {
        OfficeFixture::Tap(path);
        Frames(1);
    }
    // The component sits on ProjectFeatures, not on the ProjectsPanel it shows and hides, so it
    // can be reached while the panel is shut. The lookup is repeated on each call and needs the
    // scene to be loaded.
    ProjectWizard& wizard() {
        return *app().Find("Canvas/ProjectFeatures")->GetComponent<ProjectWizard>();
    }
    // Writes a research record straight into the model, so an item counts as researched without
    // being studied. It hides the fixture's Open() that takes no arguments, which is why SetUp
    // loads the scene by name.
    void Open(int category, int item) {
        model().research.list.push_back({category, item, true, 0});
    }
    // Opens the wizard and lets its pop-in settle, so taps land where the cards are drawn.
    void OpenWizard() {
        // Thirty frames is half a second at sixty frames a second; a tap sent earlier could miss a
        // card that is still moving.
        Tap("Canvas/ProjectButton");
        Frames(30);
    }
    std::string Points() { return Text(kCard + "Totals/ProjectPointsNeed/Value"); }
    std::string Price() { return Text(kCard + "Totals/ProjectPriceNeed/Value"); }
    // Takes the wizard's step, not the catalogue category, and the two differ: technology 3 is
    // opened with Open(2, 3) but its card is Item(3, 3), and add-on 0 is category 3 on step 5.
    std::string Item(int step, int item) {
        return kCard + "Step" + std::to_string(step) + "/Tab0/Viewport/Content/Item" +
               std::to_string(item);
    }
    // Replaces the whole project with one already on sale, skipping the wizard and the work.
    // Fields not set here keep their defaults, so a test that needs choices or a review date sets
    // them afterwards.
    void ReleasedProject() {
        ProjectInfo p;
        p.project_name = "Moss Runner";
        p.is_released = true;
        p.project_price = 120000;
        p.project_installs = 4200;
        p.project_revenue = 31000;
        model().project = p;
    }
};

// The catalogue items these tests open; the test checks their figures rather than trusting them.
struct Pick {
    // Categories count 0 for platforms, 1 for genres, 2 for technologies and 3 for add-ons, the
    // numbering db.Category uses too.
    int category, item;
};

TEST_F(ProjectWizardTest, AGameDesignedByTapsAddsUpItsPointsAndPriceAndStartsPaid) {
    // Platform 1, genre 1, technology 3 and add-on 0 fit games and apps; platform 0 is left closed.
    for (Pick p : {Pick{0, 1}, Pick{1, 1}, Pick{2, 3}, Pick{3, 0}, Pick{0, 4}})
        Open(p.category, p.item);
    // The needs are read from the catalogue, so the expected totals below follow its data and only
    // the formula is fixed here.
    const auto& db = ManagerAccess::game_database(gm());
    const int platform = db.Platforms[1].PointsNeed, genre = db.Genres[1].PointsNeed;
    const int tech = db.Techologies[3].PointsNeed, addon = db.Other[0].PointsNeed;
    model().player_info.money = 1'000'000;

    OpenWizard();
    ASSERT_TRUE(Shown(kWizard));
    EXPECT_TRUE(Shown(kCard + "Step0"));
    EXPECT_EQ(Points(), "0");
    EXPECT_EQ(Price(), "$0");

    Tap(kCard + "Step0/GameButton");
    EXPECT_TRUE(Shown(kCard + "Step1"));
    EXPECT_FALSE(Shown(kCard + "Step0"));
    // The type alone brings a base of 20 points and $30,000 before any card is chosen.
    EXPECT_EQ(Points(), "20");
    EXPECT_EQ(Price(), "$30,000");
    EXPECT_FALSE(Shown(Item(1, 0) + "/ChooseButton")) << "not researched: at most a preview";
    EXPECT_TRUE(Shown(Item(1, 4))) << "researched and made for games";
    // A platform costs 10,000 for each point it needs; genres, technologies and add-ons cost 1,500
    // a point.
    EXPECT_EQ(Text(Item(1, 1) + "/Price/Value"), "$" + FormatN0(10000.0 * platform));

    // From here each choice moves the wizard on by itself. The steps are not visited in numeric
    // order: 1, 2, 4, 3, 5, then 6.
    Tap(Item(1, 1) + "/ChooseButton");
    EXPECT_TRUE(Shown(kCard + "Step2"));
    Tap(Item(2, 1) + "/ChooseButton");
    EXPECT_TRUE(Shown(kCard + "Step4")) << "the theme comes after the genre";
    Tap(kCard + "Step4/Tab0/Viewport/Content/Theme0");
    EXPECT_TRUE(Shown(kCard + "Step3")) << "then the technology";
    Tap(Item(3, 3) + "/ChooseButton");
    EXPECT_TRUE(Shown(kCard + "Step5"));
    Tap(Item(5, 0) + "/ChooseButton");
    ASSERT_TRUE(Shown(kCard + "Step6"));

    // The type and the theme add a flat 20 points each, while every other choice adds twice its
    // need. In the price the theme is a flat 25,000.
    const int points = 20 + 2 * platform + 2 * genre + 20 + 2 * tech + 2 * addon;
    const double price =
        30000 + 10000.0 * platform + 1500.0 * genre + 25000 + 1500.0 * tech + 1500.0 * addon;
    EXPECT_EQ(Points(), FormatN0(points));
    EXPECT_EQ(Price(), "$" + FormatN0(price));

    // One tap moves from logo 0 to logo 1, the value expected in project_logo below. No name is
    // typed, so the project is saved as "Unnamed".
    Tap(kCard + "Step6/Logo/NextLogo");
    Tap(kCard + "Step6/StartButton");
    EXPECT_FALSE(Shown(kWizard));
    const ProjectInfo& p = model().project;
    EXPECT_EQ(p.project_name, "Unnamed");
    EXPECT_EQ(p.project_points, points);
    EXPECT_DOUBLE_EQ(p.project_price, price);
    EXPECT_EQ(p.project_type, 0);
    EXPECT_EQ(p.project_platform, 1);
    EXPECT_EQ(p.project_genre, 1);
    EXPECT_EQ(p.project_theme, 0);
    EXPECT_EQ(p.project_tech, 3);
    EXPECT_EQ(p.project_other, 0);
    EXPECT_EQ(p.project_logo, 1);
    EXPECT_EQ(p.steps_to_review, 1);
    EXPECT_FALSE(p.is_released);
    // The price leaves the balance once, at the start, and the work to be done equals the
    // project's points.
    EXPECT_DOUBLE_EQ(model().player_info.money, 1'000'000 - price);
    EXPECT_TRUE(model().work_info.is_project);
    EXPECT_EQ(model().work_info.max_points, points);
}

TEST_F(ProjectWizardTest, TotalsFollowTheChoicesAndAnAppCostsTenThousandLess) {
    struct Case {
        int type;
        int points;
        const char* price;
    };
    // The second argument of each choice is its need. For a game that gives 20 + 20 + 10 + 20 + 10
    // + 10 = 90 points and 30,000 + 100,000 + 7,500 + 25,000 + 7,500 + 7,500 = $177,500; an app
    // differs only in its base of 20,000.
    for (const Case c : {Case{0, 90, "$177,500"}, Case{1, 90, "$167,500"}}) {
        // Resets the totals, so the app's figures do not build on those of the game before it.
        wizard().ShowProjects();
        wizard().ChooseProjectType(c.type);
        wizard().ChooseProjectPlatfom(2, 10);
        wizard().ChooseProjectGenre(1, 5);
        wizard().ChooseProjectTheme(3);
        wizard().ChooseProjectTech(4, 5);
        wizard().ChooseProjectOther(2, 5);
        EXPECT_EQ(wizard()._project_points, c.points) << c.type;
        EXPECT_EQ(Points(), FormatN0(c.points));
        EXPECT_EQ(Price(), c.price) << c.type;
    }
    // The step's title follows a language switch while the wizard is open.
    ManagerAccess::locale()->SetLocalizationID(1);
    // Steps are numbered from 0 in the paths and from 1 in the title, so Step6 reads 7/7. No frame
    // runs after the switch: the title must change at once.
    EXPECT_EQ(Text(kCard + "Step"), "Шаг 7/7: логотип и название");
    ManagerAccess::locale()->SetLocalizationID(0);
    EXPECT_EQ(Text(kCard + "Step"), "Step 7/7: logo and name");
    // Opening again starts the totals afresh but keeps the choices.
    wizard().ShowProjects();
    EXPECT_EQ(Points(), "0");
    EXPECT_EQ(Price(), "$0");
    EXPECT_EQ(wizard()._current_platform, 2);
    // Type 1 is the app, left over from the second case of the loop.
    EXPECT_EQ(wizard()._project_type, 1);
}

TEST_F(ProjectWizardTest, AnAppProjectOffersOnlyTheCardsMadeForApps) {
    const auto& db = ManagerAccess::game_database(gm());
    // With every item researched, a hidden card can only be hidden by its for_apps flag.
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < static_cast<int>(db.Category(c).size()); ++i) Open(c, i);
    }
    OpenWizard();
    Tap(kCard + "Step0/AppButton");
    // Maps a category to its wizard step; step 4 is left out because it holds the themes, which
    // have no category and are checked on their own.
    const int steps[4] = {1, 2, 3, 5};
    for (int c = 0; c < 4; ++c) {
        wizard().SwitchProjectTab(steps[c]);
        for (int i = 0; i < static_cast<int>(db.Category(c).size()); ++i) {
            EXPECT_EQ(Shown(Item(steps[c], i)),
                      db.Category(c)[static_cast<std::size_t>(i)].for_apps)
                << c << "/" << i;
        }
    }
    wizard().SwitchProjectTab(4);
    // Themes need no research record, so for_apps alone decides here as well.
    for (std::size_t t = 0; t < db.Themes.size(); ++t) {
        EXPECT_EQ(Shown(kCard + "Step4/Tab0/Viewport/Content/Theme" + std::to_string(t)),
                  db.Themes[t].for_apps)
            << t;
    }
    // Back to a game: the same cards re-check themselves when their step is shown again.
    wizard().ChooseProjectType(0);
    // Choosing a type leads to step 1, so the platform cards can be read without switching tabs.
    for (int i = 0; i < static_cast<int>(db.Platforms.size()); ++i) {
        EXPECT_EQ(Shown(Item(1, i)), db.Platforms[static_cast<std::size_t>(i)].for_games) << i;
    }
}

TEST_F(ProjectWizardTest, TheWizardStaysShutWhileWorkRunsOrAProjectIsOnSale) {
    gm().GetContractsState();
    gm().TakeContract(0);
    Frames(1);
    Tap("Canvas/ProjectButton");
    EXPECT_FALSE(Shown(kWizard));
    EXPECT_TRUE(Shown("Canvas/SkipContractUI")) << "the running contract's skip dialog instead";
    // Put away by hand so that the dialog is not in the way of the second half.
    app().Find("Canvas/SkipContractUI")->SetActive(false);

    auto& w = model().work_info;
    // Ends the contract by clearing its flags directly, which leaves the project on sale as the
    // only reason for the wizard to stay shut.
    w.work_started = w.is_contract = false;
    model().player_info.is_work = false;
    ReleasedProject();
    Tap("Canvas/ProjectButton");
    EXPECT_FALSE(Shown(kWizard));
    EXPECT_TRUE(Shown("Canvas/AnotherProject"));
}

TEST_F(ProjectWizardTest, StartingWithoutTheMoneyOpensTheFundsAndKeepsTheWizardOnItsStep) {
    wizard().ShowProjects();
    wizard().ChooseProjectType(0);
    wizard().ChooseProjectPlatfom(0, 1);
    wizard().ChooseProjectGenre(0, 1);
    wizard().ChooseProjectTheme(0);
    wizard().ChooseProjectTech(0, 1);
    wizard().ChooseProjectOther(0, 1);
    const double price = wizard()._project_price;
    // The price here is 30,000 + 10,000 + 1,500 + 25,000 + 1,500 + 1,500 = 69,500, so the passes
    // have 69,499 and 69,500. The short one must come first, since the paid one closes the wizard.
    for (const double money : {price - 1, price}) {
        model().player_info.money = money;
        Frames(1);
        Tap(kCard + "Step6/StartButton");
        if (money < price) {
            EXPECT_TRUE(Shown("Canvas/BankUI"));
            EXPECT_FALSE(Shown(kWizard)) << "steps aside for the funds panel";
            EXPECT_DOUBLE_EQ(model().player_info.money, money) << "nothing charged";
            EXPECT_FALSE(model().work_info.work_started);
            Tap("Canvas/BankUI/Card/OkButton");
            // Gives the wizard time to pop back in, as the next pass taps its StartButton again.
            Frames(30);
            EXPECT_TRUE(Shown(kWizard)) << "back once the funds panel is closed";
            EXPECT_TRUE(Shown(kCard + "Step6"));
            EXPECT_DOUBLE_EQ(wizard()._project_price, price);
        } else {
            EXPECT_FALSE(Shown(kWizard));
            EXPECT_DOUBLE_EQ(model().player_info.money, 0);
            EXPECT_TRUE(model().work_info.is_project);
        }
    }
}

TEST_F(ProjectWizardTest, LogosWrapAroundBothWaysAndTheTypedNameIsKept) {
    wizard().ShowProjects();
    // Choosing an add-on is enough to land on step 6, where the logo and the name are; the earlier
    // steps can be skipped.
    wizard().ChooseProjectOther(0, 2);
    const auto& logos = office::CompanyLogos();
    auto* holder = app().Find(kCard + "Step6/Logo/LogoHolder")->GetComponent<engine::Image>();
    // The logo starts at 0, so one step back wraps to the last index and the next step forward
    // returns to 0.
    Tap(kCard + "Step6/Logo/PrevLogo");
    EXPECT_EQ(wizard()._current_logo, static_cast<int>(logos.size()) - 1);
    EXPECT_EQ(holder->sprite, logos.back());
    Tap(kCard + "Step6/Logo/NextLogo");
    EXPECT_EQ(wizard()._current_logo, 0);
    EXPECT_EQ(holder->sprite, logos.front());

    model().player_info.money = 1'000'000;
    wizard().NameHolder->SetText("Lantern Tales");
    // Called directly instead of tapping StartButton; the money set above covers the price, so the
    // project is saved.
    wizard().SaveProjectAndStart();
    EXPECT_EQ(model().project.project_name, "Lantern Tales");
}

// A project's name is drawn in the HUD, the statistics and the hall of fame: what the fonts
// cannot draw never enters it, and the player is told why the character did not appear.
TEST_F(ProjectWizardTest, TheNameFieldRefusesWhatTheFontsCannotDrawAndSaysWhy) {
    wizard().ShowProjects();
    wizard().ChooseProjectOther(0, 2);
    Tap(kCard + "Step6/NameHolder");
    // Both characters are dropped and the space before them stays, giving "Crab Tales". The hex
    // escape ends at the T because T is no hex digit; a letter from A to F there would become part
    // of it.
    app().input().InjectText("Crab \xF0\x9F\xA6\x80\x07Tales");  // a crab and a bell
    Frames(1);
    EXPECT_EQ(wizard().NameHolder->text(), "Crab Tales");
    EXPECT_EQ(Text(kCard + "Step6/NameHint"), ui::Loc("CREATE_NAME_REFUSED"));
    // A character the field accepts clears the hint left by the refused ones.
    app().input().InjectText("!");
    Frames(1);
    EXPECT_EQ(Text(kCard + "Step6/NameHint"), "");
}

TEST_F(ProjectWizardTest, CampaignsChargeTheirTierAndShowWhatTheyAdded) {
    ReleasedProject();
    model().player_info.level = 8;
    Frames(2);
    ASSERT_TRUE(Shown("Canvas/ProjectPanel"));
    ASSERT_TRUE(Shown("Canvas/FansPanel"));
    EXPECT_EQ(Text("Canvas/ProjectPanel/Name"), "Moss Runner");
    EXPECT_EQ(Text("Canvas/ProjectPanel/Installs/Value"), "4,200");
    EXPECT_EQ(Text("Canvas/ProjectPanel/Revenue/Value"), "$31,000");
    // Below level 8 the fans stay put, so each campaign's gain can be read off the model.
    model().player_info.level = 1;
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/FansPanel"));

    struct Case {
        const char* window;
        const char* done;
        const char* value;
        int tier;
        double price;
    };
    const Case cases[] = {
        {"FansSubPanel", "FansCompletePanel", "FCP_Value", 1, 90000},
        {"AdsSubPanel", "AdsCompletePanel", "ACP_Value", 0, 30000},
        {"AdsSubPanel", "AdsCompletePanel", "ACP_Value", 2, 4200000},
    };
    // Each case is tried one dollar short and then with the exact price, which must leave a
    // balance of zero.
    for (const Case& c : cases) {
        const std::string window = std::string("Canvas/") + c.window;
        const std::string tier = window + "/Card/Tier" + std::to_string(c.tier) + "/AcceptButton";
        // One short of the price: the funds panel, nothing charged.
        model().player_info.money = c.price - 1;
        app().Find(window)->SetActive(true);
        Frames(30);
        Tap(tier);
        EXPECT_TRUE(Shown("Canvas/BankUI")) << c.window << c.tier;
        EXPECT_DOUBLE_EQ(model().player_info.money, c.price - 1);
        Tap("Canvas/BankUI/Card/OkButton");
        Frames(30);
        ASSERT_TRUE(Shown(window)) << "the campaign window comes back";

        // Exactly the price is enough.
        model().player_info.money = c.price;
        const double installs = model().project.project_installs;
        const double fans = model().game_state.current_fans;
        Tap(tier);
        EXPECT_FALSE(Shown(window));
        EXPECT_TRUE(Shown(std::string("Canvas/") + c.done));
        // Summing the change in installs and in fans lets one check serve both kinds of campaign,
        // whichever figure was raised.
        const double added =
            model().project.project_installs - installs + model().game_state.current_fans - fans;
        EXPECT_GT(added, 0) << c.window << c.tier;
        EXPECT_EQ(Text(std::string("Canvas/") + c.done + "/Value"), "+ " + FormatN0(added));
        EXPECT_DOUBLE_EQ(model().player_info.money, 0);
        // The two ads cases share AdsCompletePanel, so it has to be gone before the next one, or
        // its Shown check would pass on the old notice.
        Frames(200);
        EXPECT_FALSE(Shown(std::string("Canvas/") + c.done)) << "the notice hides itself";
    }
    // A tier outside the offered ones, above or below, has a price of 0.
    EXPECT_EQ(gm().GetCampaignPrice(false, 3), 0);
    EXPECT_EQ(gm().GetCampaignPrice(true, -1), 0);
}

TEST_F(ProjectWizardTest, ClosingTheProjectOnSaleAsksFirstAndReopensTheWizard) {
    ReleasedProject();
    Frames(2);
    Tap("Canvas/ProjectPanel");
    Frames(30);
    ASSERT_TRUE(Shown("Canvas/ProjectSubPanel"));
    EXPECT_EQ(Text("Canvas/ProjectSubPanel/Card/Figures/Spent/Value"), "$120,000");
    Tap("Canvas/ProjectSubPanel/Card/CloseProjectButton");
    Frames(30);
    // Answering no keeps the project on sale and leaves its panel open beneath, so the close
    // button can be tapped a second time.
    Tap("Canvas/ClosePSubPanel/Card/NoButton");
    EXPECT_TRUE(model().project.is_released);
    Tap("Canvas/ProjectSubPanel/Card/CloseProjectButton");
    Frames(30);
    Tap("Canvas/ClosePSubPanel/Card/YesButton");
    EXPECT_FALSE(model().project.is_released);
    EXPECT_FALSE(Shown("Canvas/ClosePSubPanel"));
    EXPECT_FALSE(Shown("Canvas/ProjectPanel"));
    EXPECT_EQ(model().project.project_name, "Moss Runner") << "its figures stay readable";
    // With is_released cleared the same button opens the wizard again, though the old project's
    // record is still in the model.
    Tap("Canvas/ProjectButton");
    EXPECT_TRUE(Shown(kWizard));
}

TEST_F(ProjectWizardTest, TheReviewsOfTheFirstSalesDayShowTheirScoreAndCount) {
    ReleasedProject();
    // The reviews are due when one step is left and the release day is today; both are set so that
    // a single revenue update brings them out.
    model().project.steps_to_review = 1;
    model().game_state.latest_project_release_day = model().player_info.day_number;
    gm().UpdateProjectRevenue();
    Frames(1);
    ASSERT_TRUE(Shown("Canvas/ReviewsPanel"));
    const ProjectInfo& p = model().project;
    EXPECT_GT(p.project_reviews, 0);
    EXPECT_EQ(Text("Canvas/ReviewsPanel/Card/ReviewsRate"),
              std::to_string(p.project_score) + " / 100");
    EXPECT_EQ(Text("Canvas/ReviewsPanel/Card/ReviewsCounter"), std::to_string(p.project_reviews));
}

// The review says in words which choices suited the theme; from then on the wizard's cards
// that the players loved say with which theme, and only those.
TEST_F(ProjectWizardTest, TheReviewsTellWhatSuitedTheThemeAndTheWizardMarksItAfterwards) {
    // Theme 2 gets fixed preferences, all 1, so the verdict does not hang on catalogue data. The
    // project's platform 1 and genre 1 match and are loved; technology 3 and add-on 0 do not and
    // feel wrong.
    ManagerAccess::game_database(gm()).Themes.at(2) = ThemeDetail{true, true, 1, 1, 1, 1};
    for (Pick p : {Pick{0, 1}, Pick{0, 4}, Pick{1, 1}, Pick{2, 3}, Pick{3, 0}})
        Open(p.category, p.item);
    ReleasedProject();
    ProjectInfo& p = model().project;
    p.steps_to_review = 1;
    p.project_platform = 1;
    p.project_genre = 1;
    p.project_theme = 2;
    p.project_tech = 3;
    p.project_other = 0;
    model().game_state.latest_project_release_day = model().player_info.day_number;
    gm().UpdateProjectRevenue();
    Frames(1);
    ASSERT_TRUE(Shown("Canvas/ReviewsPanel"));
    EXPECT_EQ(Text("Canvas/ReviewsPanel/Card/ReviewsVerdict"),
              "Players loved the platform.\nPlayers loved the genre.\n"
              "The technology felt wrong for the theme.\nThe add-on felt wrong for the theme.");
    Tap("Canvas/ReviewsPanel/Card/OkButton");

    // The wizard stays shut while a project is on sale, so this one is closed before the cards can
    // be looked at.
    gm().CloseProject();
    model().player_info.money = 1'000'000;
    OpenWizard();
    Tap(kCard + "Step0/GameButton");
    EXPECT_EQ(Text(Item(1, 1) + "/Desc"), "Loved with: Business");
    // Position 0 would mean that the description begins with "Loved"; any other result, including
    // not found, passes. Platform 4 is researched but was not used in the project.
    EXPECT_NE(Text(Item(1, 4) + "/Desc").find("Loved"), 0u) << "never tried";
    Tap(Item(1, 1) + "/ChooseButton");
    EXPECT_EQ(Text(Item(2, 1) + "/Desc"), "Loved with: Business");
    Tap(Item(2, 1) + "/ChooseButton");
    // The theme step has to be passed to reach the technology cards. Technology 3 was tried with
    // this very theme, yet only loved choices are marked.
    Tap(kCard + "Step4/Tab0/Viewport/Content/Theme2");
    EXPECT_NE(Text(Item(3, 3) + "/Desc").find("Loved"), 0u) << "it felt wrong";
}

TEST_F(ProjectWizardTest, TheFanLabelRoundsFractionalAndNegativeCountsFromLevelEight) {
    model().player_info.level = 7;
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/FansPanel")) << "no fans before level 8";
    model().player_info.level = 8;
    struct Case {
        double fans;
        const char* shown;
    };
    // The label shows whole numbers rounded to the nearest: 1234.6 goes up to 1,235, -12.4 goes to
    // -12 and 0.4 to a plain 0.
    for (const Case c : {Case{1234.6, "1,235"}, Case{-12.4, "-12"}, Case{0.4, "0"}}) {
        model().game_state.current_fans = c.fans;
        // Four frames are longer than the redraw interval, so at least one redraw falls after the
        // new count is set.
        Frames(4);  // the label redraws every third frame
        EXPECT_TRUE(Shown("Canvas/FansPanel"));
        EXPECT_EQ(Text("Canvas/FansPanel/Value"), c.shown) << c.fans;
    }
}

}  // namespace
}  // namespace quill
