// The PC: parts, tuning odds and costs, breakdowns and repairs; the room objects and switches.
#include <string>
#include <vector>

#include "core/manager_access.h"
#include "core/operations.h"
#include "player_fixture.h"

namespace quill::testing {
namespace {

// Drives the PC and the room through the manager on small known part lists, so that sums, prices
// and quest counts can be worked out by hand. Parts are bought by index. Tuning draws from the
// manager's random generator, which the tests reseed to make the outcomes repeatable; a failed
// tuning lowers the level and damages the PC, and FixPC then charges by the level that is left.
// Most calls take a last argument that decides whether they save.
class PCTest : public PlayerFixture {
  protected:
    void SetUp() override {
        // Runs first because the lines below write into the manager and model that the fixture
        // provides.
        PlayerFixture::SetUp();
        // Small part lists of known values: three cases, two monitors.
        ManagerAccess::game_database(gm()).PC_Blocks = {Part(10, 1), Part(20, 2), Part(40, 4)};
        ManagerAccess::game_database(gm()).PC_Monitors = {Part(100, 300), Part(500, 700)};
        // Back to a room without parts, where an index of -1 stands for an empty slot.
        model().room_state = {};
        model().player_info.money = 1000000;
        model().player_info.exp = 0;
        model().player_info.level = 1000;  // no level-ups in the way
    }
    static PCDetail Part(int power, int graphics) {
        PCDetail d;
        d.power = power;
        d.graphics = graphics;
        return d;
    }
    RoomObjectsStates& room() { return model().room_state; }
};

TEST_F(PCTest, PartsAddUpTheirValuesAndAMissingPartCountsZero) {
    EventRecorder events(gm());
    gm().BuyPCDetail(false, 1, false);
    EXPECT_EQ(room().pc_box, 1);
    EXPECT_EQ(room().pc_monitor, -1);
    // Only the case at index 1 counts here: power 20 and graphics 2.
    EXPECT_EQ(gm().GetPCState(true), 20);
    EXPECT_EQ(gm().GetPCState(false), 2);
    gm().BuyPCDetail(true, 0, false);
    EXPECT_EQ(room().pc_monitor, 0);
    // The monitor at index 0 adds to the case: 20 + 100 = 120 power and 2 + 300 = 302 graphics.
    EXPECT_EQ(gm().GetPCState(true), 120);
    EXPECT_EQ(gm().GetPCState(false), 302);
    EXPECT_EQ(events.events(),
              (std::vector<std::string>{"OnPCDetailsChanged", "OnPCDetailsChanged"}));
}

TEST_F(PCTest, TheLastPartsJumpThePCQuestToItsGoal) {
    UseQuests({Quest("pc_upgraded", 5)});
    gm().BuyPCDetail(false, 0, false);
    EXPECT_EQ(QuestCounter(), 1);
    gm().BuyPCDetail(false, 2, false);  // the last case, the monitor still missing
    EXPECT_EQ(QuestCounter(), 2);
    gm().BuyPCDetail(true, 0, false);
    EXPECT_EQ(QuestCounter(), 3);
    // A plain count would reach 4 here. Holding the last index of both lists sets the counter to
    // the goal of 5 instead.
    gm().BuyPCDetail(true, 1, false);  // now both are the last ones
    EXPECT_EQ(QuestCounter(), 5);
}

TEST_F(PCTest, BuyingAPartSavesOnlyWhenAsked) {
    ForgetSave();
    gm().BuyPCDetail(true, 1, false);
    EXPECT_FALSE(Saved());
    gm().BuyPCDetail(false, 2, true);
    ASSERT_TRUE(Saved());
    // The monitor bought without saving is in the file too: 500 from it and 40 from the case.
    EXPECT_EQ(Saved()->room_state.pc_power, 540);
}

TEST_F(PCTest, ScriptsCannotBuyAPartTheCatalogueLacks) {
    const auto& ops = GameManager::Operations();
    // The first argument picks the list: true for monitors, with indexes 0 and 1, and false for
    // cases, with 0 to 2. So 2 and 3 are each one past the end.
    EXPECT_THROW(ops.Call(gm(), "BuyPCDetail", {true, 2, false}), OperationError);
    EXPECT_THROW(ops.Call(gm(), "BuyPCDetail", {false, 3, false}), OperationError);
    EXPECT_THROW(ops.Call(gm(), "BuyPCDetail", {false, -1, false}), OperationError);
    ops.Call(gm(), "BuyPCDetail", {false, 2, false});
    EXPECT_EQ(room().pc_box, 2);
}

TEST_F(PCTest, TuningAtLevelZeroAlwaysSucceeds) {
    UseQuests({Quest("pc_tuned", 1000)});
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        // Another seed means another draw, so forty successes in a row show that luck plays no
        // part at level 0.
        ManagerAccess::random(gm()).Seed(seed);
        // A success raises the level to 1, so it has to be put back on every pass.
        room().pc_tune = 0;
        room().is_damaged = false;
        const double money = model().player_info.money;
        const double exp = model().player_info.exp;
        EventRecorder events(gm());
        EXPECT_TRUE(gm().TunePC(false));
        EXPECT_EQ(room().pc_tune, 1);
        EXPECT_FALSE(room().is_damaged);
        // An attempt costs 2000 for each level it aims at, here level 1.
        EXPECT_EQ(model().player_info.money, money - 2000);
        EXPECT_EQ(model().player_info.exp, exp + 50);
        EXPECT_EQ(events.events(),
                  (std::vector<std::string>{"OnMoneyChanged", "OnExpChanged", "OnPCTuneChanged",
                                            "OnPCDamageChanged"}));
    }
    EXPECT_EQ(QuestCounter(), 40);
}

TEST_F(PCTest, TuningAtLevelTwentyAlwaysFailsAndTheRepairCostsThe19thLevel) {
    UseQuests({Quest("pc_broken", 1000)});
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        ManagerAccess::random(gm()).Seed(seed);
        room().pc_tune = 20;
        room().is_damaged = false;
        // Enough for the attempt and the repair: 42000 and 9500 leave 8500.
        model().player_info.money = 60000;
        model().player_info.exp = 0;
        EXPECT_FALSE(gm().TunePC(false));
        EXPECT_EQ(room().pc_tune, 19);
        EXPECT_TRUE(gm().GetPCDamageState());
        // The price follows the level before the attempt and is taken even when it fails: 60000 -
        // 42000 = 18000.
        EXPECT_EQ(model().player_info.money, 18000);  // 21 x 2000
        EXPECT_EQ(model().player_info.exp, 50);
        gm().FixPC(false);
        EXPECT_FALSE(gm().GetPCDamageState());
        EXPECT_EQ(room().pc_tune, 19);
        // The repair is priced on the level already lowered to 19: 18000 - 9500 = 8500.
        EXPECT_EQ(model().player_info.money, 8500);  // 19 x 500
    }
    EXPECT_EQ(QuestCounter(), 40);
}

TEST_F(PCTest, TheChanceFallsByFivePercentPerLevelAsTheWindowSays) {
    struct Case {
        int level, shown, low, high;  // successes out of 2000
    };
    // A fixed seed, so the counts are exact; the bounds are those of a fair draw.
    for (const Case c : {Case{1, 95, 1850, 1950}, Case{10, 50, 900, 1100}, Case{19, 5, 60, 150},
                         Case{20, 0, 0, 0}, Case{25, 0, 0, 0}}) {
        // Reseeding for each row keeps its count independent of the rows before it.
        ManagerAccess::random(gm()).Seed(11);
        room().pc_tune = c.level;
        // The shown chance is 100 less 5 for each level and stops at 0, so level 25 gives 0 and
        // not -25.
        EXPECT_EQ(gm().GetTuneChance(), c.shown) << c.level;
        int successes = 0;
        for (int i = 0; i < 2000; ++i) {
            // Each attempt moves the level, so it is put back to keep the odds the same for all
            // 2000 draws.
            room().pc_tune = c.level;
            successes += gm().TunePC(false);
        }
        // The bounds surround the expected count: 95 percent of 2000 is 1900, 50 percent is 1000
        // and 5 percent is 100.
        EXPECT_GE(successes, c.low) << c.level;
        EXPECT_LE(successes, c.high) << c.level;
    }
}

TEST_F(PCTest, AFailureAtLevelOneLeavesLevelZeroAndAFreeRepair) {
    bool failed = false;
    // At level 1 about one attempt in twenty fails, so seeds are tried until one does. The loop
    // stops there, leaving the failed attempt's state for the checks below.
    for (std::uint64_t seed = 0; seed < 2000 && !failed; ++seed) {
        ManagerAccess::random(gm()).Seed(seed);
        room().pc_tune = 1;
        failed = !gm().TunePC(false);
    }
    ASSERT_TRUE(failed);
    EXPECT_EQ(room().pc_tune, 0);
    EXPECT_TRUE(room().is_damaged);
    const double money = model().player_info.money;
    gm().FixPC(false);
    // The repair is priced on the level that is left, and 0 x 500 is nothing.
    EXPECT_EQ(model().player_info.money, money);
    EXPECT_FALSE(room().is_damaged);
}

TEST_F(PCTest, TuningSavesThroughTheDamageStateOnlyWhenAsked) {
    ForgetSave();
    gm().TunePC(false);
    EXPECT_FALSE(Saved());
    // The first attempt left level 1, where the next could fail. From 0 it must succeed, so the
    // saved level is known to be 1.
    room().pc_tune = 0;
    gm().TunePC(true);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->room_state.pc_tune, 1);
}

TEST_F(PCTest, ARepairSendsTheCharacterBackToWorkInProgress) {
    UseQuests({Quest("pc_fixed", 3)});
    room().pc_tune = 4;
    room().is_damaged = true;
    model().work_info.work_started = true;
    // Work is open but the character is away from the PC, the state in which a repair has to send
    // him back.
    model().player_info.is_work = false;
    model().player_info.money = 5000;
    model().player_info.exp = 0;
    EventRecorder events(gm());
    gm().FixPC(false);
    EXPECT_TRUE(model().player_info.is_work);
    EXPECT_FALSE(room().is_damaged);
    // Level 4 makes the repair cost 4 x 500 = 2000.
    EXPECT_EQ(model().player_info.money, 3000);
    EXPECT_EQ(model().player_info.exp, 25);
    EXPECT_EQ(QuestCounter(), 1);
    // The return to work is announced first, through OnPlayerSleep, and the payment follows.
    // OnPCTuneChanged comes as well, although a repair keeps the level.
    EXPECT_EQ(events.events(),
              (std::vector<std::string>{"OnPlayerSleep", "OnMoneyChanged", "OnExpChanged",
                                        "OnPCDamageChanged", "OnPCTuneChanged"}));
}

TEST_F(PCTest, ARepairWithoutWorkLeavesTheCharacterWhereHeIs) {
    room().is_damaged = true;
    model().work_info.work_started = false;
    model().player_info.is_work = false;
    EventRecorder events(gm());
    gm().FixPC(false);
    EXPECT_FALSE(model().player_info.is_work);
    EXPECT_EQ(events.count("OnPlayerSleep"), 0);
    ForgetSave();
    // The first repair cleared the damage, so it is set again; otherwise the saved false would
    // prove nothing.
    room().is_damaged = true;
    gm().FixPC(true);
    ASSERT_TRUE(Saved());
    EXPECT_FALSE(Saved()->room_state.is_damaged);
}

TEST_F(PCTest, RoomObjectsByNumberAndAnUnknownNumberStillSaves) {
    using Flag = bool GameState::*;
    // The position in this list is the object's number: 0 is the boombox and 5 the vinyl.
    const std::vector<Flag> flags = {&GameState::has_boombox,  &GameState::has_lamp,
                                     &GameState::has_kitty,    &GameState::has_posters,
                                     &GameState::has_stickers, &GameState::has_vinyl};
    // The range goes past both ends on purpose: -1, 6 and 7 must set no flag, yet still raise the
    // event and save.
    for (int robj = -1; robj <= 7; ++robj) {
        SCOPED_TRACE(robj);
        for (Flag f : flags) model().game_state.*f = false;
        ForgetSave();
        EventRecorder events(gm());
        gm().AddRoomObject(robj, false);
        for (int i = 0; i < static_cast<int>(flags.size()); ++i)
            EXPECT_EQ(model().game_state.*flags[static_cast<std::size_t>(i)], i == robj);
        EXPECT_EQ(events.events(), std::vector<std::string>{"OnRoomObjectsChanged"});
        ASSERT_TRUE(Saved()) << "a purchase is saved whatever the flag says";
        // Numbers outside the list have no flag to look up, so only the save itself is checked for
        // them.
        if (robj >= 0 && robj < 6) {
            EXPECT_TRUE(Saved()->game_state.*flags[static_cast<std::size_t>(robj)]);
        }
    }
}

TEST_F(PCTest, TheSwitchesRaiseTheirOwnEventsAndSaveOnlyWhenAsked) {
    ForgetSave();
    EventRecorder events(gm());
    gm().SetBoomBox(true, false);
    gm().SetLampBox(false, false);
    EXPECT_TRUE(gm().GetBoomBox());
    EXPECT_FALSE(gm().GetLamp());
    EXPECT_FALSE(Saved());
    EXPECT_EQ(events.events(), (std::vector<std::string>{"OnBoomboxChanged", "OnLampChanged"}));
    gm().SetLampBox(true, true);
    ASSERT_TRUE(Saved());
    EXPECT_TRUE(Saved()->room_state.lavaLamp);
    // Saving the lamp writes the whole model, so the boombox switched on earlier without saving is
    // in the file as well.
    EXPECT_TRUE(Saved()->room_state.boomBox);
    ForgetSave();
    gm().SetBoomBox(false, true);
    ASSERT_TRUE(Saved());
    EXPECT_FALSE(Saved()->room_state.boomBox);
}

TEST_F(PCTest, SetPCDamageStateRaisesAndSavesOnlyWhenAsked) {
    ForgetSave();
    EventRecorder events(gm());
    gm().SetPCDamageState(true, false);
    EXPECT_TRUE(gm().GetPCDamageState());
    EXPECT_FALSE(Saved());
    // Sets the value it already has. The event is still raised, which is why the count below is 2.
    gm().SetPCDamageState(true, true);
    ASSERT_TRUE(Saved());
    EXPECT_TRUE(Saved()->room_state.is_damaged);
    EXPECT_EQ(events.count("OnPCDamageChanged"), 2);
}

}  // namespace
}  // namespace quill::testing
