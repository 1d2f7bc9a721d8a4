// The desktop defaults and the recording fakes behave as the game manager relies on.
#include "services/services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "services/fake_services.h"
#include "test_support.h"

namespace quill::services {
namespace {

using quill::testing::LogCapture;

// Checks two sets of service implementations behind the same interfaces. The desktop defaults
// accept every call made here, answer game services and video requests as failed, and do so from
// Pump. The fakes write each call into a list and hold the answer back until the test releases it
// with a Complete or Send call, which lets a test choose the moment and the outcome. In both,
// callbacks append to a local list, so one comparison checks the content and the order of the
// answers.
TEST(DesktopServices, OneLineSaysAllThatIsNotConfigured) {
    // Must exist before the services are made, because the line under test is written while they
    // are being made.
    LogCapture log(LogCapture::Echo::Muted);
    Services services = MakeDesktopServices();
    // Fatal, because the loop below reads the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    for (const char* off :
         {"game services", "analytics", "attribution", "rewarded videos", "reminders"})
        EXPECT_NE(log.lines()[0].text.find(off), std::string::npos)
            << off << " in " << log.lines()[0].text;
    services.game_services->Activate({});
    services.game_services->Authenticate([](bool, const std::string&) {});
    services.analytics->LogEvent("days_in_game", {{"days", std::string("3")}});
    services.attribution->TrackEvent({"abc123", {}});
    services.notifications->ScheduleRepeating({});
    services.Pump();
    EXPECT_EQ(log.lines().size(), 1u);  // using them adds nothing
}

// Four requests are queued and then pumped together: the answers must come in the order of the
// requests, each with its failure reason, and none before the pump.
TEST(DesktopServices, AnswerEveryRequestAsFailedFromPumpOnly) {
    LogCapture log(LogCapture::Echo::Muted);
    Services services = MakeDesktopServices();
    std::vector<std::string> answers;
    services.game_services->Authenticate([&](bool ok, const std::string& status) {
        answers.push_back(std::string("auth ") + (ok ? "ok " : "failed ") + status);
    });
    services.game_services->OpenSavedGame(
        "quillmoor_2", DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
        [&](RequestStatus status, const SavedGame& game) {
            answers.push_back("open " + game.name + " " + RequestStatusName(status));
        });
    services.game_services->ReportProgress("ID", 100, [&](bool ok) {
        answers.push_back(ok ? "report ok" : "report failed");
        // An answer that asks again is answered by the next pump, not this one.
        services.game_services->ReportScore("ID", 1, [&](bool) { answers.push_back("score"); });
    });
    // The listener's callbacks are, in order, ready, start, finish and error. Only finish is set,
    // as a video that cannot be shown is reported through it with the result Failed.
    services.video_ads->SetListener({nullptr, nullptr,
                                     [&](const std::string& placement, ShowResult result) {
                                         answers.push_back("video " + placement + " " +
                                                           ShowResultName(result));
                                     },
                                     nullptr});
    EXPECT_FALSE(services.video_ads->IsReady("rewardedVideo"));
    services.video_ads->Show("rewardedVideo");
    bool initialized = false;
    // Initialization is the exception among the failures: it completes even without a configured
    // service, so code waiting for the callback goes on. It too waits for the pump.
    services.analytics->Initialize("APP", [&] { initialized = true; });
    EXPECT_FALSE(services.analytics->IsInitialized());

    EXPECT_TRUE(answers.empty());  // nothing from inside the requests
    services.Pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"auth failed NotAuthenticated",
                                                 "open quillmoor_2 NotAuthenticated",
                                                 "report failed", "video rewardedVideo Failed"}));
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(services.analytics->IsInitialized());
    EXPECT_FALSE(services.game_services->IsAuthenticated());
    // Answers the score request that the report callback queued during the first pump.
    services.Pump();
    EXPECT_EQ(answers.back(), "score");
    services.Pump();
    // A third pump adds nothing: four answers from the first and one from the second make five, so
    // no request is answered twice.
    EXPECT_EQ(answers.size(), 5u);
}

TEST(FakeServices, GameServicesRecordCallsAndAnswerOldestFirst) {
    FakeServices fakes = MakeFakeServices();
    Services services = std::move(fakes.services);  // as the game manager would take them
    // The services have been moved, but the fakes themselves stay where they are, so this
    // reference reaches the same object the game now uses. It is valid as long as the local
    // services live.
    FakeGameServices& fake = *fakes.game_services;

    std::vector<std::string> answers;
    services.game_services->Activate({true, true});
    services.game_services->Authenticate([&](bool ok, const std::string& status) {
        answers.push_back((ok ? "signed in " : "failed ") + status);
    });
    EXPECT_FALSE(services.game_services->IsAuthenticated());
    // Completing runs the callback of the waiting request and returns true; with nothing waiting
    // it returns false, as the next line shows.
    EXPECT_TRUE(fake.CompleteAuthenticate(true, "Success"));
    EXPECT_FALSE(fake.CompleteAuthenticate(true, "Success"));  // nothing pending any more
    EXPECT_TRUE(services.game_services->IsAuthenticated());

    // Two opens in flight: each answer goes to the request that started it.
    services.game_services->OpenSavedGame(
        "quillmoor_2", DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
        [&](RequestStatus, const SavedGame&) { answers.push_back("read request"); });
    services.game_services->OpenSavedGame(
        "quillmoor_2", DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
        [&](RequestStatus, const SavedGame& game) {
            answers.push_back("write request");
            // Commits from inside the open's callback, as a real save does: the handle arrives
            // with the answer. The commit then waits for its own completion.
            services.game_services->CommitUpdate(
                game, {}, {'{', '}'}, [&](RequestStatus s, const SavedGame&) {
                    answers.push_back(std::string("written ") + RequestStatusName(s));
                });
        });
    EXPECT_EQ(fake.PendingOpens(), 2u);
    const SavedGame slot{"quillmoor_2", "desc", 9};
    // The oldest open is answered first, so this one reaches the read request and the next one the
    // write request, although both name the same slot.
    EXPECT_TRUE(fake.CompleteOpen(RequestStatus::Success, slot));
    EXPECT_TRUE(fake.CompleteOpen(RequestStatus::Success, slot));
    // There is a commit to complete only because the second open's callback has just made one.
    EXPECT_TRUE(fake.CompleteCommit(RequestStatus::Success, slot));

    services.game_services->IncrementAchievement(
        "ACH", 3, [&](bool ok) { answers.push_back(ok ? "inc ok" : "inc failed"); });
    services.game_services->ReportScore("LBD", 42, [&](bool) { answers.push_back("score"); });
    // Achievement and score reports wait in one common queue: false goes to the increment made
    // first, true to the score after it.
    EXPECT_TRUE(fake.CompleteReport(false));
    EXPECT_TRUE(fake.CompleteReport(true));
    services.game_services->SignOut();
    // Every request has been answered by its Complete call before this point, so the pump matters
    // here only for the count checked at the end.
    services.Pump();

    EXPECT_EQ(answers,
              (std::vector<std::string>{"signed in Success", "read request", "write request",
                                        "written Success", "inc failed", "score"}));
    // The history holds calls and not answers, in the order they were made. A commit is listed by
    // its size, and its bytes are kept separately.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{
                              "Activate saved_games=1 debug_log=1", "Authenticate",
                              "OpenSavedGame quillmoor_2 ReadCacheOrNetwork UseLongestPlaytime",
                              "OpenSavedGame quillmoor_2 ReadCacheOrNetwork UseLongestPlaytime",
                              "CommitUpdate quillmoor_2 2 bytes", "IncrementAchievement ACH 3",
                              "ReportScore LBD 42", "SignOut"}));
    ASSERT_EQ(fake.committed.size(), 1u);
    EXPECT_EQ(fake.committed[0], (std::vector<std::uint8_t>{'{', '}'}));
    // Signing out undoes the sign-in that was completed earlier.
    EXPECT_FALSE(fake.IsAuthenticated());
    EXPECT_EQ(fake.pump_count, 1);
}

// Walks through the other four fakes in turn, checking for each the recorded calls and the data
// kept beside them.
TEST(FakeServices, AnalyticsAttributionVideoAndNotificationsRecord) {
    FakeServices fakes = MakeFakeServices();
    Services& services = fakes.services;

    bool activated_after_init = false;
    services.analytics->Initialize("APP", [&] {
        // Noted from inside the callback, to show that the service already counts as initialized
        // when it runs. Code that activates the app right there depends on that order.
        activated_after_init = services.analytics->IsInitialized();
        services.analytics->ActivateApp();
    });
    EXPECT_FALSE(activated_after_init);
    EXPECT_TRUE(fakes.analytics->CompleteInitialize());
    EXPECT_TRUE(activated_after_init);
    // The parameters mix text and integer values, and the trailing 1500.0 is the event's own
    // value, stored apart from them.
    services.analytics->LogEvent(
        "fb_mobile_spent_credits",
        {{"fb_content_id", std::string("currency_1")}, {"fb_success", std::int64_t{1}}}, 1500.0);
    ASSERT_EQ(fakes.analytics->events.size(), 1u);
    const LoggedEvent& event = fakes.analytics->events[0];
    EXPECT_EQ(event.value, std::optional<double>(1500.0));
    EXPECT_EQ(ParamText(event.parameters.at("fb_content_id")), "currency_1");
    EXPECT_EQ(ParamText(event.parameters.at("fb_success")), "1");
    // ActivateApp comes between the other two because it was called from the initialization
    // callback.
    EXPECT_EQ(fakes.analytics->calls,
              (std::vector<std::string>{"Initialize APP", "ActivateApp",
                                        "LogEvent fb_mobile_spent_credits"}));

    services.attribution->Start("APPTOKEN", AttributionEnvironment::Production);
    services.attribution->TrackEvent({"abc123", {{"credits", "1500"}}});
    ASSERT_EQ(fakes.attribution->events.size(), 1u);
    EXPECT_EQ(fakes.attribution->events[0].callback_parameters.at("credits"), "1500");
    EXPECT_EQ(fakes.attribution->calls,
              (std::vector<std::string>{"Start APPTOKEN Production", "TrackEvent abc123"}));

    std::vector<std::string> notices;
    services.video_ads->SetListener(
        {[&](const std::string& p) { notices.push_back("ready " + p); },
         [&](const std::string& p) { notices.push_back("start " + p); },
         [&](const std::string& p, ShowResult r) {
             notices.push_back("finish " + p + " " + ShowResultName(r));
         },
         [&](const std::string& m) { notices.push_back("error " + m); }});
    services.video_ads->Initialize("GAME", false);
    // Initializing does not make a placement ready; only the ready notice sent below does.
    EXPECT_FALSE(services.video_ads->IsReady("rewardedVideo"));
    fakes.video_ads->SendReady("rewardedVideo");
    EXPECT_TRUE(services.video_ads->IsReady("rewardedVideo"));
    services.video_ads->Show("rewardedVideo");
    fakes.video_ads->SendStart("rewardedVideo");
    // The test picks the result, so a skipped video can be told from a finished one without
    // showing anything.
    fakes.video_ads->SendFinish("rewardedVideo", ShowResult::Skipped);
    fakes.video_ads->SendError("no fill");
    EXPECT_EQ(notices, (std::vector<std::string>{"ready rewardedVideo", "start rewardedVideo",
                                                 "finish rewardedVideo Skipped", "error no fill"}));
    // The Send calls are absent here: they stand for the service's side, and the list holds what
    // the game asked for.
    EXPECT_EQ(
        fakes.video_ads->calls,
        (std::vector<std::string>{"SetListener", "Initialize GAME false", "Show rewardedVideo"}));
    // An emptied listener silences the notices (its owner went away).
    services.video_ads->SetListener({});
    // Sent with no callbacks set: it must neither crash nor reach the old listener, so the count
    // stays at four.
    fakes.video_ads->SendFinish("rewardedVideo", ShowResult::Finished);
    EXPECT_EQ(notices.size(), 4u);

    NotificationChannel channel;
    channel.id = "quillmoor2";
    services.notifications->RegisterChannel(channel);
    RepeatingReminder reminder;
    reminder.channel_id = "quillmoor2";
    reminder.repeat_interval = std::chrono::hours(10);
    // A scheduled reminder gets a nonzero identifier.
    EXPECT_NE(services.notifications->ScheduleRepeating(reminder), 0);
    ASSERT_EQ(fakes.notifications->scheduled.size(), 1u);
    EXPECT_EQ(fakes.notifications->scheduled[0].repeat_interval, std::chrono::hours(10));
    services.notifications->CancelAll();
    // Cancelling empties the scheduled reminders, while the history of calls below still shows
    // that one was made.
    EXPECT_TRUE(fakes.notifications->scheduled.empty());
    EXPECT_EQ(fakes.notifications->calls,
              (std::vector<std::string>{"RegisterChannel quillmoor2",
                                        "ScheduleRepeating quillmoor2", "CancelAll"}));
}

// Whole doubles lose their fraction, so 1500.0 gives "1500" with neither a thousands separator nor
// ".0", and 0.1 comes out without the extra digits of its binary value.
TEST(ParamText, WritesNumbersWithoutLocaleSeparators) {
    EXPECT_EQ(ParamText(ParamValue(std::string("5"))), "5");
    EXPECT_EQ(ParamText(ParamValue(std::int64_t{-12})), "-12");
    EXPECT_EQ(ParamText(ParamValue(1500.0)), "1500");
    EXPECT_EQ(ParamText(ParamValue(0.1)), "0.1");
}

}  // namespace
}  // namespace quill::services
