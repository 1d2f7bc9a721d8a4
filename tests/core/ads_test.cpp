// Rewarded videos that skip a quarter of the running job, and the reminder notification.
#include <gtest/gtest.h>

#include <chrono>

#include "core/manager_access.h"
#include "text/localization_manager.h"
#include "work_fixture.h"

namespace quill::testing {
namespace {

using services::ShowResult;

// Works on recording fakes: what the manager asks for lands in their call lists, and an answer
// arrives when a test sends it, so a test can look at the state between request and result.
class AdsTest : public WorkFixture {
  protected:
    services::FakeVideoAds& video() { return *fakes_.video_ads; }
    services::FakeNotifications& notices() { return *fakes_.notifications; }

    // A 40-point course under way, with a video ready to be watched.
    void CourseWithVideoReady(int day) {
        // Start has to come before SendReady, because it registers the listener that takes the
        // notice. With 40 points to the course, the quarter a video grants is 10.
        model().player_info.day_number = day;
        gm().Start();
        video().SendReady("rewardedVideo");
        gm().StartEducation("art", 1, 40);
    }
};

// The list is compared whole and in order. The listener is set before the service is initialised,
// so a notice sent during initialisation already has somewhere to go.
TEST_F(AdsTest, StartRegistersForNoticesAndInitialisesWithTheConfiguredGame) {
    gm().Start();
    EXPECT_EQ(video().calls, (std::vector<std::string>{"SetListener", "Initialize GAME-1 false"}));
}

// Readiness belongs to one placement: a notice for another leaves it off. Once on, a failed
// showing does not take it back.
TEST_F(AdsTest, OnlyTheRewardedPlacementMakesTheVideoReadyAndItStaysReady) {
    gm().Start();
    video().SendReady("interstitial");
    EXPECT_FALSE(ManagerAccess::ads_is_ready(gm()));
    video().SendReady("rewardedVideo");
    EXPECT_TRUE(ManagerAccess::ads_is_ready(gm()));
    video().SendFinish("rewardedVideo", ShowResult::Failed);
    EXPECT_TRUE(ManagerAccess::ads_is_ready(gm()));
}

// Runs the four kinds of job through one script: ask for the video, send the results that must
// grant nothing, then the one that grants. Each job takes 40 points, so the expected gain is the
// same 10 in every row.
TEST_F(AdsTest, AVideoSkipOfEveryKindGrantsAQuarterOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* kind;
        const char* key;
        const char* progress_event;
    };
    // The key is what the manager remembers between request and result, to know which job the
    // video is for; the event is the one the grant must raise.
    const Case cases[] = {{"contract", "skip_contract", "OnContractProcessed"},
                          {"education", "skip_education", "OnEducationProcess"},
                          {"research", "skip_research", "OnResearchProcess"},
                          {"project", "skip_project", "OnProjectProcess"}};
    gm().Start();
    video().SendReady("rewardedVideo");
    // Raised before use, so the rows run on days 6 to 9. A day of its own for each row shows that
    // the day stored is the current one and not left from the row before.
    int day = 5;
    for (const Case& c : cases) {
        const std::string kind = c.kind;
        model().player_info.day_number = ++day;
        model().player_info.diamonds = 500;
        UseContractTypes({{{1, 40}}, {{2, 1}}});
        ManagerAccess::game_database(gm()).Platforms.at(0).PointsNeed = 40;
        if (kind == "contract") {
            ContractInfo offer;
            offer.contractType = ManagerAccess::game_database(gm()).ContractType(0);
            offer.contractValue = 1;
            model().work_info.available_contracts = {offer};
            gm().TakeContract(0);
        }
        if (kind == "education") gm().StartEducation("speed", 1, 40);
        if (kind == "research") gm().StartResearch(0, 0);
        if (kind == "project") {
            ProjectInfo p;
            p.project_points = 40;
            gm().StartProject(p);
        }
        // Starting from 3 tells adding from setting: the grant has to end at 13, not at 10.
        model().work_info.current_points = 3;
        CountQuest("work_speedup");
        // Cleared after the job has started, and the event recorder is made here too, so that both
        // hold only what the skip itself causes.
        video().calls.clear();
        EventRecorder events(gm());

        if (kind == "contract") gm().SkipContract(true);
        if (kind == "education") gm().SkipEducation(true);
        if (kind == "research") gm().SkipResearch(true);
        if (kind == "project") gm().SkipProject(true);

        // Asking stores the key and shows the video, nothing more. Points, diamonds and the quest
        // count must stay put until the result arrives.
        EXPECT_EQ(ManagerAccess::ads_action(gm()), c.key);
        EXPECT_EQ(video().calls, std::vector<std::string>{"Show rewardedVideo"}) << kind;
        EXPECT_EQ(model().work_info.current_points, 3) << kind;
        EXPECT_EQ(model().player_info.diamonds, 500) << kind;
        EXPECT_EQ(QuestCount(), 0) << kind;

        for (const ShowResult r : {ShowResult::Skipped, ShowResult::Failed}) {
            video().SendFinish("rewardedVideo", r);
        }
        // A finished video of another placement grants nothing either, even while a skip is
        // waiting for its result.
        video().SendFinish("interstitial", ShowResult::Finished);
        EXPECT_EQ(model().work_info.current_points, 3) << kind;
        EXPECT_EQ(model().game_state.latest_ads_day, 0) << kind;
        // The offer stands after the failed attempts: the day is used up by the reward, not by the
        // request.
        EXPECT_TRUE(gm()._IsSkipVideoOffered()) << kind;
        EXPECT_TRUE(events.events().empty()) << kind;

        // Done right before the finish, so that the day read through Saved() below comes from a
        // save made by the reward.
        ForgetSave();
        video().SendFinish("rewardedVideo", ShowResult::Finished);
        // A quarter of 40 on top of the 3 points already worked: 3 + 10 = 13.
        EXPECT_EQ(model().work_info.current_points, 3 + 10) << kind;
        EXPECT_EQ(model().game_state.latest_ads_day, day) << kind;
        EXPECT_FALSE(gm()._IsSkipVideoOffered()) << kind;
        EXPECT_EQ(QuestCount(), 1) << kind;
        EXPECT_EQ(events.events(), std::vector<std::string>{c.progress_event}) << kind;
        EXPECT_EQ(Saved().game_state.latest_ads_day, day) << kind;
        // The key stays until the next request; the job still ends on a tick, not here.
        EXPECT_EQ(ManagerAccess::ads_action(gm()), c.key);
        EXPECT_TRUE(model().work_info.work_started) << kind;
        // Without this the next row would find a day other than 0 where it expects that none has
        // been stored yet.
        model().game_state.latest_ads_day = 0;
    }
}

// The lock compares days, not hours: a video on day 12 closes the offer for the rest of day 12,
// and day 13 opens it again.
TEST_F(AdsTest, AVideoWatchedOnDayTwelveLocksTheOfferUntilDayThirteenAcrossARestart) {
    CourseWithVideoReady(12);
    gm().SkipEducation(true);
    video().SendFinish("rewardedVideo", ShowResult::Finished);
    EXPECT_FALSE(gm()._IsSkipVideoOffered());

    Restart();
    gm().Start();
    // The new manager has to hear that a video is ready. Otherwise the missing offer below would
    // prove nothing about the stored day.
    video().SendReady("rewardedVideo");
    EXPECT_EQ(model().game_state.latest_ads_day, 12);
    EXPECT_EQ(model().player_info.day_number, 12);
    EXPECT_FALSE(gm()._IsSkipVideoOffered());
    model().player_info.day_number = 13;
    EXPECT_TRUE(gm()._IsSkipVideoOffered());
}

// No video has been watched and a day is set, so readiness is the one condition left that can hold
// the offer back.
TEST_F(AdsTest, NoOfferBeforeTheServiceSaysAVideoIsReady) {
    model().player_info.day_number = 3;
    gm().Start();
    EXPECT_FALSE(gm()._IsSkipVideoOffered());
}

// The service outlives a manager that is dropped and made again; until the new one starts,
// the old listener is still the service's, and must reach nobody.
TEST_F(AdsTest, NoticesForAManagerThatIsGoneReachNobody) {
    CourseWithVideoReady(4);
    gm().SkipEducation(true);
    Restart();
    // Read after the restart, as the new manager's model is the one that the late notices must
    // leave alone.
    const int points = model().work_info.current_points;
    video().SendFinish("rewardedVideo", ShowResult::Finished);
    video().SendReady("rewardedVideo");
    video().SendError("late");
    EXPECT_EQ(model().game_state.latest_ads_day, 0);
    EXPECT_EQ(model().work_info.current_points, points);
    // The ready notice was sent after the restart too, but this manager has not called Start and
    // so has not put its own listener in place.
    EXPECT_FALSE(ManagerAccess::ads_is_ready(gm()));
}

TEST_F(AdsTest, ErrorAndStartNoticesOnlyWriteALogLine) {
    gm().Start();
    // Capturing begins after Start, so lines written while starting cannot add to the counts of
    // exactly one below.
    LogCapture log;
    const GameModel before = model();
    video().SendError("no fill for placement");
    video().SendStart("rewardedVideo");
    EXPECT_EQ(log.CountContaining("no fill for placement"), 1);
    EXPECT_EQ(log.CountContaining("rewardedVideo"), 1);
    // Comparing the models as JSON text covers each field that is saved, with no list of them to
    // keep up here.
    EXPECT_EQ(ToJsonText(model()), ToJsonText(before));
    EXPECT_FALSE(ManagerAccess::ads_is_ready(gm()));
}

// Swaps in a small text table of its own, so the expected title and text do not depend on the
// game's translations.
class ReminderTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        ASSERT_TRUE(texts_.LoadTable(R"(<Language ID="0" LANG="English">
            <Text key="NOTY_TITLE">The office misses you</Text>
            <Text key="NOTY_TEXT">Your clients are waiting.</Text></Language>)",
                                     "reminder test"));
        texts_.SetLocalizationID(0);
        // The accessor gives the pointer itself by reference, so it can be replaced; the old value
        // is kept for TearDown to put back.
        saved_locale_ = ManagerAccess::locale();
        ManagerAccess::locale() = &texts_;
    }
    // The locale goes back before the base class tears down and before texts_ is destroyed with
    // the fixture; otherwise the shared pointer would be left dangling for the next test.
    void TearDown() override {
        ManagerAccess::locale() = saved_locale_;
        AdsTest::TearDown();
    }
    LocalizationManager texts_;
    LocalizationManager* saved_locale_ = nullptr;
};

class PhoneReminderTest : public ReminderTest,
                          public ::testing::WithParamInterface<engine::RuntimePlatform> {};

TEST_P(PhoneReminderTest, TheFirstStartSchedulesTheReminderOnce) {
    // The platform has to be set before Start, which decides on scheduling.
    engine::Device::SetPlatform(GetParam());
    gm().Start();

    // The stored 1 marks the reminder as scheduled. It outlives the restart below, after which
    // Start adds neither a channel nor a second reminder.
    EXPECT_EQ(engine::Preferences::GetInt("notifications"), 1);
    EXPECT_EQ(notices().calls, (std::vector<std::string>{"RegisterChannel quillmoor2",
                                                         "ScheduleRepeating quillmoor2"}));
    ASSERT_EQ(notices().channels.size(), 1u);
    const services::NotificationChannel& ch = notices().channels[0];
    EXPECT_EQ(ch.name, "Quillmoor");
    EXPECT_EQ(ch.description, "Quillmoor 2 Notifications Channel");
    EXPECT_EQ(ch.importance, services::Importance::High);
    EXPECT_FALSE(ch.can_bypass_dnd);
    EXPECT_FALSE(ch.can_show_badge);
    EXPECT_FALSE(ch.enable_lights);
    EXPECT_TRUE(ch.enable_vibration);
    EXPECT_EQ(ch.lock_screen_visibility, services::LockScreenVisibility::Public);
    ASSERT_EQ(notices().scheduled.size(), 1u);
    const services::RepeatingReminder& r = notices().scheduled[0];
    EXPECT_EQ(r.title, "The office misses you");
    EXPECT_EQ(r.text, "Your clients are waiting.");
    // Half an hour, 1800 seconds, compared exactly: this holds only while the clock does not move
    // between Start and this line.
    EXPECT_EQ(r.fire_time.ToSeconds() - engine::Clock::Now().ToSeconds(), 30 * 60);
    EXPECT_EQ(r.repeat_interval, std::chrono::hours(10));

    Restart();
    gm().Start();
    EXPECT_EQ(notices().scheduled.size(), 1u);
    EXPECT_EQ(notices().calls.size(), 2u);
}

// Android's notifications, or a phone browser's page.
INSTANTIATE_TEST_SUITE_P(OnAPhone, PhoneReminderTest,
                         ::testing::Values(engine::RuntimePlatform::Android,
                                           engine::RuntimePlatform::Browser));

TEST_F(ReminderTest, OnTheDesktopNothingIsScheduledAndThePreferenceStaysOff) {
    engine::Device::SetPlatform(engine::RuntimePlatform::Desktop);
    gm().Start();
    EXPECT_TRUE(notices().calls.empty());
    EXPECT_EQ(engine::Preferences::GetInt("notifications"), 0);
    // GetInt gives 0 for a missing key as well, so HasKey is needed to show that nothing was
    // stored at all.
    EXPECT_FALSE(engine::Preferences::HasKey("notifications"));
}

}  // namespace
}  // namespace quill::testing
