// What the player's spending, levels and quests report to analytics.
#include <string>
#include <vector>

#include "player_fixture.h"

namespace quill::testing {
namespace {

using PlayerAnalyticsTest = PlayerFixture;

// The balance stops at 0, but the event carries the amount asked for: 300 - 700 leaves 0 and
// reports 700, and the next spend of 1500 from an empty purse reports 1500.
TEST_F(PlayerAnalyticsTest, SpendingMoneyIsReportedInFullEvenBelowTheBalance) {
    model().player_info.money = 300;
    gm().AddMoney(-700, false);
    EXPECT_EQ(gm().GetMoney(), 0);
    gm().AddMoney(-1500, false);
    gm().AddMoney(250, false);  // gains are not spending
    const auto spent = AnalyticsEvents("fb_mobile_spent_credits");
    ASSERT_EQ(spent.size(), 2u);
    EXPECT_EQ(Param(spent[0], "fb_content"), "Spend in-game Money currency (-700$)");
    EXPECT_EQ(Param(spent[0], "fb_content_id"), "currency_1");
    EXPECT_EQ(Param(spent[0], "fb_content_type"), "dollars");
    EXPECT_EQ(spent[0].value, 700.0);
    EXPECT_EQ(Param(spent[1], "fb_content"), "Spend in-game Money currency (-1,500$)");
    EXPECT_EQ(spent[1].value, 1500.0);
}

// 1234.3 has no exact float form, so a value that passes through float differs from the double
// literal. The text drops the fraction and shows 1,234.
TEST_F(PlayerAnalyticsTest, AMoneySpendIsValuedInSinglePrecision) {
    model().player_info.money = 5000;
    gm().AddMoney(-1234.3, false);
    const auto spent = AnalyticsEvents("fb_mobile_spent_credits");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(Param(spent[0], "fb_content"), "Spend in-game Money currency (-1,234$)");
    // The value is dereferenced below, so an empty one must end the test here.
    ASSERT_TRUE(spent[0].value);
    EXPECT_EQ(*spent[0].value, static_cast<double>(1234.3f));
    EXPECT_NE(*spent[0].value, 1234.3);
}

// Rockets follow the money rule: 25 spent from a balance of 10 is reported as 25, and the gain of
// 5 adds no event.
TEST_F(PlayerAnalyticsTest, SpendingRocketsIsReportedWithItsOwnIds) {
    model().player_info.diamonds = 10;
    gm().AddDiamonds(-25, false);
    gm().AddDiamonds(5, false);
    const auto spent = AnalyticsEvents("fb_mobile_spent_credits");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(Param(spent[0], "fb_content"), "Spend in-game Rockets currency (-25)");
    EXPECT_EQ(Param(spent[0], "fb_content_id"), "currency_0");
    EXPECT_EQ(Param(spent[0], "fb_content_type"), "rockets");
    EXPECT_EQ(spent[0].value, 25.0);
}

// At level 4 the step to level 5 comes at 800 experience: 799 reports nothing and one more point
// sends the event.
TEST_F(PlayerAnalyticsTest, ALevelUpReportsTheNewLevel) {
    model().player_info.level = 4;
    model().player_info.exp = 0;
    gm().AddExp(799, false);
    EXPECT_TRUE(AnalyticsEvents("fb_mobile_level_achieved").empty());
    gm().AddExp(1, false);
    const auto levels = AnalyticsEvents("fb_mobile_level_achieved");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(Param(levels[0], "fb_level"), "5");
}

// The quest completed is the middle one of three, so reporting the quest entered next would give 2
// and fail. The counter is still 0, which shows that completion does not check the goal.
TEST_F(PlayerAnalyticsTest, ACompletedQuestReportsItsOwnIndex) {
    UseQuests({Quest("day_ended", 1), Quest("day_ended", 1), Quest("day_ended", 1)}, 1);
    gm().CompleteCurrentQuest();
    const auto quests = AnalyticsEvents("completed_quest");
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(Param(quests[0], "quest"), "1");
}

}  // namespace
}  // namespace quill::testing
