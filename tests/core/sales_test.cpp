// Released projects: trends, the review and its bands, daily sales and the window, fans, campaigns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "core/manager_access.h"
#include "work_fixture.h"

namespace quill::testing {
namespace {

// Each test puts a project into a known state with Release or OnSale, sets the day, runs one daily
// update and checks the model. Results are random draws, so most tests repeat the run and check
// bounds, or collect the outcomes and check that the expected ones turn up.
class SalesTest : public WorkFixture {
  protected:
    void SetUp() override {
        // The base set-up goes first so that it cannot overwrite the values below.
        WorkFixture::SetUp();
        model().player_info.level = 40;  // no level-up gets in the way of the figures
        // The bands' own installs: the studio's reach is the designers' and has a test below.
        ManagerAccess::game_shop(gm()).ProjectSales.reach_per_level_head = 0;
        // One theme whose ideals are item 1 of every list.
        ManagerAccess::game_database(gm()).Themes.at(2) = ThemeDetail{true, true, 1, 1, 1, 1};
        auto& t = model().trands.current;
        // Later than any day the tests set, the latest being 21.
        t.update_day = 30;
        // With theme 2 and its ideals of 1, Release(day, 1, 1, 2, 1, 1) matches both the trend and
        // the theme in full, while choices of 0 miss the trend.
        t.popular_platform = t.popular_genre = t.popular_addon = 1;
        t.popular_theme = 2;
    }

    // Released on `release_day`, not yet reviewed.
    void Release(int release_day, int platform, int genre, int theme, int tech, int other) {
        ProjectInfo& p = model().project;
        // Starts from an empty project, so score, installs and revenue from an earlier run in the
        // same test do not carry over.
        p = ProjectInfo{};
        p.is_released = true;
        // With 1 step left, the next UpdateProjectRevenue carries out the review.
        p.steps_to_review = 1;
        p.project_platform = platform;
        p.project_genre = genre;
        p.project_theme = theme;
        p.project_tech = tech;
        p.project_other = other;
        model().game_state.latest_project_release_day = release_day;
    }
    // Already reviewed with `score`.
    void OnSale(int release_day, int score) {
        Release(release_day, 0, 0, 0, 0, 0);
        // -1 is the value a finished review leaves behind, so the next update sells the project
        // with the given score and does not review it again.
        model().project.steps_to_review = -1;
        model().project.project_score = score;
    }
};

TEST_F(SalesTest, TrendsNeverPickTheLastEntryAndComeBackInAWeek) {
    model().player_info.day_number = 12;
    const auto& db = ManagerAccess::game_database(gm());
    std::set<int> platforms, genres, addons, themes;
    // Enough draws for every allowed platform and theme to turn up, which the set sizes below rely
    // on.
    for (int run = 0; run < 400; ++run) {
        ForgetSave();
        gm().UpdateTrands();
        const auto& t = model().trands.current;
        platforms.insert(t.popular_platform);
        genres.insert(t.popular_genre);
        addons.insert(t.popular_addon);
        themes.insert(t.popular_theme);
    }
    // Drawn on day 12 and due on day 18, the seventh day when both are counted.
    EXPECT_EQ(model().trands.current.update_day, 18);
    // With n platforms, n - 1 distinct values from 0 to n - 2 mean that every entry but the last
    // was drawn. Genres and add-ons are checked only for their highest value.
    EXPECT_EQ(platforms.size(), db.Platforms.size() - 1);
    EXPECT_EQ(*platforms.rbegin(), static_cast<int>(db.Platforms.size()) - 2);
    EXPECT_EQ(*genres.rbegin(), static_cast<int>(db.Genres.size()) - 2);
    EXPECT_EQ(*addons.rbegin(), static_cast<int>(db.Other.size()) - 2);
    EXPECT_EQ(themes.size(), db.Themes.size() - 1);
    EXPECT_EQ(*themes.rbegin(), static_cast<int>(db.Themes.size()) - 2);
    EXPECT_EQ(*platforms.begin(), 0);
    const TrandInfo last = model().trands.current;
    const TrandInfo saved = Saved().trands.current;
    EXPECT_EQ(saved.update_day, 18);
    EXPECT_EQ(saved.popular_platform, last.popular_platform);
    EXPECT_EQ(saved.popular_theme, last.popular_theme);
}

TEST_F(SalesTest, APerfectMatchScoresEightyToEightyNineAndGetsManyReviews) {
    std::set<int> scores;
    for (int run = 0; run < 60; ++run) {
        model().player_info.day_number = 11;
        // Released afresh in each run, because a reviewed project would not be scored again.
        Release(10, 1, 1, 2, 1, 1);
        // A new recorder for each run, so the count below covers one review only.
        EventRecorder events(gm());
        gm().UpdateProjectRevenue();
        const ProjectInfo& p = model().project;
        EXPECT_EQ(p.steps_to_review, -1);
        EXPECT_GE(p.project_score, 80);
        EXPECT_LE(p.project_score, 89);
        scores.insert(p.project_score);
        EXPECT_GE(p.project_reviews, 15);
        EXPECT_LE(p.project_reviews, 24);
        EXPECT_EQ(events.count("OnReviewsCompleted"), 1);
    }
    // Ten distinct values within 80 to 89 mean that each score in the band came up.
    EXPECT_EQ(scores.size(), 10u);  // only the luck varies
}

TEST_F(SalesTest, AProjectMatchingNothingStaysInTheLowBand) {
    // Platform, genre, add-on and theme off the trend; theme 0's ideals are not ours either.
    ManagerAccess::game_database(gm()).Themes.at(0) = ThemeDetail{true, true, 1, 1, 1, 1};
    // The best score is tracked to show that the low band reaches at least 30, so the upper limit
    // of 47 is not met merely by scores near zero.
    int best = 0;
    for (int run = 0; run < 100; ++run) {
        model().player_info.day_number = 11;
        Release(10, 0, 0, 0, 0, 0);
        gm().UpdateProjectRevenue();
        const ProjectInfo& p = model().project;
        EXPECT_LE(p.project_score, 47);
        best = std::max(best, p.project_score);
        EXPECT_GE(p.project_reviews, 1);
        EXPECT_LE(p.project_reviews, 4);
    }
    EXPECT_GE(best, 30);
}

TEST_F(SalesTest, TheReviewComesOnceOnly) {
    model().player_info.day_number = 11;
    Release(10, 1, 1, 2, 1, 1);
    gm().UpdateProjectRevenue();
    const int score = model().project.project_score;
    const int reviews = model().project.project_reviews;
    EventRecorder events(gm());
    // The next day's update finds steps_to_review at -1, so the score and reviews stay as they
    // were and no event is raised.
    model().player_info.day_number = 12;
    gm().UpdateProjectRevenue();
    EXPECT_EQ(model().project.project_score, score);
    EXPECT_EQ(model().project.project_reviews, reviews);
    EXPECT_EQ(events.count("OnReviewsCompleted"), 0);
}

// The review's word on each choice is what the wizard marks: right where it matched the theme's
// ideal, and the latest word on an item replaces the older one.
TEST_F(SalesTest, TheReviewTellsWhichChoicesSuitedTheThemeAndKeepsIt) {
    model().player_info.day_number = 11;
    // Theme 2 wants item 1 everywhere: the platform and the add-on match, genre and tech not.
    Release(10, 1, 0, 2, 3, 1);
    // The flags run platform, genre, tech, add-on, the same order as categories 0 to 3 below. They
    // are read before the review has run, so the verdict does not depend on stored lessons.
    EXPECT_EQ(gm().ReviewVerdict(model().project), (std::array<bool, 4>{true, false, false, true}));
    gm().UpdateProjectRevenue();
    struct Case {
        // A lesson is 1 for a choice that suited the theme, -1 for one that did not, and 0 where
        // nothing has been learned.
        int theme, category, item, lesson;
    };
    const Case cases[] = {
        {2, 0, 1, 1}, {2, 1, 0, -1}, {2, 2, 3, -1},
        {2, 3, 1, 1}, {2, 1, 1, 0},  // the genre that would have suited was never tried
        {0, 0, 1, 0},                // another theme learned nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.item));
        EXPECT_EQ(gm().LessonOf(c.theme, c.category, c.item), c.lesson);
    }
    // The arguments are category and item: platform 1 suited theme 2. Genre 0 was tried but did
    // not suit, so the next query finds no theme.
    EXPECT_EQ(gm().ThemesSuitedBy(0, 1), std::vector<int>{2});
    EXPECT_TRUE(gm().ThemesSuitedBy(1, 0).empty());

    // A second project with the same genre and the right tech: four entries more at most.
    model().player_info.day_number = 21;
    // Only the tech differs from the first project, 1 in place of 3.
    Release(20, 1, 0, 2, 1, 1);
    gm().UpdateProjectRevenue();
    EXPECT_EQ(gm().LessonOf(2, 2, 1), 1);
    // Lessons are kept per item, so learning that tech 1 suits leaves the verdict on tech 3 in
    // place.
    EXPECT_EQ(gm().LessonOf(2, 2, 3), -1);
    // The first review stored four lessons. The second repeats platform, genre and add-on, which
    // replace their older entries, and adds tech 1: 4 + 1 = 5.
    EXPECT_EQ(model().history.lessons.size(), 5u);
    EXPECT_EQ(Saved().history.lessons.size(), 5u);
}

// Low band: the window is 3 or 4 days, drawn anew each day.
TEST_F(SalesTest, TheSalesWindowClosesTheProjectStillPayingThatDay) {
    struct Case {
        int day;
        bool always_open, always_closed;
    };
    // Released on day 10, the project is 2 days old on day 12, below either window length. On day
    // 14 it is 4 days old, which reaches even the longer one, and day 17 is well past both.
    for (const Case c : {Case{12, true, false}, Case{14, false, true}, Case{17, false, true}}) {
        for (int run = 0; run < 20; ++run) {
            OnSale(10, 30);
            model().player_info.day_number = c.day;
            model().game_state.current_fans = 1000;
            // Reset in each run, so the 250 checked below is the reward for a single closing.
            model().player_info.exp = 0;
            gm().UpdateProjectRevenue();
            if (c.always_open) {
                EXPECT_TRUE(model().project.is_released) << c.day;
            }
            if (c.always_closed) {
                EXPECT_FALSE(model().project.is_released) << c.day;
                EXPECT_EQ(model().player_info.exp, 250);
            }
        }
    }
    // Day 13: open when the day draws 4, closed when it draws 3; both happen.
    std::set<bool> outcomes;
    // A fresh project in each run, because one that has closed would no longer be on sale for the
    // next draw.
    for (int run = 0; run < 40; ++run) {
        OnSale(10, 30);
        model().player_info.day_number = 13;
        gm().UpdateProjectRevenue();
        outcomes.insert(model().project.is_released);
    }
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(SalesTest, OnTheClosingDayOnlyFansBuy) {
    // A single draw may round to zero installs, so a sale is required only once across all runs.
    bool some_sold = false;
    for (int run = 0; run < 30; ++run) {
        OnSale(10, 30);
        // Ten days after release is beyond the low band's window, so this one update both makes
        // the fans' last sales and closes the project.
        model().player_info.day_number = 20;
        model().game_state.current_fans = 1000;
        model().player_info.money = 0;
        gm().UpdateProjectRevenue();
        const ProjectInfo& p = model().project;
        EXPECT_LE(p.project_installs, 50);  // round(U(0, 1000 × 0.05)), no organic sales
        // The low band pays 1 to 2 per install, and the same amount reaches the player's money,
        // which started at 0.
        EXPECT_GE(p.project_revenue, p.project_installs);
        EXPECT_LE(p.project_revenue, 2 * p.project_installs);
        EXPECT_EQ(model().player_info.money, p.project_revenue);
        some_sold = some_sold || p.project_installs > 0;
        EXPECT_FALSE(p.is_released);
    }
    EXPECT_TRUE(some_sold);
}

TEST_F(SalesTest, FansStopBuyingOnceInstallsReachTheirNumber) {
    OnSale(10, 30);
    model().player_info.day_number = 20;  // window over: no organic sales either
    model().game_state.current_fans = 1000;
    // Installs already equal the number of fans, so nobody is left to buy and both figures must
    // stay put.
    model().project.project_installs = 1000;
    gm().UpdateProjectRevenue();
    EXPECT_EQ(model().project.project_installs, 1000);
    EXPECT_EQ(model().project.project_revenue, 0);
}

// The first sales day of each band: ratio (c − 1) / c of the band's organic range, and the
// revenue per install of the band.
TEST_F(SalesTest, SalesFollowTheBand) {
    // The limits come from the band's range times (c - 1) / c, using the smallest c for the
    // minimum and the largest for the maximum, as the ratio grows with c. For score 75 that is
    // 15000 × 7/8 = 13125 up to 25000 × 8/9, about 22222.
    struct Case {
        int score;
        double min_installs, max_installs, min_per_install, max_per_install;
    };
    // 95 cannot come out of a review; a score set by hand sells in the top band.
    for (const Case c :
         {Case{95, 25000 * 9 / 10.0, 100000 * 10 / 11.0, 8, 10},
          Case{75, 15000 * 7 / 8.0, 25000 * 8 / 9.0, 5, 8},
          Case{55, 1000 * 4 / 5.0, 15000 * 6 / 7.0, 2, 5}, Case{20, 0, 1000 * 3 / 4.0, 1, 2}}) {
        for (int run = 0; run < 25; ++run) {
            OnSale(10, c.score);
            // One day after release, the age for which the (c - 1) / c ratio holds.
            model().player_info.day_number = 11;
            model().player_info.money = 0;
            gm().UpdateProjectRevenue();
            const ProjectInfo& p = model().project;
            // Floor and ceil leave room for the rounding of installs and revenue to whole numbers.
            EXPECT_GE(p.project_installs, std::floor(c.min_installs)) << c.score;
            EXPECT_LE(p.project_installs, std::ceil(c.max_installs)) << c.score;
            EXPECT_GE(p.project_revenue, std::floor(c.min_per_install * p.project_installs));
            EXPECT_LE(p.project_revenue, std::ceil(c.max_per_install * p.project_installs));
            EXPECT_EQ(model().player_info.money, p.project_revenue);
            EXPECT_TRUE(p.is_released);
        }
    }
}

// The organic installs grow with the studio: 1 + reach × level × heads, the fans' sales do not.
TEST_F(SalesTest, AStudioReachesFurtherWithItsLevelAndTeam) {
    ManagerAccess::game_shop(gm()).ProjectSales.reach_per_level_head = 0.01;
    // Without fans, all installs are organic and the reach factor can be read straight from them.
    model().game_state.current_fans = 0;
    struct Case {
        int employees;
        double reach;  // level 40
    };
    // The player counts as a head: 1 + 0.01 × 40 × 1 = 1.4 when alone, and 1 + 0.01 × 40 × 3 = 2.2
    // with two employees.
    for (const Case c : {Case{0, 1.4}, Case{2, 2.2}}) {
        SCOPED_TRACE(c.employees);
        // Sets the flag both ways on all three places, so the team matches the case whatever was
        // there before.
        for (int i = 0; i < 3; ++i)
            model().team.members[static_cast<std::size_t>(i)].has_employer = i < c.employees;
        for (int run = 0; run < 25; ++run) {
            OnSale(10, 75);
            model().player_info.day_number = 11;
            gm().UpdateProjectRevenue();
            const double installs = model().project.project_installs;
            // The score 75 limits from the band test, scaled by the reach: 18375 to about 31111
            // alone.
            EXPECT_GE(installs, std::floor(15000 * 7 / 8.0 * c.reach));
            EXPECT_LE(installs, std::ceil(25000 * 8 / 9.0 * c.reach));
        }
    }
}

TEST_F(SalesTest, TheCatDoublesWhatThePlayerGetsNotWhatTheProjectRecords) {
    model().game_state.has_kitty = true;
    OnSale(10, 75);
    model().player_info.day_number = 11;
    model().player_info.money = 0;
    ForgetSave();
    gm().UpdateProjectRevenue();
    EXPECT_GT(model().project.project_revenue, 0);
    // Money began at 0, so it holds just this day's income: twice the recorded revenue.
    EXPECT_EQ(model().player_info.money, 2 * model().project.project_revenue);
    const double revenue = model().project.project_revenue;
    // The save, too, must hold the undoubled figure.
    EXPECT_EQ(Saved().project.project_revenue, revenue);
}

TEST_F(SalesTest, FansDriftByTheProjectOnSale) {
    struct Case {
        bool on_sale;
        int score;
        double lo, hi;
    };
    for (const Case c : {Case{false, 0, -2, 20}, Case{true, 95, 50, 100}, Case{true, 80, 30, 50},
                         Case{true, 60, -5, 30}, Case{true, 10, -10, 5}}) {
        for (int run = 0; run < 30; ++run) {
            OnSale(10, c.score);
            // OnSale marks the project as released; the first case undoes that to get the drift
            // with nothing on sale.
            model().project.is_released = c.on_sale;
            // Large enough that a loss of up to 10 stays clear of zero, where a weak project's
            // floor would hide it.
            model().game_state.current_fans = 1000;
            gm().UpdateFans();
            const double change = model().game_state.current_fans - 1000;
            EXPECT_GE(change, c.lo) << c.score;
            EXPECT_LE(change, c.hi) << c.score;
        }
    }
}

TEST_F(SalesTest, OnlyAWeakProjectOnSaleKeepsFansFromFallingBelowNothing) {
    // Starting from 0 fans, any loss shows at once as a negative count. Only the weak project's
    // branch stops at zero; with a score of 60 or nothing on sale, the count may drop below it.
    bool weak_went_negative = false, mid_went_negative = false, none_went_negative = false;
    for (int run = 0; run < 200; ++run) {
        OnSale(10, 10);
        model().game_state.current_fans = 0;
        gm().UpdateFans();
        weak_went_negative = weak_went_negative || model().game_state.current_fans < 0;

        OnSale(10, 60);
        model().game_state.current_fans = 0;
        gm().UpdateFans();
        mid_went_negative = mid_went_negative || model().game_state.current_fans < 0;

        // Reuses the project just set up and only takes it off sale.
        model().project.is_released = false;
        model().game_state.current_fans = 0;
        gm().UpdateFans();
        none_went_negative = none_went_negative || model().game_state.current_fans < 0;
    }
    EXPECT_FALSE(weak_went_negative);
    EXPECT_TRUE(mid_went_negative);
    EXPECT_TRUE(none_went_negative);
}

TEST_F(SalesTest, CampaignsChargeTheirTierAndAddTheirDraw) {
    struct Case {
        bool fans;
        int tier;
        double cost, min, max;
    };
    // Tiers run from 0 to 2. Tier 3 and tier -1 are out of range: they cost nothing and add
    // nothing, yet the call still grants its 50 experience.
    for (const Case c : {Case{false, 0, 30000, 5000, 9999}, Case{false, 1, 250000, 50000, 99999},
                         Case{false, 2, 4200000, 1000000, 4999999}, Case{false, 3, 0, 0, 0},
                         Case{true, 0, 10000, 500, 999}, Case{true, 1, 90000, 5000, 9999},
                         Case{true, 2, 750000, 50000, 99999}, Case{true, -1, 0, 0, 0}}) {
        OnSale(10, 60);
        model().project.project_price = 1000;
        model().project.project_installs = 100;
        model().game_state.current_fans = 10;
        // Covers the dearest tier, 4200000, so no case runs short of money.
        model().player_info.money = 5000000;
        model().player_info.exp = 0;
        // Called anew in each run, as one project campaign is expected to count exactly once.
        CountQuest("ads_launched");

        const double added = c.fans ? gm().PromoteFans(c.tier) : gm().PromoteProject(c.tier);

        EXPECT_GE(added, c.min) << c.fans << " tier " << c.tier;
        EXPECT_LE(added, c.max) << c.fans << " tier " << c.tier;
        EXPECT_EQ(model().player_info.money, 5000000 - c.cost);
        EXPECT_EQ(model().player_info.exp, 50);
        // The cost of either kind of campaign is added to the price of the project on sale: tier 0
        // advertising takes it from 1000 to 31000.
        EXPECT_EQ(model().project.project_price, 1000 + c.cost);
        // Each campaign moves only its own figure, installs or fans, and leaves the other alone.
        EXPECT_EQ(model().project.project_installs, 100 + (c.fans ? 0 : added));
        EXPECT_EQ(model().game_state.current_fans, 10 + (c.fans ? added : 0));
        // Fan campaigns do not count towards the quest, while project campaigns do, even with an
        // out-of-range tier.
        EXPECT_EQ(QuestCount(), c.fans ? 0 : 1);
    }
}

TEST_F(SalesTest, AdvertisingWithoutAProjectOnSaleStillAddsInstallsButNotToThePrice) {
    model().project.is_released = false;
    model().project.project_price = 1000;
    model().project.project_installs = 0;
    ForgetSave();
    const double added = gm().PromoteProject(0);
    EXPECT_EQ(model().project.project_installs, added);
    // Campaign costs go into the price only while the project is released, and the fan campaign
    // below follows the same rule.
    EXPECT_EQ(model().project.project_price, 1000);
    gm().PromoteFans(0);
    EXPECT_EQ(model().project.project_price, 1000);
    // The fan campaign adds no installs, so the saved figure is still the first campaign's draw.
    EXPECT_EQ(Saved().project.project_installs, added);
}

}  // namespace
}  // namespace quill::testing
