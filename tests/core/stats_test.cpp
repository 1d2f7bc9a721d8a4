// Statistics and achievements: counters, leaderboard scores, incremental and one-time guards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fixture.h"
#include "core/manager_access.h"
#include "services/fake_services.h"

namespace quill {
namespace {

using testing::GameFixture;

// Feeds counter changes and unlock requests to a GameManager and compares what reaches a fake game
// service, the analytics log and the stored guards. A change travels in two stages:
// SetPlayerGlobalStats updates the counter and sends its reports at once, while the guard and the
// analytics text follow when the fake answers. Tests therefore check calls() first, then answer
// the waiting reports, then check Guard and Unlocked. The last test gives its manager no services
// at all.
class StatsTest : public GameFixture {
  protected:
    GameManagerSetup MakeSetup() override {
        services::ServiceConfig config;
        for (const auto key : services::kAchievementKeys) {
            // Each id is its key behind a short prefix, so a logged call shows which key was
            // looked up and from which of the two tables.
            config.achievement_ids[std::string(key)] = "ach:" + std::string(key);
        }
        for (const auto key : services::kLeaderboardKeys) {
            config.leaderboard_ids[std::string(key)] = "lb:" + std::string(key);
        }
        fakes_ = services::MakeFakeServices(config);
        auto s = GameFixture::MakeSetup();
        s.services = &fakes_.services;
        return s;
    }
    void SetUp() override {
        GameFixture::SetUp();
        // Drops whatever was logged while the base fixture started, because the tests compare
        // whole call lists.
        calls().clear();
        fakes_.analytics->events.clear();
    }

    std::vector<std::string>& calls() { return fakes_.game_services->calls; }
    // CompleteReport returns false once no report is waiting, which ends the loop. Its argument is
    // the outcome handed to the manager, not related to what it returns.
    void AnswerAll() {
        while (fakes_.game_services->CompleteReport(true)) {
        }
    }
    // The descriptions of the achievement events sent to analytics, in order.
    std::vector<std::string> Unlocked() const {
        std::vector<std::string> out;
        for (const auto& e : fakes_.analytics->events) {
            if (e.name != "fb_mobile_achievement_unlocked") continue;
            out.push_back(services::ParamText(e.parameters.at("fb_description")));
        }
        return out;
    }
    // The default of -1 tells a guard that was never written from stored progress.
    int Guard(const std::string& key) { return engine::Preferences::GetInt("A_ach:" + key, -1); }

    services::FakeServices fakes_;
};

TEST_F(StatsTest, LevelStatisticStartsAtTwo) {
    // The counter stands at 1 before this call, so one step makes it 2. The leaderboard gets the
    // new total, the achievement only the step of 1.
    gm().SetPlayerGlobalStats("level_up", 1);
    EXPECT_EQ(model().stats.level_up, 2);
    gm().SetPlayerGlobalStats("level_up", 1);
    EXPECT_EQ(model().stats.level_up, 3);
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "ReportScore lb:leaderboard_smartest 2",
                           "IncrementAchievement ach:achievement_not_a_baby 1",
                           "ReportScore lb:leaderboard_smartest 3",
                           "IncrementAchievement ach:achievement_not_a_baby 1",
                       }));
}

TEST_F(StatsTest, MoneyAchievementWaitsForMoreThanFiftyThousand) {
    // The condition is strict: exactly 50000 sends only the score, and one more brings 50001 and
    // the achievement.
    gm().SetPlayerGlobalStats("money_earn", 50000);
    EXPECT_EQ(calls(), (std::vector<std::string>{"ReportScore lb:leaderboard_rich 50000"}));
    gm().SetPlayerGlobalStats("money_earn", 1);
    EXPECT_EQ(calls().back(), "ReportProgress ach:achievement_money_time 100");
    AnswerAll();
    EXPECT_EQ(Guard("achievement_money_time"), 1);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"50000$ earned achievement"}));

    // Unlocked once: later earnings only move the leaderboard.
    calls().clear();
    // 50001 + 700.9 is 50701.9, reported as 50701: the fraction is cut off, not rounded.
    gm().SetPlayerGlobalStats("money_earn", 700.9);
    EXPECT_EQ(calls(), (std::vector<std::string>{"ReportScore lb:leaderboard_rich 50701"}));
}

TEST_F(StatsTest, IncrementalGuardNeverPassesTheGoalNorReportsAfterIt) {
    // "events_completed" counts five steps.
    gm().SetPlayerGlobalStats("events_completed", 3);
    EXPECT_EQ(calls().back(), "IncrementAchievement ach:achievement_events 3");
    AnswerAll();
    EXPECT_EQ(Guard("achievement_events"), 3);

    // Three of the five steps are stored, so a change of 4 is cut to the 2 that remain.
    gm().SetPlayerGlobalStats("events_completed", 4);
    EXPECT_EQ(calls().back(), "IncrementAchievement ach:achievement_events 2");
    AnswerAll();
    EXPECT_EQ(Guard("achievement_events"), 5);

    calls().clear();
    // The guard stops reports at 5, but the counter has no such cap: 3 + 4 + 1 gives 8.
    gm().SetPlayerGlobalStats("events_completed", 1);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(model().stats.events_completed, 8);
    // Each answered report sends the text, even the first, which brought the guard only to 3.
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"5 events complete achievement",
                                                    "5 events complete achievement"}));
}

TEST_F(StatsTest, ReportsStillInFlightCountTowardTheGoal) {
    gm().SetPlayerGlobalStats("pc_tuned", 15);
    // No answer has arrived, so no guard is stored yet. The 15 in flight must still count against
    // the goal of 20: this call sends 5 and the next nothing. Going by the stored guard alone
    // would send 15 each time.
    gm().SetPlayerGlobalStats("pc_tuned", 15);
    gm().SetPlayerGlobalStats("pc_tuned", 15);
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "IncrementAchievement ach:achievement_tune_your_pc 15",
                           "IncrementAchievement ach:achievement_tune_your_pc 5",
                       }));
    AnswerAll();
    EXPECT_EQ(Guard("achievement_tune_your_pc"), 20);
}

TEST_F(StatsTest, AFailedReportStillStoresItsGuard) {
    gm().SetPlayerGlobalStats("team_hired", 1);
    // A failure is handled like a success here: the guard is written and the text sent, so the
    // next hire reports nothing.
    ASSERT_TRUE(fakes_.game_services->CompleteReport(false));
    EXPECT_EQ(Guard("achievement_great_team"), 1);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"New team member achievement"}));
    calls().clear();
    gm().SetPlayerGlobalStats("team_hired", 1);
    EXPECT_TRUE(calls().empty());
}

TEST_F(StatsTest, EachStatisticFeedsItsOwnRow) {
    struct Case {
        const char* state;
        std::vector<std::string> reports;
        const char* text;
    };
    // One-time rows report 100 on the first step, incremental rows pass on the step of 1, and the
    // last three only count. project_complete has a leaderboard but no achievement call, yet still
    // sends a text.
    const std::vector<Case> cases = {
        {"contract_complete",
         {"IncrementAchievement ach:achievement_freelancer 1"},
         "200 contracts achievement"},
        {"research_complete",
         {"IncrementAchievement ach:achievement_researcher 1"},
         "20 research achievement"},
        {"project_complete",
         {"ReportScore lb:leaderboard_productivity 1"},
         "Project Complete Achievement"},
        {"day_ended",
         {"ReportScore lb:leaderboard_days 1",
          "IncrementAchievement ach:achievement_a_long_life 1"},
         "50 days achievement"},
        {"eat_purchased",
         {"IncrementAchievement ach:achievement_big_eater 1"},
         "200 pts. food achievement"},
        {"quests_complete",
         {"IncrementAchievement ach:achievement_quest_maker 1"},
         "50 quests achievement"},
        {"bonuses_used",
         {"ReportProgress ach:achievement_bonus_time 100"},
         "Bonus Usage achievement"},
        {"rpoints_taked",
         {"ReportProgress ach:achievement_idea 100"},
         "Research points achievement"},
        {"energizers_used",
         {"ReportProgress ach:achievement_energizer 100"},
         "Energizer Used achievement"},
        {"fights_complete",
         {"ReportProgress ach:achievement_spambusinessman 100"},
         "Fight achievement"},
        {"ads_launched",
         {"IncrementAchievement ach:achievement_marketolog 1"},
         "15 ad campaings achievement"},
        {"education_complete", {}, nullptr},
        {"viruses_killed", {}, nullptr},
        {"wait_new_quests", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The rows share one manager, so the logs are emptied for each. No statistic appears
        // twice, so no row meets a guard left by its own earlier report.
        calls().clear();
        fakes_.analytics->events.clear();
        gm().SetPlayerGlobalStats(c.state, 1);
        EXPECT_EQ(calls(), c.reports);
        AnswerAll();
        if (c.text) {
            // A leaderboard-and-achievement row sends its text once, for the achievement.
            EXPECT_EQ(Unlocked(), (std::vector<std::string>{c.text}));
        } else {
            EXPECT_TRUE(Unlocked().empty());
        }
    }
    EXPECT_EQ(model().stats.viruses_killed, 1);
    EXPECT_EQ(model().stats.education_complete, 1);
}

TEST_F(StatsTest, AnUnknownStatisticChangesNothing) {
    const std::string before = ToJsonText(model().stats);
    // Names are matched with their case: contract_complete is known, this spelling is not.
    gm().SetPlayerGlobalStats("Contract_Complete", 5);
    gm().SetPlayerGlobalStats("", 5);
    EXPECT_EQ(ToJsonText(model().stats), before);
    EXPECT_TRUE(calls().empty());
}

TEST_F(StatsTest, UnlockOperationsReportEveryTimeWithTheirText) {
    gm().UnlockFirstRunAchievement();
    gm().UnlockGrowthAchievement();
    gm().UnlockBusinessmanAchievement();
    // The repeat must give a second report and later a second text, since no one-time guard holds
    // these operations back.
    gm().UnlockBusinessmanAchievement();
    gm().UnlockTraderAchievement();
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "ReportProgress ach:achievement_first_steps 100",
                           "ReportProgress ach:achievement_growth 100",
                           "ReportProgress ach:achievement_big_boss 100",
                           "ReportProgress ach:achievement_big_boss 100",
                           "ReportProgress ach:achievement_trader 100",
                       }));
    EXPECT_TRUE(Unlocked().empty());  // texts go out on the answers
    AnswerAll();
    EXPECT_EQ(Unlocked(),
              (std::vector<std::string>{"First run achievement", "Business growth achievement",
                                        "Businessman achievement", "Businessman achievement",
                                        "Trader achievement"}));
}

TEST_F(StatsTest, AnswersAfterTheManagerIsGoneAreDropped) {
    gm().SetPlayerGlobalStats("team_hired", 1);
    gm().UnlockTraderAchievement();
    // Two reports are still waiting when the manager is destroyed. The fake can answer them, but
    // the answers must not act for the dead object, so the guard stays at -1.
    gm_.reset();
    EXPECT_TRUE(fakes_.game_services->CompleteReport(true));
    EXPECT_TRUE(fakes_.game_services->CompleteReport(true));
    EXPECT_EQ(Guard("achievement_great_team"), -1);
}

TEST(StatsWithoutServices, CountersStillGrow) {
    // Declared before the manager, so the folder is destroyed after it.
    testing::TempFolder folder;
    engine::ResetPlatformForTests();
    engine::SetDataFolder(folder.path());
    GameManagerSetup setup;
    setup.assets = testing::AssetsFolder();
    GameManager gm(setup);
    gm.SetPlayerGlobalStats("day_ended", 1);
    // 60000 is above the 50000 threshold, so the achievement condition is met too and must pass
    // quietly without services.
    gm.SetPlayerGlobalStats("money_earn", 60000);
    gm.UnlockTraderAchievement();
    EXPECT_EQ(ManagerAccess::game_data(gm).stats.day_ended, 1);
    EXPECT_EQ(ManagerAccess::game_data(gm).stats.money_earn, 60000);
}

}  // namespace
}  // namespace quill
