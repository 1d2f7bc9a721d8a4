// The player's needs, general state and activities, and the perks read and raised by name.
#include <string>
#include <vector>

#include "player_fixture.h"

namespace quill::testing {
namespace {

using NeedsTest = PlayerFixture;

// Puts needs, perks and activity flags straight into the model, makes one call on the manager,
// then compares the fields, the events raised, the quest counter and the save. Table rows carry
// pointers to members, so one loop can set and check a different field for each row. The recorder
// is created after the set-up, so it lists only what the call under test raises, and ForgetSave
// comes before the checks on whether a call wrote a save.
void SetNeeds(BasePlayer& p, int happy, int eat, int sleep, int heal, int communication) {
    p.happy = happy;
    p.eat = eat;
    p.sleep = sleep;
    p.heal = heal;
    p.communication = communication;
}

// Walked after each change to check that the needs the call did not name kept their value of 50.
constexpr int BasePlayer::*kNeedFields[] = {&BasePlayer::happy, &BasePlayer::eat,
                                            &BasePlayer::sleep, &BasePlayer::heal,
                                            &BasePlayer::communication};

TEST_F(NeedsTest, AddPlayerStateClampsAndCountsGainsTowardTheNeedsQuest) {
    struct Case {
        std::string name;
        // The field the call has to change. For a name that is no need this is happy, so the row
        // for hunger expects 50 + 10 = 60 there.
        int BasePlayer::*field;
        int start, add, expected;
        std::string quest;  // the current quest's type
        // What the quest counter must show afterwards: the full amount of a gain when the quest is
        // for that need, and 0 for a loss or for another need's quest.
        int counted;
    };
    const std::vector<Case> cases = {
        // The whole gain counts, not only what fitted under 100.
        {"eat", &BasePlayer::eat, 40, 250, 100, "eat_purchased", 250},
        {"sleep", &BasePlayer::sleep, 10, -30, 0, "sleep_purchased", 0},
        {"heal", &BasePlayer::heal, 95, 3, 98, "heal_purchased", 3},
        {"communication", &BasePlayer::communication, 0, 7, 7, "comm_purchased", 7},
        {"happy", &BasePlayer::happy, 100, 0, 100, "happy_purchased", 0},
        {"eat", &BasePlayer::eat, 40, 5, 45, "happy_purchased", 0},  // another need's quest
        // A name that is no need changes happy and counts toward nothing.
        {"hunger", &BasePlayer::happy, 50, 10, 60, "happy_purchased", 0},
        {"Eat", &BasePlayer::happy, 50, -60, 0, "eat_purchased", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.add) + " " + c.quest);
        // The goal of 1000 lies above the largest gain, 250, so no row reaches it and the counter
        // can be read as it was left.
        UseQuests({Quest(c.quest, 1000)});
        auto& p = model().player_info;
        SetNeeds(p, 50, 50, 50, 50, 50);
        // Has to follow SetNeeds, which would otherwise put the field back to 50.
        p.*c.field = c.start;
        EventRecorder events(gm());
        gm().AddPlayerState(c.name, c.add, false);
        EXPECT_EQ(p.*c.field, c.expected);
        // The getter must resolve names as the setter does, unknown ones included: both hunger and
        // Eat read happy.
        EXPECT_EQ(gm().GetPlayerState(c.name), c.expected);
        for (auto field : kNeedFields) {
            if (field != c.field) {
                EXPECT_EQ(p.*field, 50);
            }
        }
        EXPECT_EQ(QuestCounter(), c.counted);
        EXPECT_EQ(events.events(), std::vector<std::string>{"OnPlayerStateChanged"});
    }
}

TEST_F(NeedsTest, AddPlayerStateSavesOnlyWhenAsked) {
    ForgetSave();
    gm().AddPlayerState("eat", -10, false);
    EXPECT_FALSE(Saved());
    // Builds on the unsaved change: eat goes from 100 to 90 in memory, then to 80, and the save
    // holds both steps.
    gm().AddPlayerState("eat", -10, true);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->player_info.eat, 80);
}

TEST_F(NeedsTest, ExtremeAmountsStayWithinTheRange) {
    // Any heal above 0 plus this amount is more than an int can hold, so the limit of 100 must be
    // applied without overflowing the sum.
    gm().AddPlayerState("heal", 2147483647, false);
    EXPECT_EQ(model().player_info.heal, 100);
    // The lowest int is written as a subtraction because 2147483648 is no int literal, and its
    // negation would have a wider type.
    gm().AddPlayerState("heal", -2147483647 - 1, false);
    EXPECT_EQ(model().player_info.heal, 0);
}

TEST_F(NeedsTest, GeneralStateLooksOnlyAtTheFirstNeedBelowGood) {
    struct Case {
        int happy, eat, sleep, heal, communication, expected;
    };
    // Needs are looked at in the order of the columns, and the first one below 80 decides: 41 to
    // 79 gives 1, and 40 or less gives 0. With none below 80 the result is 2. So 60, 10, 0, 0, 0
    // gives 1, since happy at 60 settles it before the zeros are reached.
    const std::vector<Case> cases = {
        {100, 100, 100, 100, 79, 1}, {85, 30, 100, 100, 100, 0},  {80, 80, 80, 80, 80, 2},
        {60, 10, 0, 0, 0, 1},        {41, 100, 100, 100, 100, 1}, {40, 100, 100, 100, 100, 0},
        {100, 100, 100, 0, 100, 0},  {100, 100, 79, 0, 0, 1},     {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SetNeeds(model().player_info, c.happy, c.eat, c.sleep, c.heal, c.communication);
        EXPECT_EQ(gm().GetGeneralPlayerState(), c.expected)
            << c.happy << " " << c.eat << " " << c.sleep << " " << c.heal << " " << c.communication;
    }
}

// One row for each activity: the methods that start and stop it, its flag, the need that must not
// be full for it to start, and the event that both methods raise.
struct Activity {
    std::string name;
    void (GameManager::*start)();
    void (GameManager::*stop)();
    bool BasePlayer::*flag;
    int BasePlayer::*need;
    std::string event;
};

const std::vector<Activity>& Activities() {
    // Built on the first call and kept until the program ends, so the references the loops take
    // stay valid.
    static const std::vector<Activity> list = {
        {"sleep", &GameManager::GoToSleep, &GameManager::WakeUp, &BasePlayer::is_sleep,
         &BasePlayer::sleep, "OnPlayerSleep"},
        {"chat", &GameManager::GoToChat, &GameManager::StopChat, &BasePlayer::is_chating,
         &BasePlayer::communication, "OnPlayerChating"},
        {"play", &GameManager::GoToPlay, &GameManager::StopPlay, &BasePlayer::is_playing,
         &BasePlayer::happy, "OnPlayerPlay"},
    };
    return list;
}

TEST_F(NeedsTest, StartingAnActivityReplacesEveryOtherAndLeavesThePC) {
    for (const auto& a : Activities()) {
        SCOPED_TRACE(a.name);
        auto& p = model().player_info;
        SetNeeds(p, 100, 100, 100, 100, 100);
        // Below 100, because a full need would refuse the start.
        p.*a.need = 50;
        // Everything is switched on and then the activity's own flag is cleared, so the start has
        // to set one flag and clear all the others.
        p.is_sleep = p.is_chating = p.is_playing = p.is_work = true;
        p.*a.flag = false;
        model().work_info.work_started = true;
        EventRecorder events(gm());
        (gm().*a.start)();
        // Comparing the member pointers gives true only for the activity just started, so the
        // other two must be off.
        for (const auto& other : Activities()) EXPECT_EQ(p.*other.flag, other.flag == a.flag);
        EXPECT_FALSE(p.is_work);
        EXPECT_TRUE(model().work_info.work_started) << "an activity never cancels the work";
        // The activities that were replaced raise no event of their own.
        EXPECT_EQ(events.events(), std::vector<std::string>{a.event});
    }
}

TEST_F(NeedsTest, AnActivityDoesNotStartWhenItsNeedIsFull) {
    for (const auto& a : Activities()) {
        SCOPED_TRACE(a.name);
        auto& p = model().player_info;
        SetNeeds(p, 50, 50, 50, 50, 50);
        p.*a.need = 100;
        p.is_sleep = p.is_chating = p.is_playing = false;
        // Set so that a refused start can be seen to leave the character at the PC.
        p.is_work = true;
        EventRecorder events(gm());
        (gm().*a.start)();
        EXPECT_FALSE(p.*a.flag);
        EXPECT_TRUE(p.is_work);
        EXPECT_TRUE(events.events().empty());
    }
}

TEST_F(NeedsTest, StoppingAnActivityReturnsToThePCOnlyWithWorkAndAWorkingPC) {
    struct Case {
        bool work_started, damaged, expected_work;
    };
    for (const auto& a : Activities()) {
        for (const Case c : {Case{true, false, true}, Case{true, true, false},
                             Case{false, false, false}, Case{false, true, false}}) {
            SCOPED_TRACE(a.name + " work " + std::to_string(c.work_started) + " damaged " +
                         std::to_string(c.damaged));
            auto& p = model().player_info;
            p.*a.flag = true;
            // Begins at the opposite of the expected value, so the stop has to write the flag both
            // ways. With a damaged PC it starts true and must end false.
            p.is_work = !c.expected_work;
            model().work_info.work_started = c.work_started;
            model().room_state.is_damaged = c.damaged;
            EventRecorder events(gm());
            (gm().*a.stop)();
            EXPECT_FALSE(p.*a.flag);
            EXPECT_EQ(p.is_work, c.expected_work);
            EXPECT_EQ(events.events(), std::vector<std::string>{a.event});
        }
    }
}

TEST_F(NeedsTest, ActivitiesDoNotSave) {
    // Below full, or GoToSleep would be refused and the test would show nothing about saving a
    // started activity.
    model().player_info.sleep = 20;
    ForgetSave();
    gm().GoToSleep();
    gm().WakeUp();
    gm().GoToChat();
    gm().StopPlay();
    EXPECT_FALSE(Saved());
}

using PerksTest = PlayerFixture;

TEST_F(PerksTest, AddPlayerPerkFloorsAtZeroAndCountsGains) {
    struct Case {
        std::string name;
        int BasePlayer::*field;
        int start, add, expected, counted;
    };
    // Perks stop at 0 but have no upper limit, unlike the needs. A loss leaves the quest counter
    // alone, while a gain adds its full amount.
    const std::vector<Case> cases = {
        {"games", &BasePlayer::games, 3, -5, 0, 0},
        {"marketing", &BasePlayer::marketing, 3, -5, 0, 0},
        {"development", &BasePlayer::development, 1, 4, 5, 4},
        {"apps", &BasePlayer::apps, 1000, 1000, 2000, 1000},  // no ceiling
        {"flying", &BasePlayer::speed, 1, 2, 3, 2},           // unknown names mean speed
        {"Design", &BasePlayer::speed, 4, -1, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.add));
        UseQuests({Quest("add_player_perk", 100000)});
        // Unknown names land on speed, so it gets a known value first. The row's own start comes
        // second and wins where the field is speed itself.
        model().player_info.speed = 1;
        model().player_info.*c.field = c.start;
        EventRecorder events(gm());
        gm().AddPlayerPerk(c.name, c.add, false);
        EXPECT_EQ(model().player_info.*c.field, c.expected);
        EXPECT_EQ(gm().GetPlayerPerk(c.name), c.expected);
        EXPECT_EQ(QuestCounter(), c.counted);
        EXPECT_EQ(events.events(), std::vector<std::string>{"OnPlayerPerkChanged"});
    }
}

TEST_F(PerksTest, EveryPerkNameReachesItsOwnField) {
    const std::vector<std::pair<std::string, int BasePlayer::*>> perks = {
        {"speed", &BasePlayer::speed},         {"development", &BasePlayer::development},
        {"design", &BasePlayer::design},       {"art", &BasePlayer::art},
        {"marketing", &BasePlayer::marketing}, {"management", &BasePlayer::management},
        {"apps", &BasePlayer::apps},           {"games", &BasePlayer::games},
    };
    int value = 10;
    // Amounts of 10 to 17 differ for each perk, so two names sharing or swapping a field would
    // show.
    for (const auto& [name, field] : perks) gm().AddPlayerPerk(name, value++, false);
    // Each perk starts at 1, so the expected values run from 1 + 10 = 11 to 1 + 17 = 18.
    value = 11;
    for (const auto& [name, field] : perks) {
        EXPECT_EQ(model().player_info.*field, value) << name;
        EXPECT_EQ(gm().GetPlayerPerk(name), value) << name;
        ++value;
    }
}

TEST_F(PerksTest, AddPlayerPerkSavesOnlyWhenAsked) {
    ForgetSave();
    gm().AddPlayerPerk("art", 1, false);
    EXPECT_FALSE(Saved());
    gm().AddPlayerPerk("art", 1, true);
    ASSERT_TRUE(Saved());
    // The start of 1 plus both gains: the save also carries the one made without saving.
    EXPECT_EQ(Saved()->player_info.art, 3);
}

}  // namespace
}  // namespace quill::testing
