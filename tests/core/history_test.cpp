// The history kept for the statistics: a record each new day, bounded, saved, and the
// projects as they close; saves from before it load with none.
#include <gtest/gtest.h>

#include "core/base64.h"
#include "core/manager_access.h"
#include "late_game.h"
#include "work_fixture.h"

namespace quill::testing {
namespace {

class HistoryTest : public WorkFixture {
  protected:
    void SetUp() override {
        WorkFixture::SetUp();
        auto& p = model().player_info;
        p.tutorial_launched = false;
        p.tutorial_step = 30;
        p.day_number = 4;
        model().trands.current.update_day = 1000;
        model().game_state.has_kitty = false;
        ManagerAccess::states_update_timer(gm()) = 1000;  // only the day clock acts
    }
    void EndDay() {
        model().player_info.time = 240;
        ManagerAccess::_UpdateGameTime(gm(), 0.01f);
    }
};

TEST_F(HistoryTest, EachNewDayIsRecordedOnceAfterItsIncomeAndSaved) {
    model().business.has_bar = true;
    model().player_info.money = 1000;
    model().player_info.level = 7;
    model().game_state.current_fans = 321;
    model().stats.money_earn = 5000;
    EndDay();
    ASSERT_EQ(model().history.days.size(), 1u);
    const DayRecord& r = model().history.days[0];
    EXPECT_EQ(r.day, 5);
    EXPECT_EQ(r.money, 1800);  // the bar's 800 of the new day included
    EXPECT_EQ(r.earned, 5800);
    EXPECT_EQ(r.fans, 321);
    EXPECT_EQ(r.level, 7);
    ASSERT_EQ(Saved().history.days.size(), 1u);
    EXPECT_EQ(Saved().history.days[0].money, 1800);

    EndDay();
    ASSERT_EQ(model().history.days.size(), 2u);
    EXPECT_EQ(model().history.days[1].day, 6);
    // A day number replayed (an older save restored) replaces the records from it on.
    model().player_info.day_number = 4;
    EndDay();
    ASSERT_EQ(model().history.days.size(), 1u);
    EXPECT_EQ(model().history.days[0].day, 5);
}

// A record a day as a long game makes them: the charts' last 90 days (and the day their income
// is counted from) stay daily and as recorded, older records thin with age, and a save of ten
// thousand days stays under 48 kB.
TEST_F(HistoryTest, ThinningKeepsTheLast90DaysAndATenThousandDaySaveSmall) {
    MakeLateGame(gm());
    auto record_of = [](int d) {
        // Late-game figures, as long as their texts get.
        return DayRecord{d, 1.2345678901234567e15 + d, 3.8600493619698286e7 + d,
                         1.5900308215213e15 + d, 999};
    };
    auto& days = model().history.days;
    days.clear();
    for (int d = 1; d <= 10000; ++d) {
        days.push_back(record_of(d));
        GameManager::ThinDayRecords(days);
    }
    ASSERT_GE(days.size(), 91u);
    for (std::size_t i = 0; i < 91; ++i) {
        const DayRecord& r = days[days.size() - 91 + i];
        EXPECT_EQ(r.day, 9910 + static_cast<int>(i));
        EXPECT_EQ(r.money, record_of(r.day).money);
    }
    // Older records are never denser than newer ones.
    int previous_gap = 1 << 30;
    for (std::size_t i = 1; i < days.size(); ++i) {
        const int gap = days[i].day - days[i - 1].day;
        ASSERT_GT(gap, 0);
        EXPECT_LE(gap, previous_gap) << "at day " << days[i].day;
        previous_gap = gap;
    }
    EXPECT_LE(days.front().day, 896);  // the whole game stays on the chart
    EXPECT_LE(days.size(), 160u);

    auto& projects = model().history.projects;
    for (int i = 0; i < 300; ++i) {
        ProjectInfo& p = model().project;
        p.is_released = true;
        p.project_name = "Project " + std::to_string(i + 1);
        p.project_score = 40 + i % 50;
        p.project_installs = 250667158.0 + i;
        p.project_revenue = 2964835.0 + i;
        gm().CloseProject();
    }
    gm().SaveGame();
    const auto size = engine::ReadWholeFile(GameManager::GameDataPath()).value_or("").size();
    EXPECT_LE(size, 48000u);
    EXPECT_EQ(projects.back().name, "Project 300");
}

TEST_F(HistoryTest, AClosingProjectIsRecordedWithItsFiguresAndAClosedOneIsNot) {
    ProjectInfo& p = model().project;
    p.is_released = true;
    p.project_name = "Ёлка";
    p.project_type = 1;
    p.project_logo = 3;
    p.project_score = 74;
    p.project_reviews = 18;
    p.project_installs = 123456;
    p.project_revenue = 987654;
    model().game_state.latest_project_release_day = 2;
    gm().CloseProject();
    ASSERT_EQ(model().history.projects.size(), 1u);
    const ReleasedProject& r = model().history.projects[0];
    EXPECT_EQ(r.name, "Ёлка");
    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(r.logo, 3);
    EXPECT_EQ(r.score, 74);
    EXPECT_EQ(r.reviews, 18);
    EXPECT_EQ(r.installs, 123456);
    EXPECT_EQ(r.revenue, 987654);
    EXPECT_EQ(r.release_day, 2);
    EXPECT_EQ(r.close_day, 4);
    EXPECT_EQ(Saved().history.projects.size(), 1u);

    gm().CloseProject();  // nothing on sale any more
    EXPECT_EQ(model().history.projects.size(), 1u);

    // The table keeps the newest 12, and the best ever before them.
    auto& kept = model().history.projects;
    kept.assign(12, ReleasedProject{});
    for (int i = 0; i < 12; ++i) kept[static_cast<std::size_t>(i)].score = 50 + i;
    kept[1].score = 99;
    for (int score : {30, 31, 32}) {
        p.is_released = true;
        p.project_score = score;
        gm().CloseProject();
    }
    ASSERT_EQ(kept.size(), 13u);
    EXPECT_EQ(kept.front().score, 99);
    EXPECT_EQ(kept[1].score, 53);
    EXPECT_EQ(kept.back().score, 32);
    // Once a newer one is better, the old best goes as the oldest does.
    p.is_released = true;
    p.project_score = 100;
    gm().CloseProject();
    ASSERT_EQ(kept.size(), 12u);
    EXPECT_EQ(kept.front().score, 54);
}

TEST_F(HistoryTest, ASaveFromBeforeTheHistoryLoadsWithNoneAndRecordsFromThen) {
    Json old = ToJson(model());
    old.erase("history");
    old["player_info"]["money"] = 4321;
    ASSERT_TRUE(gm().SaveConfigs(GameManager::GameDataPath(), old.dump(), true));
    Restart();
    EXPECT_EQ(model().player_info.money, 4321);
    EXPECT_TRUE(model().history.days.empty());
    EXPECT_TRUE(model().history.projects.empty());
    model().player_info.tutorial_launched = false;
    model().trands.current.update_day = 1000;
    ManagerAccess::states_update_timer(gm()) = 1000;
    EndDay();
    EXPECT_EQ(model().history.days.size(), 1u);
}

}  // namespace
}  // namespace quill::testing
