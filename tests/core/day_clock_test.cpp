// The day clock: the day's end, the new-day steps in order, the state tick, activities, work.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fixture.h"
#include "core/manager_access.h"
#include "services/fake_services.h"

namespace quill {
namespace {

using testing::EventRecorder;
using testing::GameFixture;
using testing::LogCapture;
using Events = std::vector<std::string>;

class DayClockTest : public GameFixture {
  protected:
    // The setup holds a pointer into fakes_, so the member is filled first. Tests then read what
    // the game sent through the same member.
    GameManagerSetup MakeSetup() override {
        fakes_ = services::MakeFakeServices();
        auto s = GameFixture::MakeSetup();
        s.services = &fakes_.services;
        return s;
    }
    // A player past the tutorial, trends drawn for a while, nothing running.
    void SetUp() override {
        GameFixture::SetUp();
        auto& p = model().player_info;
        p.tutorial_launched = false;
        // Step 30 is past the tutorial gates tested below: 11 for the needs and 17 for hiring.
        p.tutorial_step = 30;
        p.day_number = 3;
        // Equal to the current day, so today's contracts count as drawn and the next offer is due
        // on day 4.
        model().work_info.latest_generation_day = 3;
        model().trands.current.update_day = 100;
        // Without the cat, amounts of money can be compared as they are.
        model().game_state.has_kitty = false;
    }
    // The state tick waits; only the day clock acts.
    void HoldTicks() { ManagerAccess::states_update_timer(gm()) = 1000; }
    // The next frame runs the state tick and nothing of the day clock.
    void TickNow() {
        // A timer at 0 makes the tick due in this frame. The time of 10 with a step of 0.01 stays
        // far from the day's end at 240.
        ManagerAccess::states_update_timer(gm()) = 0;
        model().player_info.time = 10;
        ManagerAccess::_UpdateGameTime(gm(), 0.01f);
    }
    // The pointer to member picks the kind of job. Other kinds are not cleared, so repeated calls
    // can set several flags at once. The high max_points keeps one tick from finishing the job.
    void StartWork(bool WorkState::*kind) {
        auto& w = model().work_info;
        w.work_started = true;
        w.*kind = true;
        w.current_points = 0;
        w.max_points = 100000;
    }
    // Counts the log lines that name the save file, so the capture must exist before the saves it
    // should count.
    int Saves(const LogCapture& log) const { return log.CountContaining("game_datas.qmf"); }

    services::FakeServices fakes_;
};

// The frame checks for the day's end before it adds its time. 239.9 + 0.3 gives 240.2 and the day
// still stands; the next frame sees 240.2 and ends it. The time then starts at exactly 0, and the
// extra 0.2 is dropped.
TEST_F(DayClockTest, TheDayEndsOnTheFrameAfterTheClockPassesTheDayLength) {
    HoldTicks();
    auto& p = model().player_info;
    p.time = 239.9f;
    EventRecorder events(gm());

    ManagerAccess::_UpdateGameTime(gm(), 0.3f);
    EXPECT_FLOAT_EQ(p.time, 240.2f);
    EXPECT_EQ(p.day_number, 3);
    EXPECT_EQ(events.count("OnDayChanged"), 0);

    ManagerAccess::_UpdateGameTime(gm(), 0.3f);
    EXPECT_EQ(p.time, 0);
    EXPECT_EQ(p.day_number, 4);
    EXPECT_EQ(events.count("OnDayChanged"), 1);

    // The new day's frame adds no time of its own.
    ManagerAccess::_UpdateGameTime(gm(), 0.5f);
    EXPECT_FLOAT_EQ(p.time, 0.5f);
}

// The bar pays 800, the store 3000 and the consulting business 40000, added up and then doubled by
// the cat: 43800 becomes 87600. With no business the cat has nothing to double.
TEST_F(DayClockTest, BusinessesPayDailyThroughTheCat) {
    struct Case {
        bool bar, store, consulting, cat;
        double income;
    };
    const Case cases[] = {
        {true, false, false, true, 1600},  {true, false, false, false, 800},
        {false, true, false, false, 3000}, {true, true, true, false, 43800},
        {true, true, true, true, 87600},   {false, false, false, true, 0},
    };
    HoldTicks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.income);
        model().business = {c.bar, c.store, c.consulting};
        model().game_state.has_kitty = c.cat;
        model().player_info.money = 100;
        // Ending a day sets the time back to 0, so each case has to bring it to the day's end
        // again. The day number runs on from case to case.
        model().player_info.time = 240;
        ManagerAccess::_UpdateGameTime(gm(), 0.016f);
        EXPECT_EQ(model().player_info.money, 100 + c.income);
    }
}

TEST_F(DayClockTest, NewDayStepsComeInTheirOrder) {
    HoldTicks();
    auto& p = model().player_info;
    // Level 8 and step 17 are enough to open hiring; the next test shows that level 7 or step 16
    // is not.
    p.level = 8;
    p.tutorial_step = 17;
    p.time = 240;
    model().business.has_bar = true;
    model().team.available_team.clear();
    // With an empty list and a last draw on day 0, the candidates are due on the new day.
    model().team.latest_generation_day = 0;
    model().research.points = 0;
    model().stats.day_ended = 0;
    LogCapture log;
    EventRecorder events(gm());
    // Drops what was sent during startup, so the first event left belongs to this new day.
    fakes_.analytics->events.clear();

    ManagerAccess::_UpdateGameTime(gm(), 0.016f);

    // The bar's income comes first, then contracts, candidates and the 5 research points. The day
    // change is announced last, when listeners can already see the results of the other steps.
    EXPECT_EQ(events.events(), (Events{"OnMoneyChanged", "OnContractsUpdated", "OnTeamUpdated",
                                       "OnResPointsAdded", "OnDayChanged"}));
    EXPECT_EQ(model().research.points, 5);
    EXPECT_EQ(model().work_info.latest_generation_day, 4);
    EXPECT_EQ(model().team.latest_generation_day, 4);
    // Contracts and candidates save for themselves, then the day's own save.
    EXPECT_EQ(Saves(log), 3);
    ASSERT_FALSE(fakes_.analytics->events.empty());
    EXPECT_EQ(fakes_.analytics->events.front().name, "days_in_game");
    // The report carries the number of the new day, 4, not of the day that just ended.
    EXPECT_EQ(services::ParamText(fakes_.analytics->events.front().parameters.at("days")), "4");
}

TEST_F(DayClockTest, NewDaySkipsOffersAndCandidatesThatAreNotDue) {
    HoldTicks();
    auto& p = model().player_info;
    p.time = 240;
    struct Case {
        const char* what;
        bool tutorial;
        int level, step, offered_day;
        bool has_candidates;
        int contracts_updated, team_updated;
    };
    // Each row blocks one of the two draws and leaves the other due. A running tutorial stops the
    // contracts but not the candidates, which depend on level and step. An offered day of 4 equals
    // the new day, so contracts are not drawn twice.
    const Case cases[] = {
        {"tutorial running", true, 10, 30, 0, false, 0, 1},
        {"already offered today", false, 10, 30, 4, false, 0, 1},
        {"hiring locked by level", false, 7, 30, 1, false, 1, 0},
        {"hiring locked by tutorial step", false, 10, 16, 1, false, 1, 0},
        {"candidates still waiting", false, 10, 30, 1, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set back for each case, because the row with offered day 4 only works if the new day is
        // 4.
        p.day_number = 3;
        p.time = 240;
        p.tutorial_launched = c.tutorial;
        p.level = c.level;
        p.tutorial_step = c.step;
        model().work_info.latest_generation_day = c.offered_day;
        model().work_info.available_contracts.clear();
        model().team.available_team.assign(c.has_candidates ? 2 : 0, TeamMemeber{});
        // Makes the candidates due by date in every row, so only the row's own condition can hold
        // them back.
        model().team.latest_generation_day = 0;
        EventRecorder events(gm());
        ManagerAccess::_UpdateGameTime(gm(), 0.016f);
        EXPECT_EQ(events.count("OnContractsUpdated"), c.contracts_updated);
        EXPECT_EQ(events.count("OnTeamUpdated"), c.team_updated);
    }
}

// The refill does not wait for a new day: at time 100 an empty candidate list is enough. The draw
// also takes the salaries of employed members once, 1000 - 300 = 700, and the team event comes
// before the money event.
TEST_F(DayClockTest, AnEmptyCandidateListIsRefilledDuringTheDayAndSalariesAreDue) {
    HoldTicks();
    auto& p = model().player_info;
    p.level = 9;
    p.tutorial_step = 17;
    p.time = 100;
    p.money = 1000;
    auto& m = model().team.members[0];
    m.has_employer = true;
    m.salary = 300;
    model().team.available_team.clear();
    EventRecorder events(gm());

    ManagerAccess::_UpdateGameTime(gm(), 0.016f);
    EXPECT_GE(model().team.available_team.size(), 3u);
    EXPECT_EQ(p.money, 700);
    EXPECT_EQ(events.events(), (Events{"OnTeamUpdated", "OnMoneyChanged"}));

    // While candidates wait, nothing more is drawn or paid.
    events.clear();
    ManagerAccess::_UpdateGameTime(gm(), 0.016f);
    EXPECT_TRUE(events.events().empty());
}

// The offer comes on an ordinary frame at time 50, not with a new day. Only step 7 brings it: at
// step 8 an empty list stays empty.
TEST_F(DayClockTest, TheTutorialContractIsOfferedAtStepSeven) {
    HoldTicks();
    auto& p = model().player_info;
    p.tutorial_launched = true;
    p.tutorial_step = 7;
    p.time = 50;
    model().work_info.available_contracts.clear();
    ManagerAccess::_UpdateGameTime(gm(), 0.016f);
    EXPECT_EQ(model().work_info.available_contracts.size(), 1u);

    p.tutorial_step = 8;
    model().work_info.available_contracts.clear();
    ManagerAccess::_UpdateGameTime(gm(), 0.016f);
    EXPECT_TRUE(model().work_info.available_contracts.empty());
}

TEST_F(DayClockTest, TheTickWearsEveryNeedInOrderAndAdvancesWork) {
    StartWork(&WorkState::is_contract);
    EventRecorder events(gm());
    TickNow();
    const auto& p = model().player_info;
    EXPECT_EQ(p.happy, 99);
    EXPECT_EQ(p.eat, 99);
    EXPECT_EQ(p.sleep, 99);
    EXPECT_EQ(p.communication, 99);
    EXPECT_EQ(p.heal, 99);
    // One event per need, five in all, and the job advances only after them.
    EXPECT_EQ(events.events(),
              (Events{"OnPlayerStateChanged", "OnPlayerStateChanged", "OnPlayerStateChanged",
                      "OnPlayerStateChanged", "OnPlayerStateChanged", "OnContractProcessed"}));
    // The tick sets its own countdown back to 4 seconds.
    EXPECT_EQ(ManagerAccess::states_update_timer(gm()), 4);
}

TEST_F(DayClockTest, DuringTheTutorialNeedsHoldButWorkGoesOn) {
    auto& p = model().player_info;
    p.tutorial_launched = true;
    p.tutorial_step = 5;
    // A sleep of 0 would put the player to bed if the needs were running, so staying awake shows
    // that they are held.
    p.sleep = 0;
    p.happy = 50;
    StartWork(&WorkState::is_education);
    EventRecorder events(gm());
    TickNow();
    EXPECT_EQ(p.sleep, 0);
    EXPECT_EQ(p.happy, 50);
    EXPECT_FALSE(p.is_sleep);
    EXPECT_EQ(events.events(), (Events{"OnEducationProcess"}));

    // From step 11 the needs run.
    p.tutorial_step = 11;
    // Sleep is still 0 from the first part, so the first tick that handles the needs sends the
    // player to sleep.
    TickNow();
    EXPECT_TRUE(p.is_sleep);
}

// Wear takes sleep from 1 to 0, which starts the sleep, and the rest in the same tick adds 10.
// Health goes from 50 to 49 by wear and then gains 5, giving 54.
TEST_F(DayClockTest, AtSleepOneThePlayerFallsAsleepAndRestsInTheSameTick) {
    auto& p = model().player_info;
    p.sleep = 1;
    p.heal = 50;
    p.is_work = true;
    StartWork(&WorkState::is_contract);
    EventRecorder events(gm());
    TickNow();
    EXPECT_TRUE(p.is_sleep);
    EXPECT_FALSE(p.is_work);
    EXPECT_EQ(p.sleep, 10);
    EXPECT_EQ(p.heal, 54);
    EXPECT_EQ(events.count("OnPlayerSleep"), 1);
    // Asleep, the job waits.
    EXPECT_EQ(events.count("OnContractProcessed"), 0);
}

TEST_F(DayClockTest, AnActivityEndsOnTheTickThatStartsNearlyFull) {
    struct Case {
        const char* what;
        // Pointers to members let one loop check three activities, each with its own flag and
        // need.
        bool BasePlayer::*flag;
        int BasePlayer::*need;
        int start;  // the need before the tick's wear
        int after;  // the need after the tick
        bool ended;
        const char* event;
    };
    // The end is judged after the wear of 1 and before the gain of 10. Starting at 96 leaves 95,
    // which ends the activity; starting at 95 leaves 94, which does not, though both reach the cap
    // of 100. Starting at 50 gives 50 - 1 + 10 = 59.
    const Case cases[] = {
        {"sleep at 96 wakes", &BasePlayer::is_sleep, &BasePlayer::sleep, 96, 100, true,
         "OnPlayerSleep"},
        {"sleep at 95 sleeps on", &BasePlayer::is_sleep, &BasePlayer::sleep, 95, 100, false,
         nullptr},
        {"sleep at 50", &BasePlayer::is_sleep, &BasePlayer::sleep, 50, 59, false, nullptr},
        {"chat at 96 ends", &BasePlayer::is_chating, &BasePlayer::communication, 96, 100, true,
         "OnPlayerChating"},
        {"chat at 60", &BasePlayer::is_chating, &BasePlayer::communication, 60, 69, false, nullptr},
        {"play at 96 ends", &BasePlayer::is_playing, &BasePlayer::happy, 96, 100, true,
         "OnPlayerPlay"},
        {"play at 60", &BasePlayer::is_playing, &BasePlayer::happy, 60, 69, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& p = model().player_info;
        // At 80 the other needs stay clear of their limits, so only the activity under test acts.
        p.happy = p.eat = p.sleep = p.heal = p.communication = 80;
        p.is_sleep = p.is_chating = p.is_playing = false;
        p.*(c.flag) = true;
        p.*(c.need) = c.start;
        // Cleared so that a true value after the tick can only come from the activity's end.
        p.is_work = false;
        StartWork(&WorkState::is_contract);
        EventRecorder events(gm());
        TickNow();
        EXPECT_EQ(p.*(c.need), c.after);
        EXPECT_EQ(p.*(c.flag), !c.ended);
        if (c.ended) {
            EXPECT_EQ(events.count(c.event), 1);
            EXPECT_TRUE(p.is_work);
            // Back at the desk in the same tick.
            EXPECT_EQ(events.count("OnContractProcessed"), 1);
        } else {
            EXPECT_EQ(events.count("OnContractProcessed"), 0);
        }
    }
    // The side effects of chatting and sleeping.
    auto& p = model().player_info;
    p.happy = p.eat = p.sleep = p.heal = p.communication = 50;
    p.is_sleep = p.is_playing = false;
    p.is_chating = true;
    TickNow();
    // Chatting gives 5 happiness against the wear of 1, so 50 becomes 54. Communication gains 10
    // and ends at 59.
    EXPECT_EQ(p.happy, 54);
    EXPECT_EQ(p.communication, 59);
}

TEST_F(DayClockTest, WakingUpAtABrokenPCLeavesThePlayerAwayFromIt) {
    auto& p = model().player_info;
    p.is_sleep = true;
    // 99 is high enough to wake on this tick. An ended activity normally puts the player back to
    // work, and the damaged PC prevents that.
    p.sleep = 99;
    StartWork(&WorkState::is_contract);
    model().room_state.is_damaged = true;
    TickNow();
    EXPECT_FALSE(p.is_sleep);
    EXPECT_FALSE(p.is_work);
}

// When several flags are set, only one job advances in a tick. Research gives way to a contract,
// an education or a project.
TEST_F(DayClockTest, OneJobRunsPerTickTheFirstWhoseFlagIsSet) {
    struct Case {
        std::vector<bool WorkState::*> flags;
        const char* event;
    };
    const std::vector<Case> cases = {
        {{&WorkState::is_contract}, "OnContractProcessed"},
        {{&WorkState::is_education}, "OnEducationProcess"},
        {{&WorkState::is_project}, "OnProjectProcess"},
        {{&WorkState::is_research}, "OnResearchProcess"},
        {{&WorkState::is_research, &WorkState::is_contract}, "OnContractProcessed"},
        {{&WorkState::is_research, &WorkState::is_education}, "OnEducationProcess"},
        {{&WorkState::is_research, &WorkState::is_project}, "OnProjectProcess"},
    };
    const Events all = {"OnContractProcessed", "OnEducationProcess", "OnProjectProcess",
                        "OnResearchProcess"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        auto& w = model().work_info;
        // StartWork only sets flags, so the ones from the previous case must be cleared here.
        w.is_contract = w.is_education = w.is_project = w.is_research = false;
        for (auto flag : c.flags) StartWork(flag);
        EventRecorder events(gm());
        TickNow();
        // Counting all four events also shows that no second job ran in the same tick.
        for (const auto& e : all) EXPECT_EQ(events.count(e), e == c.event ? 1 : 0) << e;
    }
}

TEST_F(DayClockTest, ABrokenPCOrTheOpenMapStopsWorkButNotWear) {
    struct Case {
        const char* what;
        bool damaged, on_map, started;
    };
    for (const Case& c : {Case{"broken PC", true, false, true}, Case{"map open", false, true, true},
                          Case{"no job", false, false, false}}) {
        SCOPED_TRACE(c.what);
        StartWork(&WorkState::is_contract);
        // Written after StartWork, which turns it on, so that the last case has a contract flag
        // but no started job.
        model().work_info.work_started = c.started;
        model().room_state.is_damaged = c.damaged;
        model().player_info.is_on_map = c.on_map;
        // Read anew in each case, because the wear of earlier cases adds up on the same player.
        const int eat = model().player_info.eat;
        EventRecorder events(gm());
        TickNow();
        EXPECT_EQ(model().player_info.eat, eat - 1);
        EXPECT_EQ(events.count("OnContractProcessed"), 0);
    }
}

// No job is started here, and the employed member still loses 10 energy in one tick.
TEST_F(DayClockTest, TheTeamTiresOnEveryTickWhetherOrNotWorkRuns) {
    auto& m = model().team.members[1];
    m.has_employer = true;
    m.energy = m.energy_max = 100;
    TickNow();
    EXPECT_EQ(m.energy, 90);
}

// Below level 8 none of ten ticks may change the fans. From level 8 one changed tick out of ten is
// enough, so a tick that leaves the number as it was does not fail the test.
TEST_F(DayClockTest, FansMoveFromLevelEight) {
    model().project.is_released = false;
    for (int level : {7, 8}) {
        SCOPED_TRACE(level);
        model().player_info.level = level;
        const double fans = 1000;
        bool moved = false;
        for (int i = 0; i < 10; ++i) {
            // Set back before every tick, so each one is compared with the same 1000.
            model().game_state.current_fans = fans;
            TickNow();
            moved = moved || model().game_state.current_fans != fans;
        }
        EXPECT_EQ(moved, level == 8);
    }
}

TEST_F(DayClockTest, AutosaveOnEveryFourthTickFromStart) {
    LogCapture log;
    std::vector<int> saved_ticks;
    int tick = 0;
    // One frame a second: a tick takes the four frames of its countdown and runs on the fifth.
    for (int frame = 0; frame < 70; ++frame) {
        // Read before the frame, because a tick sets the timer back and would hide that it ran.
        const float timer = ManagerAccess::states_update_timer(gm());
        const int before = Saves(log);
        ManagerAccess::_UpdateGameTime(gm(), 1.0f);
        if (timer <= 0) {
            ++tick;
            if (Saves(log) > before) saved_ticks.push_back(tick);
        } else {
            EXPECT_EQ(Saves(log), before) << "frame " << frame;
        }
    }
    // Five frames per tick make 14 ticks out of 70 frames.
    EXPECT_EQ(tick, 14);
    EXPECT_EQ(saved_ticks, (std::vector<int>{4, 8, 12}));
}

// On day 3 a stored day of -1 or 2 has passed, so new trends are drawn and the next draw is set to
// day 9, six days ahead. A stored day of 3 is not yet due: the day has to be over.
TEST_F(DayClockTest, TrendsAreDrawnOnTheFirstFrameAndWhenDue) {
    HoldTicks();
    struct Case {
        int update_day;
        bool drawn;
    };
    for (const Case& c : {Case{-1, true}, Case{2, true}, Case{3, false}, Case{9, false}}) {
        SCOPED_TRACE(c.update_day);
        model().player_info.time = 10;
        model().trands.current.update_day = c.update_day;
        ManagerAccess::_UpdateGameTime(gm(), 0.016f);
        EXPECT_EQ(model().trands.current.update_day, c.drawn ? 9 : c.update_day);
    }
}

TEST_F(DayClockTest, ATypicalRoadFromTheDaysOffersToThePayment) {
    auto& p = model().player_info;
    p.speed = p.development = p.design = p.art = p.marketing = p.management = 12;
    p.time = 240;
    HoldTicks();
    EventRecorder events(gm());

    // The new day brings the offers.
    ManagerAccess::_UpdateGameTime(gm(), 1.0f / 60);
    const auto offers = model().work_info.available_contracts.size();
    EXPECT_GE(offers, 5u);
    EXPECT_LE(offers, 7u);
    EXPECT_TRUE(model().work_info.has_new_contracts);
    // No money event appears because no business is owned, and no candidates are drawn.
    EXPECT_EQ(events.events(), (Events{"OnContractsUpdated", "OnResPointsAdded", "OnDayChanged"}));

    // The player takes one; the state tick works it off.
    events.clear();
    gm().TakeContract(0);
    EXPECT_EQ(events.events().back(), "OnContractStarted");
    ASSERT_TRUE(model().work_info.work_started);
    ASSERT_TRUE(model().work_info.is_contract);
    const double money = p.money;
    // The reward and the balances are copied before the job runs, since the end of the contract
    // changes the state they are read from.
    const double reward = model().work_info.currentContract.moneyAdds;
    const int points = model().research.points;
    ManagerAccess::states_update_timer(gm()) = 4;
    events.clear();
    int frames = 0;
    // The limit of 12,000 frames is 200 game seconds, so a job that never ends fails the check
    // instead of hanging. The day began at time 0 and lasts 240, so no second new day can add its
    // own events or research points.
    while (events.count("OnContractEnded") == 0 && frames < 60 * 200) {
        ManagerAccess::_UpdateGameTime(gm(), 1.0f / 60);
        ++frames;
    }
    ASSERT_EQ(events.count("OnContractEnded"), 1);

    // Progress on every tick, then the paying tick: money, experience and research points
    // before the end is announced, and nothing of the job after it.
    Events work;
    for (const auto& e : events.events()) {
        // The wear of needs sends events on every tick as well; without them only the events of
        // the job remain.
        if (e != "OnPlayerStateChanged") work.push_back(e);
    }
    // The number of progress events is also the length of the stretch they must fill at the start.
    // Anything mixed in between would show up at one of those positions, and the rest is the
    // payment.
    const auto processed = static_cast<std::size_t>(events.count("OnContractProcessed"));
    ASSERT_GE(processed, 1u);
    for (std::size_t i = 0; i < processed; ++i) EXPECT_EQ(work[i], "OnContractProcessed");
    const Events paying(work.begin() + static_cast<std::ptrdiff_t>(processed), work.end());
    EXPECT_EQ(paying.back(), "OnContractEnded");
    for (const char* e : {"OnMoneyChanged", "OnExpChanged", "OnResPointsAdded"}) {
        EXPECT_EQ(std::count(paying.begin(), paying.end(), e), 1) << e;
    }
    EXPECT_EQ(p.money, money + reward);
    // The finished contract adds 2 research points.
    EXPECT_EQ(model().research.points, points + 2);
    EXPECT_FALSE(model().work_info.work_started);
}

TEST_F(DayClockTest, TheClockRunsOnlyInTheGameSceneAndNotWhilePaused) {
    model().player_info.time = 10;
    gm().Update(1.0f);
    EXPECT_EQ(model().player_info.time, 10);

    gm().LoadGameLevel("GameScene");
    gm().Update(1.5f);  // the scene switch itself
    // The scene change takes effect in the update before this line. The time is read afterwards,
    // so the test does not depend on whether that frame's 1.5 seconds were counted.
    const float at_switch = model().player_info.time;
    gm().Update(1.0f);
    EXPECT_FLOAT_EQ(model().player_info.time, at_switch + 1.0f);

    model().is_paused = true;
    gm().Update(1.0f);
    EXPECT_FLOAT_EQ(model().player_info.time, at_switch + 1.0f);
}

}  // namespace
}  // namespace quill
