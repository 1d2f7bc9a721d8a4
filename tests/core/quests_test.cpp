// The quest chain: counting toward the current quest, rewards, and the chain's two ends.
#include <string>
#include <vector>

#include "core/manager_access.h"
#include "core/operations.h"
#include "player_fixture.h"

namespace quill::testing {
namespace {

using QuestsTest = PlayerFixture;

// Quest 1 is current, so the type of quest 0 must not count even though it is in the chain.
TEST_F(QuestsTest, OnlyTheCurrentQuestsOwnTypeCounts) {
    UseQuests({Quest("day_ended", 3), Quest("contract_complete", 3)}, 1);
    gm().UpdateQuestCounter("day_ended", 1);
    gm().UpdateQuestCounter("Contract_complete", 1);  // exact names only
    EXPECT_EQ(QuestCounter(), 0);
    gm().UpdateQuestCounter("contract_complete", 2);
    EXPECT_EQ(QuestCounter(), 2);
    // 2 + 5 would make 7, but the goal is 3.
    gm().UpdateQuestCounter("contract_complete", 5);
    EXPECT_EQ(QuestCounter(), 3) << "the counter stops at the goal";
}

// An index of -1 means that no quest is current. Even the jump to the goal, asked for by the third
// argument, leaves the counter at 0.
TEST_F(QuestsTest, NothingCountsBeforeTheChainStarts) {
    UseQuests({Quest("day_ended", 3)}, -1);
    gm().UpdateQuestCounter("day_ended", 1, true, false);
    EXPECT_EQ(QuestCounter(), 0);
}

// The third argument jumps to the goal whatever the count, and the fourth writes a save. Each is
// tried without the other.
TEST_F(QuestsTest, MaxJumpsToTheGoalAndSaveSaves) {
    UseQuests({Quest("pc_upgraded", 7)});
    ForgetSave();
    // The count of 1 is ignored: the counter goes from 0 straight to 7, and nothing is saved.
    gm().UpdateQuestCounter("pc_upgraded", 1, true, false);
    EXPECT_EQ(QuestCounter(), 7);
    EXPECT_FALSE(Saved());
    // Put back below the goal, because a full counter could not show the next step from 2 to 3.
    model().quest_state.cuest_counter = 2;
    gm().UpdateQuestCounter("pc_upgraded", 1, false, true);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->quest_state.cuest_counter, 3);
}

// AddMoney itself counts income toward a money_earn quest, so no direct call to UpdateQuestCounter
// is needed. Of the 40000, the counter keeps 5000.
TEST_F(QuestsTest, OneBigIncomeFillsAMoneyQuestAndStopsAtItsGoal) {
    UseQuests({Quest("money_earn", 5000)});
    gm().AddMoney(40000, false);
    EXPECT_EQ(QuestCounter(), 5000);
}

// The order matters: the reward is paid, the next quest is entered, and then the completion is
// counted, so a quests_complete quest starts at 1. The save must hold the result of all three.
TEST_F(QuestsTest, CompletingPaysTheRewardAndEntersTheNextQuest) {
    UseQuests({Quest("day_ended", 1, 0, 1000, 5), Quest("quests_complete", 2)});
    model().game_state.has_kitty = true;  // the reward goes through the usual bonuses
    model().player_info.money = 0;
    model().player_info.diamonds = 0;
    model().quest_state.cuest_counter = 1;
    ForgetSave();
    gm().CompleteCurrentQuest();
    // The cat doubles the 1000 money but leaves the 5 rockets as they are.
    EXPECT_EQ(model().player_info.money, 2000);
    EXPECT_EQ(model().player_info.diamonds, 5);
    EXPECT_EQ(model().quest_state.current_quest, 1);
    EXPECT_EQ(QuestCounter(), 1) << "the completion counts for the quest just entered";
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->quest_state.current_quest, 1);
    EXPECT_EQ(Saved()->quest_state.cuest_counter, 1);
    EXPECT_EQ(Saved()->player_info.money, 2000);
}

// The boombox turns 150 into 300. Doubling at both the quest and the experience step would give
// 600.
TEST_F(QuestsTest, AnExperienceRewardIsDoubledByTheBoomboxOnce) {
    UseQuests({Quest("day_ended", 1, 150), Quest("day_ended", 1)});
    model().game_state.has_boombox = true;
    // At this level 300 experience does not reach the next one, so the sum can be read directly
    // from exp.
    model().player_info.level = 5;
    model().player_info.exp = 0;
    const double money = model().player_info.money;
    const double rockets = model().player_info.diamonds;
    EventRecorder events(gm());
    gm().CompleteCurrentQuest();
    EXPECT_EQ(model().player_info.exp, 300);
    EXPECT_EQ(model().player_info.money, money);
    EXPECT_EQ(model().player_info.diamonds, rockets);
    EXPECT_EQ(events.events(), std::vector<std::string>{"OnExpChanged"})
        << "rewards of 0 are not paid at all";
}

// The 500 reward is itself income for a money_earn quest. It must be paid while the old quest is
// current and the counter cleared on moving on, or the second quest would start at 500.
TEST_F(QuestsTest, ARewardThatCountsTowardItsOwnQuestDoesNotCarryOver) {
    UseQuests({Quest("money_earn", 100, 0, 500), Quest("money_earn", 1000)});
    model().quest_state.cuest_counter = 100;
    gm().CompleteCurrentQuest();
    EXPECT_EQ(model().quest_state.current_quest, 1);
    EXPECT_EQ(QuestCounter(), 0);
}

// Completing the last quest leaves the index equal to the size of the chain, here 2. From there
// on, counting and completing must do nothing at all.
TEST_F(QuestsTest, TheEndOfTheChainIsAStateNotAFault) {
    UseQuests({Quest("day_ended", 1, 10, 10, 10), Quest("quests_complete", 1, 10, 10, 10)}, 1);
    model().quest_state.cuest_counter = 1;
    gm().CompleteCurrentQuest();  // the last quest: the chain is now over
    EXPECT_EQ(model().quest_state.current_quest, 2);
    EXPECT_EQ(QuestCounter(), 0);
    // The first index past the end, two further ones and a negative one, while the valid indexes
    // are 0 and 1.
    for (const int past : {2, 3, 1000, -5}) {
        SCOPED_TRACE(past);
        model().quest_state.current_quest = past;
        model().quest_state.cuest_counter = 0;
        const GameModel before = model();
        ForgetSave();
        EventRecorder events(gm());
        // Asks for both the jump to the goal and a save, so staying silent cannot be put down to
        // the arguments.
        gm().UpdateQuestCounter("quests_complete", 1, true, true);
        gm().CompleteCurrentQuest();
        EXPECT_EQ(model().quest_state.current_quest, past);
        EXPECT_EQ(QuestCounter(), 0);
        EXPECT_EQ(model().player_info.money, before.player_info.money);
        EXPECT_EQ(model().player_info.exp, before.player_info.exp);
        EXPECT_TRUE(events.events().empty());
        EXPECT_FALSE(Saved());
    }
}

// Plays the chain from the game's own database, not one made by UseQuests. The two extra calls
// must leave the index at the size.
TEST_F(QuestsTest, TheShippedChainCanBePlayedToItsEnd) {
    const auto size = static_cast<int>(ManagerAccess::game_database(gm()).QuestsDB.size());
    ASSERT_GT(size, 0);
    // Completion does not move an index that lies outside the chain, so the run has to begin on a
    // real quest.
    model().quest_state.current_quest = 0;
    for (int i = 0; i < size + 2; ++i) gm().CompleteCurrentQuest();
    EXPECT_EQ(model().quest_state.current_quest, size);
}

// A rule renamed or dropped from the operation table breaks the scripts that call it by name, so a
// name that changes there must change here too.
TEST_F(QuestsTest, EveryRuleOfThePlayerIsCallableFromScripts) {
    const auto& ops = GameManager::Operations();
    for (const char* name : {"GetPlayerState",
                             "AddPlayerState",
                             "GetGeneralPlayerState",
                             "GoToSleep",
                             "WakeUp",
                             "GoToChat",
                             "StopChat",
                             "GoToPlay",
                             "StopPlay",
                             "GetMoney",
                             "AddMoney",
                             "GetDiamonds",
                             "AddDiamonds",
                             "GetLevel",
                             "AddExp",
                             "GetPlayerPerk",
                             "AddPlayerPerk",
                             "GetPCState",
                             "GetPCDamageState",
                             "SetPCDamageState",
                             "BuyPCDetail",
                             "TunePC",
                             "FixPC",
                             "AddRoomObject",
                             "GetBoomBox",
                             "SetBoomBox",
                             "GetLamp",
                             "SetLampBox",
                             "UpdateQuestCounter",
                             "CompleteCurrentQuest"}) {
        EXPECT_TRUE(ops.Has(name)) << name;
    }
    // The goal is far above the 507 expected below, so the counter is not cut off.
    UseQuests({Quest("money_earn", 10000)});
    model().player_info.money = 0;
    ops.Call(gm(), "AddMoney", {500.0, false});
    EXPECT_EQ(ops.Call(gm(), "GetMoney", {}), Json(500.0));
    ops.Call(gm(), "UpdateQuestCounter", {"money_earn", 7, false, false});
    // AddMoney counted its own 500 toward the quest, and the direct call added 7.
    EXPECT_EQ(QuestCounter(), 507);
    // A state name the game does not know falls back to happy.
    EXPECT_EQ(ops.Call(gm(), "GetPlayerState", {"nothing"}), Json(model().player_info.happy));
}

}  // namespace
}  // namespace quill::testing
