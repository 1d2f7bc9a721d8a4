// The office's quest buttons and window, the bonus bot and the special-event minigames, played
// through taps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/session.h"
#include "core/culture.h"
#include "core/manager_access.h"
#include "engine/audio.h"
#include "engine/widgets.h"
#include "office_fixture.h"
#include "platform/platform.h"
#include "scene/office/quests/quests_features.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using office::BonusBot;
using office::QuestButtons;
using office::SpecialEvents;

// Frames at 60 a second until a panel that just appeared takes taps.
constexpr int kGuardFrames = static_cast<int>(engine::InputGuard::kSeconds * 60.0f) + 1;

// Drives the office through its widgets but writes the model directly. Quests and tutorial state
// are mostly set before Open, and a value written afterwards reaches the buttons on the next
// frame, which is why Frames(1) follows such writes.
class QuestsOfficeTest : public testing::OfficeFixture {
  protected:
    // With the cat and the boombox off, a reward reaches the player at its plain amount, so tests
    // can compare exact sums. The tutorial is off because it holds quests and events back before
    // step 14.
    void SetUp() override {
        StartSession("quill_quests_");
        auto& p = model().player_info;
        p.tutorial_launched = false;
        model().game_state.has_kitty = false;    // doubles money
        model().game_state.has_boombox = false;  // doubles experience
    }

    template <typename T>
    T& Feature() {
        // Neither lookup is checked, so T must be a component on this one object and the scene
        // must already be open.
        return *app().Find("Canvas/QuestsFeatures")->GetComponent<T>();
    }
    // Takes the path of the bar itself; the filled part is its child, and its amount runs from 0
    // to 1.
    float Fill(const std::string& bar) {
        return app().Find(bar + "/Fill")->GetComponent<engine::Image>()->fill_amount();
    }
    void Quest(int index, int counter) {
        model().quest_state.current_quest = index;
        model().quest_state.cuest_counter = counter;
    }
    const QuestItem& Entry(int index) {
        // at() throws for an index outside the catalogue, so callers keep below QuestCount().
        return ManagerAccess::game_database(gm()).QuestsDB.at(static_cast<std::size_t>(index));
    }
    int QuestCount() {
        // Signed, so that callers can subtract from it and use the result as a quest index.
        return static_cast<int>(ManagerAccess::game_database(gm()).QuestsDB.size());
    }
    // Keeps the timers from rolling anything while a test drives one feature by hand.
    void HoldRolls() {
        // A million seconds is more than eleven days, far beyond the few hundred frames a test
        // runs.
        Feature<BonusBot>().BotTime = 1e6f;
        Feature<SpecialEvents>().SE_Time = 1e6f;
    }
};

TEST_F(QuestsOfficeTest, ProgressButtonGivesWayToCompleteButtonWhenTheGoalIsReached) {
    Quest(1, 0);
    Open();
    HoldRolls();
    const int goal = Entry(1).counter_max;
    // A goal above 1 makes the half below at least 1 and still short of the goal, so the bar is
    // neither empty nor full.
    ASSERT_GT(goal, 1);
    model().quest_state.cuest_counter = goal / 2;
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/QuestButton"));
    EXPECT_FALSE(Shown("Canvas/CompleteQuestButton"));
    // Both sides use the same integer half, so an odd goal works too: a goal of 5 gives a counter
    // of 2 and a bar of 0.4.
    EXPECT_FLOAT_EQ(Fill("Canvas/QuestButton/Progress"),
                    static_cast<float>(goal / 2) / static_cast<float>(goal));

    model().quest_state.cuest_counter = goal;
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/QuestButton"));
    EXPECT_TRUE(Shown("Canvas/CompleteQuestButton"));
    EXPECT_FALSE(Shown("Canvas/QuestsDoneButton"));
}

TEST_F(QuestsOfficeTest, QuestWindowShowsTitleCounterAndOnlyTheRewardsTheQuestGives) {
    Open();
    HoldRolls();
    struct Case {
        // The item's numbers are, in order, goal, experience, money and rockets: {20, 60, 500, 0}
        // pays 60 XP and 500$ at a count of 20. A null text below means that reward's row must be
        // hidden.
        QuestItem item;
        int counter;
        const char* money;
        const char* exp;
        const char* rockets;
        const char* value;
    };
    const Case cases[] = {
        {{"eat_purchased", 20, 60, 500, 0}, 7, "+500$", "+60XP", nullptr, "7 / 20"},
        {{"money_earn", 25000, 0, 12000, 5}, 12345, "+12,000$", nullptr, "+5", "12,345 / 25,000"},
        {{"bonuses_used", 3, 250, 0, 0}, 3, nullptr, "+250XP", nullptr, "3 / 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.type);
        // Entry 0 is replaced in the loaded catalogue, so the window reads the case's item as if
        // it were the quest in play.
        ManagerAccess::game_database(gm()).QuestsDB.at(0) = c.item;
        Quest(0, c.counter);
        Frames(1);
        // A reached goal leaves only the complete button, which collects at once; the window then
        // shows it only when it was already open.
        if (c.counter < c.item.counter_max) {
            Tap("Canvas/QuestButton");
        } else {
            Feature<QuestButtons>().ShowQuestsPanel();
        }
        const std::string card = "Canvas/QuestPanel/Card/";
        ASSERT_TRUE(Shown("Canvas/QuestPanel"));
        EXPECT_EQ(Text(card + "Head"), ManagerAccess::locale()->GetText("QUESTI_" + c.item.type));
        // The line above looks up the same key on both sides, so a missing text could match
        // itself; this rules out the "Undefined" placeholder.
        EXPECT_NE(Text(card + "Head"), "Undefined");
        EXPECT_EQ(Text(card + "Value"), c.value);
        // For the first case this is 7 / 20, a bar at 0.35.
        EXPECT_FLOAT_EQ(Fill(card + "Bar"),
                        static_cast<float>(c.counter) / static_cast<float>(c.item.counter_max));
        // The two arrays pair up by index: money, experience, rockets.
        const char* expected[3] = {c.money, c.exp, c.rockets};
        const char* rows[3] = {"AwardMoney", "AwardExp", "AwardRockets"};
        for (int i = 0; i < 3; ++i) {
            const std::string row = card + "Rewards/" + rows[i];
            EXPECT_EQ(Shown(row), expected[i] != nullptr) << rows[i];
            if (expected[i]) {
                EXPECT_EQ(Text(row + "/Value"), expected[i]) << rows[i];
            }
        }
        // The collect button must be enabled exactly when the goal is reached, so of the three
        // cases the last alone enables it.
        EXPECT_EQ(
            app().Find(card + "CollectButton")->GetComponent<engine::Button>()->interactable(),
            c.counter >= c.item.counter_max);
        // Closed again so that the next round's check proves that round opened the window, instead
        // of finding it left open.
        app().Find("Canvas/QuestPanel")->SetActive(false);
    }
}

TEST_F(QuestsOfficeTest, CollectingPaysTheRewardShowsItAndMovesToTheNextQuest) {
    // A goal of 1 lets a single count complete the quest; it pays 100 XP, 1000$ and 5 rockets.
    ManagerAccess::game_database(gm()).QuestsDB.at(0) = {"contract_complete", 1, 100, 1000, 5};
    Quest(0, 0);
    Open();
    HoldRolls();
    // Not yet reached: neither the window's button nor a direct call completes it.
    Feature<QuestButtons>().CompleteQuest();
    EXPECT_EQ(model().quest_state.current_quest, 0);
    const auto* fanfare = app().Find("Audio/Quest")->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(fanfare->IsPlaying());

    model().quest_state.cuest_counter = 1;
    Frames(1);
    // Read just before the tap, so the differences below are the quest's reward alone.
    const double money = model().player_info.money;
    // The rocket balance is held in the diamonds field.
    const double rockets = model().player_info.diamonds;
    Tap("Canvas/CompleteQuestButton");
    EXPECT_EQ(model().quest_state.current_quest, 1);
    EXPECT_DOUBLE_EQ(model().player_info.money, money + 1000);
    EXPECT_DOUBLE_EQ(model().player_info.diamonds, rockets + 5);
    EXPECT_TRUE(Shown("Canvas/QuestCompleteNotice"));
    // Parts stand in the order money, experience, rockets with three spaces between; a reward of
    // zero is left out, as the second notice below shows.
    EXPECT_EQ(Text("Canvas/QuestCompleteNotice/Award"), "+1,000$   +100XP   +5");
    EXPECT_TRUE(fanfare->IsPlaying());
    // The next quest's progress button returns; the notice goes by itself.
    EXPECT_TRUE(Shown("Canvas/QuestButton"));
    // At 60 frames a second this is a little over three seconds.
    Frames(200);
    EXPECT_FALSE(Shown("Canvas/QuestCompleteNotice"));

    // With the cat the notice says what was paid, not the quest's list price.
    ManagerAccess::game_database(gm()).QuestsDB.at(1) = {"contract_complete", 1, 100, 1000, 0};
    // Switched on between two quests with the same money reward, so the step from 1000 to 2000
    // comes from the cat. Experience stays at 100 because the boombox is still off.
    model().game_state.has_kitty = true;
    model().quest_state.cuest_counter = 1;
    Frames(1);
    const double before_cat = model().player_info.money;
    Tap("Canvas/CompleteQuestButton");
    EXPECT_DOUBLE_EQ(model().player_info.money, before_cat + 2000);
    EXPECT_EQ(Text("Canvas/QuestCompleteNotice/Award"), "+2,000$   +100XP");
}

// A reward worth many levels gives one (the rest waits for the next gain): the new level's
// notice and the reward's both read, and the level shows full, not the whole reward.
TEST_F(QuestsOfficeTest, ARewardThatLevelsUpShowsBothNoticesAndTheLevelReached) {
    ManagerAccess::game_database(gm()).QuestsDB.at(0) = {"contract_complete", 1, 100000, 1000, 0};
    // The counter already meets the goal of 1, so the complete button is there as soon as the
    // office opens.
    Quest(0, 1);
    model().player_info.level = 1;
    model().player_info.exp = 0;
    Open();
    HoldRolls();
    Tap("Canvas/CompleteQuestButton");
    Frames(1);
    EXPECT_EQ(model().player_info.level, 2);
    EXPECT_EQ(Text("Canvas/HUD/ExpBar/ExpLabel"), "400 / 400 XP");
    ASSERT_TRUE(Shown("Canvas/NewLevelPanel"));
    ASSERT_TRUE(Shown("Canvas/QuestCompleteNotice"));
    const engine::RectF level = app().Find("Canvas/NewLevelPanel")->ScreenRect();
    const engine::RectF reward = app().Find("Canvas/QuestCompleteNotice")->ScreenRect();
    // The notices may touch but not overlap: one must end at or above the line where the other
    // begins. A notice at 100 with height 50 allows the other to start at 150.
    EXPECT_TRUE(level.y + level.h <= reward.y || reward.y + reward.h <= level.y)
        << level.y << "+" << level.h << " and " << reward.y << "+" << reward.h;
    // The lower edge of whichever notice is further down must still lie on the canvas.
    EXPECT_LE(std::max(level.y + level.h, reward.y + reward.h), engine::kCanvasHeight);
    // Once both have gone, the next notice takes its own place again.
    Frames(60 * 4);
    EXPECT_FALSE(Shown("Canvas/NewLevelPanel"));
    EXPECT_FALSE(Shown("Canvas/QuestCompleteNotice"));
    // A gain of zero adds nothing itself, but it is the next gain that the rest of the 100000
    // waits for. The level notice is thus placed with no reward notice beside it, and must return
    // to the position measured earlier.
    gm().AddExp(0, false);
    Frames(1);
    EXPECT_FLOAT_EQ(app().Find("Canvas/NewLevelPanel")->ScreenRect().y, level.y);
}

TEST_F(QuestsOfficeTest, TheChainEndsAtItsLastEntryWithNoWayToCompleteBeyondIt) {
    // The last entry marks the end of the chain and cannot be completed itself, so the last quest
    // that pays is the one before it.
    const int last = QuestCount() - 1;
    Quest(last - 1, Entry(last - 1).counter_max);
    Open();
    HoldRolls();
    ASSERT_TRUE(Shown("Canvas/CompleteQuestButton"));
    Tap("Canvas/CompleteQuestButton");
    // Everything below relies on standing at the end of the chain, so the test stops here if the
    // step failed.
    ASSERT_EQ(model().quest_state.current_quest, last);
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/QuestButton"));
    EXPECT_FALSE(Shown("Canvas/CompleteQuestButton"));
    EXPECT_TRUE(Shown("Canvas/QuestsDoneButton"));

    // Even with the last entry's counter full, nothing completes it or reads past the catalogue.
    for (const int index : {last, last + 1, last + 50}) {
        Quest(index, 1000000);
        Frames(1);
        // Called directly because the complete button is hidden here and a tap could not reach
        // this path.
        Feature<QuestButtons>().CompleteQuest();
        EXPECT_EQ(model().quest_state.current_quest, index);
        EXPECT_TRUE(Shown("Canvas/QuestsDoneButton"));
    }
    // The loop leaves the index at last + 50, so the window is opened with a quest number well
    // outside the catalogue.
    Tap("Canvas/QuestsDoneButton");
    EXPECT_TRUE(Shown("Canvas/QuestPanel/Card/AllDone"));
    EXPECT_EQ(Text("Canvas/QuestPanel/Card/Head"),
              ManagerAccess::locale()->GetText("QUESTS_ALL_DONE"));
    EXPECT_FALSE(app()
                     .Find("Canvas/QuestPanel/Card/CollectButton")
                     ->GetComponent<engine::Button>()
                     ->interactable());
    EXPECT_FALSE(Shown("Canvas/QuestPanel/Card/Rewards/AwardMoney"));
}

TEST_F(QuestsOfficeTest, TutorialBeforeStep14HoldsQuestsAndEventsButNotTheBot) {
    model().player_info.tutorial_launched = true;
    model().player_info.tutorial_step = 13;
    Quest(0, 0);
    Open();
    auto& events = Feature<SpecialEvents>();
    // Zero makes a roll due at once, so two seconds of frames would show it if the tutorial did
    // not hold it.
    events.SE_Time = 0;
    // The flag is set without its panel: an opponent that steps once a second would have filled
    // some of the bar within the 120 frames.
    events.is_virus_time = true;
    Frames(120);
    EXPECT_FALSE(Shown("Canvas/QuestButton")) << "buttons keep their state while the tutorial runs";
    EXPECT_FALSE(Shown("Canvas/VirusPanel"));
    // A roll would set this to 120 and a running countdown would take it below zero, so an
    // unchanged zero rules out both.
    EXPECT_FLOAT_EQ(events.SE_Time, 0.0f) << "no roll before step 14";
    EXPECT_FLOAT_EQ(Fill("Canvas/VirusPanel/Card/RivalBar"), 0.0f)
        << "no opponent step before step 14";

    auto& bot = Feature<BonusBot>();
    // The bot is shown by hand below, so its own timer must not roll meanwhile.
    bot.BotTime = 1e6f;
    app().Find("Canvas/BonusBot")->SetActive(true);
    const double money = model().player_info.money;
    Tap("Canvas/BonusBot");
    EXPECT_GE(model().player_info.money, money + 500);

    model().player_info.tutorial_step = 14;
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/QuestButton"));
    // The overdue roll happens in the first frame at step 14. The value is a full 120, not 120
    // less one frame, so the wait is set after that frame's countdown.
    EXPECT_FLOAT_EQ(events.SE_Time, 120.0f) << "the roll runs from step 14";
}

TEST_F(QuestsOfficeTest, TappingTheShownBotPaysOnceAndCountsTheBonus) {
    Quest(0, 0);
    // With a goal of 3 a single bonus counts towards the quest without completing it, so no quest
    // reward mixes into the sums below.
    ManagerAccess::game_database(gm()).QuestsDB.at(0) = {"bonuses_used", 3, 10, 10, 0};
    Open();
    HoldRolls();
    const double money = model().player_info.money;
    const double exp = model().player_info.exp;

    Tap("Canvas/BonusBot");  // hidden: nothing to hit
    EXPECT_DOUBLE_EQ(model().player_info.money, money);

    app().Find("Canvas/BonusBot")->SetActive(true);
    Tap("Canvas/BonusBot");
    const double gain = model().player_info.money - money;
    EXPECT_GE(gain, 500);
    EXPECT_LE(gain, 1499);
    // The gain must be a whole number of dollars: cutting off a fraction would change it.
    EXPECT_DOUBLE_EQ(gain, static_cast<double>(static_cast<int>(gain)));
    EXPECT_DOUBLE_EQ(model().player_info.exp, exp + 50);
    EXPECT_FALSE(Shown("Canvas/BonusBot"));
    EXPECT_TRUE(Shown("Canvas/BonusNotice"));
    EXPECT_EQ(Text("Canvas/BonusNotice/Award"), "+ " + FormatN0(gain) + "$");
    EXPECT_EQ(model().quest_state.cuest_counter, 1);
    EXPECT_DOUBLE_EQ(model().stats.bonuses_used, 1);

    Tap("Canvas/BonusBot");  // gone once collected
    EXPECT_DOUBLE_EQ(model().player_info.money, money + gain);
}

TEST_F(QuestsOfficeTest, BotRollsAfterItsWaitAndWaitsAgain25To120Seconds) {
    Open();
    auto& bot = Feature<BonusBot>();
    // The bound lies a second under 25 to leave room for a countdown that has already begun.
    EXPECT_GT(bot.BotTime, 24.0f) << "the first roll comes after 25 seconds";
    int shown = 0;
    for (int roll = 0; roll < 400; ++roll) {
        // Hidden before each roll, so a bot seen afterwards was brought by this roll and not by an
        // earlier one.
        app().Find("Canvas/BonusBot")->SetActive(false);
        bot.BotTime = 0;
        Frames(1);
        EXPECT_GE(bot.BotTime, 25.0f);
        EXPECT_LE(bot.BotTime, 120.0f);
        shown += Shown("Canvas/BonusBot") ? 1 : 0;
    }
    // One in five: 80 expected.
    EXPECT_GT(shown, 40);
    // The standard deviation is the root of 400 × 0.2 × 0.8, which is 8, so both limits lie at
    // least five deviations from 80 and chance hardly ever fails the test.
    EXPECT_LT(shown, 130);
}

TEST_F(QuestsOfficeTest, EventRollsEvery120SecondsAndPicksAttacksTwiceAsOftenAsViruses) {
    Open();
    auto& se = Feature<SpecialEvents>();
    Feature<BonusBot>().BotTime = 1e6f;
    // The tolerance of 0.1 covers about six frames of countdown.
    EXPECT_NEAR(se.SE_Time, 30.0f, 0.1f) << "first roll after 30 seconds";
    int attacks = 0, viruses = 0;
    for (int roll = 0; roll < 1500; ++roll) {
        se.SE_Time = 0;
        // Called directly instead of through frames, so no time passes: the wait reads exactly 120
        // and no opponent step can move the bars.
        se._GenerateSpecialEvents();
        EXPECT_FLOAT_EQ(se.SE_Time, 120.0f);
        if (se.is_attack_time) {
            ++attacks;
            EXPECT_TRUE(Shown("Canvas/AttackPanel"));
            EXPECT_FLOAT_EQ(se.AttackBar->fill_amount(), 0.0f);
            EXPECT_FLOAT_EQ(se.MyBar2->fill_amount(), 0.0f);
        }
        if (se.is_virus_time) {
            ++viruses;
            EXPECT_TRUE(Shown("Canvas/VirusPanel"));
            EXPECT_FLOAT_EQ(se.VirusBar->fill_amount(), 0.0f);
        }
        // Flags and panels are both cleared, otherwise an event would be counted again in a later
        // round that rolled nothing.
        se.is_attack_time = se.is_virus_time = false;
        app().Find("Canvas/AttackPanel")->SetActive(false);
        app().Find("Canvas/VirusPanel")->SetActive(false);
    }
    // 300 events expected, 200 of them attacks.
    EXPECT_GT(attacks + viruses, 220);
    EXPECT_LT(attacks + viruses, 380);
    // The expected ratio is 2, and anything between 1.5 and 3 passes. The product is taken before
    // the integer division, so 101 viruses give a bound of 151.
    EXPECT_GT(attacks, viruses * 3 / 2);
    EXPECT_LT(attacks, viruses * 3);
}

TEST_F(QuestsOfficeTest, SixtySevenTapsWinTheAttackBeforeTheHacker) {
    Open();
    HoldRolls();
    auto& se = Feature<SpecialEvents>();
    // Force the roll's outcome by starting the attack as the roll does.
    app().Find("Canvas/AttackPanel")->SetActive(true);
    se.is_attack_time = true;
    // The panel has just appeared, so its guard has to run out before the first tap counts.
    Frames(kGuardFrames);
    const double money = model().player_info.money;
    const double exp = model().player_info.exp;
    for (int tap = 0; tap < 66; ++tap) Tap("Canvas/AttackPanel/Card/TapButton");
    // Each tap adds 0.015, and 66 of them make 0.99. The tolerance absorbs the rounding of that
    // many float additions.
    EXPECT_NEAR(se.MyBar2->fill_amount(), 0.99f, 1e-4f);
    EXPECT_TRUE(se.is_attack_time);
    EXPECT_LT(se.AttackBar->fill_amount(), 1.0f) << "156 frames give the hacker at most 3 steps";
    // The 67th tap takes the bar past 1, and the win is settled within that tap.
    Tap("Canvas/AttackPanel/Card/TapButton");
    EXPECT_FALSE(se.is_attack_time);
    EXPECT_FALSE(Shown("Canvas/AttackPanel"));
    EXPECT_TRUE(Shown("Canvas/EventWinNotice"));
    EXPECT_DOUBLE_EQ(model().player_info.money, money + 1500);
    EXPECT_DOUBLE_EQ(model().player_info.exp, exp + 50);
    EXPECT_DOUBLE_EQ(model().stats.fights_complete, 1);
    EXPECT_DOUBLE_EQ(model().stats.events_completed, 1);
    EXPECT_DOUBLE_EQ(model().stats.viruses_killed, 0);
}

TEST_F(QuestsOfficeTest, AnEventIgnoresTapsForItsFirstMomentsAndOnesThatBeganBeforeIt) {
    Open();
    HoldRolls();
    auto& se = Feature<SpecialEvents>();
    // The position is taken while the panel is still hidden, so the press can land there before
    // the panel exists on screen.
    const auto tap_at = *app().CentreOf("Canvas/VirusPanel/Card/TapButton");
    // A press made before the event popped up, released over its button.
    app().input().InjectMouseButton(0, true, tap_at);
    // This frame lets the input see the press before the panel appears.
    Frames(1);
    app().Find("Canvas/VirusPanel")->SetActive(true);
    se.is_virus_time = true;
    // Waiting out the guard leaves the early press as the one reason for the release to be
    // ignored.
    Frames(kGuardFrames);
    app().input().InjectMouseButton(0, false, tap_at);
    Frames(1);
    EXPECT_FLOAT_EQ(se.MyBar->fill_amount(), 0.0f);

    // Shown again: a tap in its first 0.4 s goes nowhere, the one after counts.
    app().Find("Canvas/VirusPanel")->SetActive(false);
    // Hiding and showing the panel starts its guard afresh.
    app().Find("Canvas/VirusPanel")->SetActive(true);
    // Six frames short of the guard, so the next tap comes too early; the six frames after it make
    // up the difference.
    Frames(kGuardFrames - 6);
    Tap("Canvas/VirusPanel/Card/TapButton");
    EXPECT_FLOAT_EQ(se.MyBar->fill_amount(), 0.0f);
    Frames(6);
    Tap("Canvas/VirusPanel/Card/TapButton");
    EXPECT_GT(se.MyBar->fill_amount(), 0.0f);
}

TEST_F(QuestsOfficeTest, VirusStepsOncePerSecondAndALossTakesMoneyDownToZero) {
    Open();
    HoldRolls();
    auto& se = Feature<SpecialEvents>();
    model().player_info.money = 1000;
    const double exp = model().player_info.exp;
    app().Find("Canvas/VirusPanel")->SetActive(true);
    se.is_virus_time = true;
    // The step clock is set to a full second, so the first step falls between the 30 frames below
    // and the 70 reached after the next wait.
    se._timeToUpdate = 1.0f;
    Frames(30);  // half a second: no step yet
    EXPECT_FLOAT_EQ(se.VirusBar->fill_amount(), 0.0f);
    Frames(40);
    const float step = se.VirusBar->fill_amount();
    // One step adds between 0.05 and 0.1.
    EXPECT_GE(step, 0.05f);
    EXPECT_LE(step, 0.1f);
    EXPECT_FALSE(Shown("Canvas/EventLoseNotice"));

    // Even the smallest step of 0.05 brings the bar from here to 1, so the next step loses the
    // game whatever its size.
    se.VirusBar->SetFillAmount(0.95f);
    Frames(70);
    EXPECT_FALSE(se.is_virus_time);
    EXPECT_FALSE(Shown("Canvas/VirusPanel"));
    EXPECT_TRUE(Shown("Canvas/EventLoseNotice"));
    // The loss costs more than the 1000 the player had, and the balance stops at zero.
    EXPECT_DOUBLE_EQ(model().player_info.money, 0);
    EXPECT_DOUBLE_EQ(model().player_info.exp, exp + 10);
    // A lost event counts as completed too; the kill count belongs to wins.
    EXPECT_DOUBLE_EQ(model().stats.events_completed, 1);
    EXPECT_DOUBLE_EQ(model().stats.viruses_killed, 0);
}

TEST_F(QuestsOfficeTest, WithBothEventsRunningTheOpponentServesTheVirusAndTheTapTheAttack) {
    Open();
    HoldRolls();
    auto& se = Feature<SpecialEvents>();
    se.is_virus_time = se.is_attack_time = true;
    // Zero makes the opponent's step due on the direct call below, which then sets the clock back
    // to one second.
    se._timeToUpdate = 0;
    se._UpdateSpecialEventsGame();
    EXPECT_GT(se.VirusBar->fill_amount(), 0.0f);
    EXPECT_FLOAT_EQ(se.AttackBar->fill_amount(), 0.0f);
    EXPECT_FLOAT_EQ(se._timeToUpdate, 1.0f);
    se.ProcessMinigame();
    // With both flags set the tap goes to the attack's own bar, MyBar2, and leaves the virus's
    // MyBar alone.
    EXPECT_FLOAT_EQ(se.MyBar2->fill_amount(), SpecialEvents::kPlayerTap);
    EXPECT_FLOAT_EQ(se.MyBar->fill_amount(), 0.0f);

    // Winning the virus counts it as a killed virus, not a fight.
    se.is_attack_time = false;
    // One tap from here gives 0.99 + 0.015, which passes 1 and wins.
    se.MyBar->SetFillAmount(0.99f);
    se.ProcessMinigame();
    EXPECT_FALSE(se.is_virus_time);
    EXPECT_DOUBLE_EQ(model().stats.viruses_killed, 1);
    EXPECT_DOUBLE_EQ(model().stats.fights_complete, 0);
    // Clearing the attack's flag by hand is not a finish, so the virus is the one event counted.
    EXPECT_DOUBLE_EQ(model().stats.events_completed, 1);
}

}  // namespace
}  // namespace quill
