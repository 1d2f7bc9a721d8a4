// The manager's lifecycle: events, the single instance, scene switching and the frame gate.
#include "fixture.h"

namespace quill {
namespace {

using testing::GameFixture;

// Covers Event and Subscription on their own first, then a whole manager from the fixture: which
// instance stays registered, when a requested scene becomes active and when the day clock moves.
// Time passes only through the values given to Update, so the tests need no waiting.
TEST(EventSemantics, OrderRemovalDuringRaiseAndLateAdds) {
    Event event;
    event.raise();  // nobody listening: nothing happens
    std::vector<std::string> calls;
    Subscription second;
    Subscription late;
    Subscription first = event.add([&] {
        calls.push_back("first");
        second.Reset();  // removed during the raise: not called afterwards
        // Added in mid-raise, it is first called by the next raise. The Active check keeps that
        // next raise from adding it again.
        if (!late.Active()) late = event.add([&] { calls.push_back("late"); });
    });
    second = event.add([&] { calls.push_back("second"); });
    Subscription third = event.add([&] { calls.push_back("third"); });
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "late"}));
    {
        // Leaving the block destroys the subscription, which removes its callback before the next
        // raise.
        Subscription scoped = event.add([&] { calls.push_back("scoped"); });
    }
    calls.clear();
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "late"}));
}

TEST(EventSemantics, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription sub;
    {
        Event event;
        sub = event.add([] {});
    }
    // The event is already gone here, so Reset has to manage without it.
    sub.Reset();
    EXPECT_FALSE(sub.Active());
}

class Manager : public GameFixture {};

TEST_F(Manager, SecondManagerRemovesItselfAndTheFirstKeepsItsModelAndSubscribers) {
    model().player_info.money = 1234;
    int raised = 0;
    auto sub = gm().OnDayChanged.add([&] { ++raised; });
    {
        // Both the construction and the destruction of the second manager must leave Instance
        // pointing at the first.
        GameManager second(MakeSetup());
        EXPECT_FALSE(second.IsRegistered());
        EXPECT_EQ(GameManager::Instance(), &gm());
    }
    EXPECT_EQ(GameManager::Instance(), &gm());
    EXPECT_EQ(model().player_info.money, 1234);
    gm().OnDayChanged.raise();
    EXPECT_EQ(raised, 1);
}

TEST_F(Manager, SceneSwitchesOneAndAHalfSecondsAfterTheCall) {
    gm().LoadGameLevel("GameScene");
    // 89 steps of 1/60 s make about 1.48 s, just short of the switch. The 90th reaches 1.5 s only
    // up to float rounding, hence two more steps before the check.
    for (int i = 0; i < 89; ++i) gm().Update(1.0f / 60.0f);
    EXPECT_EQ(gm().ActiveSceneName(), "");
    gm().Update(1.0f / 60.0f);
    gm().Update(1.0f / 60.0f);
    EXPECT_EQ(gm().ActiveSceneName(), "GameScene");
}

TEST_F(Manager, DayClockRunsOnlyInTheGameSceneAndNotWhilePaused) {
    gm().Update(1.0f);
    EXPECT_EQ(model().player_info.time, 0.0f);  // loader or menu: the clock stands still
    gm().LoadGameLevel("GameScene");
    // This step completes the switch, so the next one runs with the game scene active.
    gm().Update(1.5f);
    gm().Update(1.0f);
    const float running = model().player_info.time;
    EXPECT_GT(running, 0.0f);
    model().is_paused = true;
    for (int i = 0; i < 600; ++i) gm().Update(1.0f);
    EXPECT_EQ(model().player_info.time, running);
    EXPECT_EQ(model().player_info.day_number, 0);
}

}  // namespace
}  // namespace quill
