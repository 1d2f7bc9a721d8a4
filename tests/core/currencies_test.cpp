// Money, rockets and experience: the cat and the boombox, the floors, one level per gain.
#include <climits>
#include <string>
#include <vector>

#include "player_fixture.h"

namespace quill::testing {
namespace {

using CurrenciesTest = PlayerFixture;

// With the flag set, a gain of 500 arrives as 1000, while a cost of 500 takes exactly 500 from
// 1000. A cost above the balance stops at zero: 300 - 700 gives 0, not -400.
TEST_F(CurrenciesTest, TheCatDoublesGainsButNeverCosts) {
    struct Case {
        bool kitty;
        double start, add, expected;
        // The quest counts what arrived after doubling, in whole units: 0.75 becomes 1.5 and
        // counts 1, and 10.9 counts 10. Costs count nothing.
        int counted;  // toward a "money_earn" quest
    };
    const std::vector<Case> cases = {
        {true, 0, 500, 1000, 1000}, {true, 1000, -500, 500, 0}, {false, 0, 500, 500, 500},
        {false, 0, 10.9, 10.9, 10}, {true, 0, 0.75, 1.5, 1},    {false, 100, 0, 100, 0},
        {false, 300, -700, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kitty " + std::to_string(c.kitty) + " add " + std::to_string(c.add));
        // Installed anew for each case, so the counter shows this case alone and not a running
        // sum.
        UseQuests({Quest("money_earn", 1000000)});
        model().game_state.has_kitty = c.kitty;
        model().player_info.money = c.start;
        // Created after the direct writes and once per case, so it holds only what AddMoney
        // raises. Even a gain of 0 must raise the event once.
        EventRecorder events(gm());
        gm().AddMoney(c.add, false);
        EXPECT_DOUBLE_EQ(gm().GetMoney(), c.expected);
        EXPECT_EQ(QuestCounter(), c.counted);
        EXPECT_EQ(events.events(), std::vector<std::string>{"OnMoneyChanged"});
    }
}

TEST_F(CurrenciesTest, RocketsFloorAtZeroAndIgnoreTheCat) {
    model().game_state.has_kitty = true;
    model().player_info.diamonds = 10;
    UseQuests({Quest("money_earn", 1000)});
    EventRecorder events(gm());
    // 10 - 25 stops at 0 and the shortfall is not remembered, so the next 40 gives 40 rather than
    // 25. With doubling it would be 80.
    gm().AddDiamonds(-25, false);
    EXPECT_EQ(gm().GetDiamonds(), 0);
    gm().AddDiamonds(40, false);
    EXPECT_EQ(gm().GetDiamonds(), 40);
    EXPECT_EQ(QuestCounter(), 0);
    EXPECT_EQ(events.events(),
              (std::vector<std::string>{"OnDiamondsChanged", "OnDiamondsChanged"}));
}

TEST_F(CurrenciesTest, MoneyAndRocketsSaveOnlyWhenAsked) {
    ForgetSave();
    gm().AddMoney(1, false);
    gm().AddDiamonds(1, false);
    EXPECT_FALSE(Saved());
    // Written straight into the model, which saves nothing by itself. Finding 42 in the file shows
    // that a save asked for by a rocket change carries the money too.
    model().player_info.money = 42;
    gm().AddDiamonds(-1, true);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->player_info.money, 42);
    // Drops the save made above, so the next one found can only come from AddMoney: 42 + 8 = 50.
    ForgetSave();
    gm().AddMoney(8, true);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->player_info.money, 50);
}

TEST_F(CurrenciesTest, TheOwnedBoomboxDoublesExperienceAndLevelsUp) {
    UseQuests({Quest("level_up", 5)});
    model().game_state.has_boombox = true;
    model().player_info.exp = 150;
    EventRecorder events(gm());
    // The gain of 50 doubles to 100, and 150 + 100 = 250 passes the 200 that level 1 needs. Level
    // 2 starts with the remaining 50, and the level event comes before the experience event.
    gm().AddExp(50, false);
    EXPECT_EQ(gm().GetLevel(), 2);
    EXPECT_EQ(model().player_info.exp, 50);
    EXPECT_EQ(QuestCounter(), 1);
    EXPECT_EQ(events.events(), (std::vector<std::string>{"OnLevelChanged", "OnExpChanged"}));
}

TEST_F(CurrenciesTest, TheBoomboxSwitchAloneDoesNotDouble) {
    model().game_state.has_boombox = false;
    // Ownership in game_state decides the doubling. This room flag is on without it, so the gain
    // stays at 50.
    model().room_state.boomBox = true;
    gm().AddExp(50, false);
    EXPECT_EQ(model().player_info.exp, 50);
}

TEST_F(CurrenciesTest, OneLevelPerGainHoweverLarge) {
    struct Step {
        double add;
        int level;
        double exp;
        bool level_event;
        // After the first step level 2 needs 400 but holds 800, so 400 is shown. The last step
        // leaves -10 stored and shows 0.
        double shown;  // toward the next level: never past what it needs, never below 0
    };
    // Thresholds 200 x level: the overflow waits for the next call, even a gain of 0.
    const std::vector<Step> steps = {
        {1000, 2, 800, true, 400},       {0, 3, 400, true, 400}, {0, 3, 400, false, 400},
        {199.5, 3, 599.5, false, 599.5}, {0.5, 4, 0, true, 0},   {-10, 4, -10, false, 0},
    };
    // The steps build on each other from here. 1000 - 200 leaves 800 at level 2, and a gain of 0
    // then spends 400 to reach level 3. That level needs 600, so the second 0 changes nothing;
    // 599.5 + 0.5 meets the threshold exactly, which is enough to level up.
    model().player_info.level = 1;
    model().player_info.exp = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.add);
        EventRecorder events(gm());
        gm().AddExp(s.add, false);
        EXPECT_EQ(model().player_info.level, s.level);
        EXPECT_DOUBLE_EQ(model().player_info.exp, s.exp);
        EXPECT_DOUBLE_EQ(gm().GetExpTowardNextLevel(), s.shown);
        EXPECT_EQ(events.count("OnLevelChanged"), s.level_event ? 1 : 0);
        // The experience event comes last in each step, whether or not a level was gained.
        EXPECT_EQ(events.events().back(), "OnExpChanged");
    }
}

TEST_F(CurrenciesTest, TheLargestLevelIsTheLast) {
    ForgetSave();
    model().player_info.level = INT_MAX;
    // One point short of the threshold, so the gain of 10 crosses it. The level must stay, since
    // INT_MAX + 1 does not fit an int, and the experience is kept whole. The factor is a double
    // because the product would overflow an int as well.
    model().player_info.exp = 200.0 * INT_MAX - 1;
    EventRecorder events(gm());
    gm().AddExp(10, true);
    EXPECT_EQ(model().player_info.level, INT_MAX);
    EXPECT_DOUBLE_EQ(model().player_info.exp, 200.0 * INT_MAX + 9);
    EXPECT_EQ(events.count("OnLevelChanged"), 0);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->player_info.level, INT_MAX);
}

TEST_F(CurrenciesTest, ExperienceSavesOnlyWhenAsked) {
    ForgetSave();
    gm().AddExp(10, false);
    EXPECT_FALSE(Saved());
    // The unsaved 10 is still in the model: 10 + 500 - 200 leaves 310 at level 2, and this save
    // writes both gains.
    gm().AddExp(500, true);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->player_info.level, 2);
    EXPECT_EQ(Saved()->player_info.exp, 310);
}

TEST_F(CurrenciesTest, TheLedgerBooksWhatTheBalanceMovedToTheInnermostFlow) {
    // Both lambdas read the ledger afresh at each call, with the flow's enum value as the index.
    auto earned = [&](MoneyFlow f) { return gm().Ledger().earned[static_cast<std::size_t>(f)]; };
    auto spent = [&](MoneyFlow f) { return gm().Ledger().spent[static_cast<std::size_t>(f)]; };
    model().game_state.has_kitty = true;
    model().player_info.money = 100;
    {
        // The scope lasts as long as this object, so it needs a name; a temporary would end at
        // once. When the inner scope closes, Quests is the current flow again.
        const GameManager::MoneyFlowScope outer(gm(), MoneyFlow::Quests);
        gm().AddMoney(50, false);  // the cat doubles it
        {
            const GameManager::MoneyFlowScope inner(gm(), MoneyFlow::Food);
            // The balance is 100 + 100 = 200 here, so 200 is booked as spent and not the 500 asked
            // for.
            gm().AddMoney(-500, false);  // only what there was goes
        }
        gm().AddMoney(10, false);
    }
    gm().AddMoney(7, false);
    // Both gains made directly under Quests, doubled: 100 + 20. The 7 added after the scopes
    // closed goes to Other as 14.
    EXPECT_DOUBLE_EQ(earned(MoneyFlow::Quests), 120);
    EXPECT_DOUBLE_EQ(spent(MoneyFlow::Food), 200);
    EXPECT_DOUBLE_EQ(earned(MoneyFlow::Other), 14);
    EXPECT_DOUBLE_EQ(spent(MoneyFlow::Quests) + earned(MoneyFlow::Food), 0);

    // A rule books its own flow.
    model().game_state.has_kitty = false;
    model().player_info.money = 0;
    const double bonus = gm().CollectBotBonus();
    EXPECT_GT(bonus, 0);
    EXPECT_DOUBLE_EQ(earned(MoneyFlow::BonusBot), bonus);
    // Still the 14 from before, so the bonus was not booked a second time under Other.
    EXPECT_DOUBLE_EQ(earned(MoneyFlow::Other), 14);
}
}  // namespace
}  // namespace quill::testing
