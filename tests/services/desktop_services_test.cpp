// The desktop analytics file, the sponsored break, and building the set from the configuration.
#include "services/desktop_services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "services/desktop_analytics.h"
#include "services/desktop_fixture.h"
#include "services/desktop_game_services.h"
#include "services/desktop_video_ads.h"

namespace quill::services {
namespace {

using nlohmann::json;
using testing::CapturedLog;
using testing::ReadText;
using testing::ScratchFolder;

// Tests the desktop services in three groups: event files are read back from disk as one JSON
// value a line, a timed break is stepped frame by frame while its listener calls are noted as
// text, and whole service sets are built from configuration text and recognised by their concrete
// types. Time is repeatable because the clock is fixed or the frame lengths are passed in by hand.
// Captured logs show what is reported and that identifiers stay out of the messages. A malformed
// line makes the parse throw, which fails the test that read it.
std::vector<json> Lines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::istringstream in(ReadText(file));
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

// ---------------------------------------------------------------- analytics and attribution

class DesktopAnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetPlatformForTests();
        // The fixed time makes the written line exact: these numbers come back as
        // 2026-12-23T18:33:34.
        engine::Clock::Set({2026, 12, 23, 18, 33, 34});
    }
    // The clock is shared by the whole process, so a test that left it fixed would hand this date
    // to the tests after it.
    void TearDown() override { engine::Clock::Resume(); }
    CapturedLog log_;
    ScratchFolder folder_;
};

TEST_F(DesktopAnalyticsTest, EachEventIsOneLineWithItsTypedParametersValueAndTime) {
    DesktopAnalytics analytics(folder_.path() / "analytics.jsonl");
    analytics.LogEvent("fb_mobile_spent_credits",
                       {{"fb_content", std::string("Spend in-game Money currency (1500$)")},
                        {"fb_content_id", std::string("currency_1")}},
                       1500.0);
    analytics.LogEvent("fb_mobile_tutorial_completion",
                       {{"fb_success", std::int64_t{1}}, {"fb_content", std::string("Пётр")}},
                       std::nullopt);
    const auto lines = Lines(analytics.file());
    ASSERT_EQ(lines.size(), 2u);
    // The line as written: keys in this order, nothing else in it.
    std::string first;
    // The raw text is compared because a parsed json object sorts its keys by name and would hide
    // the order in which they were written.
    std::getline(std::istringstream(ReadText(analytics.file())) >> std::ws, first);
    EXPECT_EQ(
        first,
        R"j({"name":"fb_mobile_spent_credits","parameters":{"fb_content":"Spend in-game Money currency (1500$)","fb_content_id":"currency_1"},"value":1500.0,"time":"2026-12-23T18:33:34"})j");
    EXPECT_EQ(lines[1]["parameters"]["fb_success"], 1);  // a whole number, not text
    EXPECT_EQ(lines[1]["parameters"]["fb_content"], "Пётр");
    // An event without a value has null here, which keeps it apart from one whose value is 0.
    EXPECT_TRUE(lines[1]["value"].is_null());
}

TEST_F(DesktopAnalyticsTest, InitialisationCompletesFromPumpAndActivationIsWritten) {
    DesktopAnalytics analytics(folder_.path() / "analytics.jsonl");
    bool done = false;
    // Initialize only asks for the start. Both the callback and the initialised state wait for
    // Pump, so the caller never gets its answer from inside its own call.
    analytics.Initialize("APP", [&] { done = true; });
    EXPECT_FALSE(analytics.IsInitialized());
    EXPECT_FALSE(done);
    analytics.Pump();
    EXPECT_TRUE(done);
    EXPECT_TRUE(analytics.IsInitialized());
    analytics.ActivateApp();
    const auto lines = Lines(analytics.file());
    // Initialising writes nothing itself; the only line comes from ActivateApp.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "app_activated");
    EXPECT_EQ(ReadText(analytics.file()).find("APP"), std::string::npos);
}

TEST_F(DesktopAnalyticsTest, AttributionLinesCarryTheTokenButTheLogNever) {
    DesktopAttribution attribution(folder_.path() / "attribution.jsonl");
    // Start writes a line of its own that names the environment, so the tracked event is the
    // second of two.
    attribution.Start("apptok", AttributionEnvironment::Sandbox);
    attribution.TrackEvent({"tok042", {{"level", "5"}}});
    const auto lines = Lines(attribution.file());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["start"], "Sandbox");
    EXPECT_EQ(lines[1]["token"], "tok042");
    // The json library reads a list of pairs that begin with a string as an object, here one with
    // the key level. The extra parentheses keep the macro from splitting its arguments at the
    // comma.
    EXPECT_EQ(lines[1]["callback_parameters"], (json{{"level", "5"}}));
    EXPECT_FALSE(log_.AnyContains("tok042"));
    EXPECT_FALSE(log_.AnyContains("apptok"));
}

TEST_F(DesktopAnalyticsTest, AnUnwritableFileIsReportedOnceAndTheGameGoesOn) {
    // The subfolder does not exist and is not created, so both events below fail to be written;
    // only the first failure may be logged.
    DesktopAnalytics analytics(folder_.path() / "missing" / "analytics.jsonl");
    analytics.LogEvent("days_in_game", {{"days", std::string("2")}}, std::nullopt);
    analytics.LogEvent("days_in_game", {{"days", std::string("3")}}, std::nullopt);
    int warnings = 0;
    // Each comparison adds 0 or 1, so this is the number of matching log lines, not of matches
    // within them.
    for (const auto& l : log_.lines) warnings += l.find("cannot be written") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// ---------------------------------------------------------------- the sponsored break

class SponsoredBreakTest : public ::testing::Test {
  protected:
    // Each listener call becomes one line of text in a single list, so a test compares the kind,
    // the placement and the order of the notices all at once.
    SponsoredBreakTest() : ads_("rewardedVideo") {
        VideoAdsListener listener;
        listener.on_ready = [this](const std::string& p) { notices_.push_back("ready " + p); };
        listener.on_start = [this](const std::string& p) { notices_.push_back("start " + p); };
        listener.on_finish = [this](const std::string& p, ShowResult r) {
            notices_.push_back(std::string("finish ") + p + " " + ShowResultName(r));
        };
        listener.on_error = [this](const std::string& m) { notices_.push_back("error " + m); };
        ads_.SetListener(std::move(listener));
    }
    void MakeReady() {
        ads_.Initialize("1234567", false);
        ads_.Pump();
        // Drops the ready notice, so the tests list only what follows from Show.
        notices_.clear();
    }
    // Frames of 1/60 s for `seconds`, pumping each one as the frame loop does.
    void Watch(double seconds) {
        // Adding a half rounds to the nearest frame. 14.9 s is 894 frames, but a product a hair
        // below that would be cut to 893 without it.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            ads_.Advance(1.0f / 60.0f);
            ads_.Pump();
        }
    }

    DesktopVideoAds ads_;
    std::vector<std::string> notices_;
};

TEST_F(SponsoredBreakTest, ReadyOnlyAfterInitialisationIsAnswered) {
    EXPECT_FALSE(ads_.IsReady("rewardedVideo"));
    ads_.Initialize("1234567", false);
    // Asking for initialisation is not enough; the break becomes ready when Pump answers, and then
    // only for the placement given to the constructor.
    EXPECT_FALSE(ads_.IsReady("rewardedVideo"));
    ads_.Pump();
    EXPECT_TRUE(ads_.IsReady("rewardedVideo"));
    EXPECT_FALSE(ads_.IsReady("interstitial"));
    EXPECT_EQ(notices_, (std::vector<std::string>{"ready rewardedVideo"}));
}

TEST_F(SponsoredBreakTest, WithoutAGameIdItIsNeverReady) {
    ads_.Initialize("", false);
    ads_.Pump();
    EXPECT_FALSE(ads_.IsReady("rewardedVideo"));
    // The error is the only notice, so no ready notice was sent either.
    ASSERT_EQ(notices_.size(), 1u);
    // A search limited to position 0 tests for a prefix, which leaves the wording of the message
    // free to change.
    EXPECT_EQ(notices_[0].rfind("error ", 0), 0u);
}

TEST_F(SponsoredBreakTest, WatchedToTheEndItFinishesAfterFifteenSeconds) {
    MakeReady();
    ads_.Show("rewardedVideo");
    ASSERT_TRUE(ads_.active_break().has_value());
    EXPECT_FLOAT_EQ(ads_.active_break()->remaining, 15.0f);
    Watch(14.9);
    EXPECT_EQ(notices_, (std::vector<std::string>{"start rewardedVideo"}));
    // The tolerance is slightly more than one frame (about 0.017 s), enough for the rounding that
    // builds up over 894 small subtractions.
    EXPECT_NEAR(ads_.active_break()->remaining, 0.1f, 0.02f);
    // Another 12 frames bring the total to 15.1 s, just past the end, so the break finishes within
    // this call and must report it only once.
    Watch(0.2);
    EXPECT_EQ(notices_,
              (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo Finished"}));
    EXPECT_FALSE(ads_.active_break().has_value());
    EXPECT_TRUE(ads_.IsReady("rewardedVideo"));  // another break may follow another day
}

TEST_F(SponsoredBreakTest, ClosedEarlyItIsSkipped) {
    MakeReady();
    ads_.Show("rewardedVideo");
    Watch(5);
    ads_.Close();
    ads_.Pump();
    // Twenty seconds is longer than a whole break, so a timer still running after Close would add
    // a Finished notice here.
    Watch(20);  // nothing more comes of it
    EXPECT_EQ(notices_,
              (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo Skipped"}));
}

TEST_F(SponsoredBreakTest, AStalledWindowDoesNotWatchTheBreak) {
    MakeReady();
    ads_.Show("rewardedVideo");
    ads_.Advance(600.0f);  // the window was hidden for ten minutes
    ads_.Pump();
    EXPECT_TRUE(ads_.active_break().has_value());
    // One call to Advance counts for at most kLongestFrame, however long the frame was. Otherwise
    // 600 s would use up all 15 at once and a hidden window would count as a break watched to the
    // end.
    EXPECT_FLOAT_EQ(ads_.active_break()->remaining, 15.0f - DesktopVideoAds::kLongestFrame);
}

TEST_F(SponsoredBreakTest, AShowThatCannotOpenAnswersFailed) {
    struct Case {
        const char* what;
        bool ready;
        const char* placement;
        bool already_open;
    };
    for (const Case& c : {Case{"not ready", false, "rewardedVideo", false},
                          Case{"unknown placement", true, "banner", false},
                          Case{"already open", true, "rewardedVideo", true}}) {
        SCOPED_TRACE(c.what);
        // Every case gets its own object, since an open break or a finished initialisation would
        // carry over to the next one.
        DesktopVideoAds ads("rewardedVideo");
        std::vector<std::string> finishes;
        int errors = 0;
        VideoAdsListener listener;
        listener.on_finish = [&](const std::string& p, ShowResult r) {
            finishes.push_back(p + " " + ShowResultName(r));
        };
        listener.on_error = [&](const std::string&) { ++errors; };
        ads.SetListener(listener);
        if (c.ready) ads.Initialize("1234567", false);
        ads.Pump();
        // The first Show opens the break and the second is refused. No time passes, so the one
        // finish notice below belongs to the refused call.
        if (c.already_open) ads.Show("rewardedVideo");
        ads.Show(c.placement);
        ads.Pump();
        // A refused Show still calls on_finish, with Failed, in addition to on_error, so a caller
        // that waits only for the finish is not left hanging.
        EXPECT_EQ(finishes, (std::vector<std::string>{std::string(c.placement) + " Failed"}));
        EXPECT_EQ(errors, 1);
        // An open break goes on regardless.
        EXPECT_EQ(ads.active_break().has_value(), c.already_open);
    }
}

// ---------------------------------------------------------------- building the set

const char* const kFullConfig = R"({
  "game_services": {"application_id": "APPID0000001", "cloud_folder": "cloud",
                    "achievements": {"achievement_first_steps": "ACHID000000000001"},
                    "leaderboards": {"leaderboard_days": "LBDID000000000001"}},
  "analytics": {"app_id": "ANALYTICSID00001"},
  "attribution": {"app_token": "ATTRTOKEN0001", "event_tokens": {"days_in_game": "tokd17"}},
  "video_ads": {"game_id": "VIDEOGAME01"}
})";
// These repeat the identifiers in kFullConfig, and the log checks look only for what is listed
// here. An identifier added to the configuration has to be added here too.
const char* const kIdentifiers[] = {"APPID0000001",     "ACHID000000000001", "LBDID000000000001",
                                    "ANALYTICSID00001", "ATTRTOKEN0001",     "tokd17",
                                    "VIDEOGAME01"};

class DesktopSetTest : public ::testing::Test {
  protected:
    void WriteConfig(const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(folder_.path() / "services.json") << text;
    }
    void ExpectNoIdentifierLogged() const {
        for (const char* id : kIdentifiers) EXPECT_FALSE(log_.AnyContains(id)) << id;
    }
    CapturedLog log_;
    ScratchFolder folder_;
};

TEST_F(DesktopSetTest, AFullConfigurationBuildsEveryDesktopService) {
    WriteConfig(kFullConfig);
    Services services = LoadDesktopServices(folder_.path());
    // A service that is off still has an object behind its pointer, so a null check would not tell
    // the two apart; the concrete type does.
    auto* game = dynamic_cast<DesktopGameServices*>(services.game_services.get());
    ASSERT_NE(game, nullptr);
    // A relative cloud folder lives in the data folder.
    EXPECT_EQ(game->folder(), folder_.path() / "cloud");
    EXPECT_NE(dynamic_cast<DesktopAnalytics*>(services.analytics.get()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopAttribution*>(services.attribution.get()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopVideoAds*>(services.video_ads.get()), nullptr);
    ASSERT_NE(services.notifications, nullptr);  // the desktop has none: the quiet default
    EXPECT_EQ(services.config.EventToken("days_in_game"), "tokd17");

    services.analytics->LogEvent("days_in_game", {{"days", std::string("2")}}, std::nullopt);
    services.attribution->TrackEvent({"tokd17", {{"days", "2"}}});
    EXPECT_EQ(Lines(folder_.path() / "analytics.jsonl").size(), 1u);
    // Start would have written a line as well, so a single line also shows that loading the set
    // does not start attribution by itself.
    EXPECT_EQ(Lines(folder_.path() / "attribution.jsonl").size(), 1u);
    ExpectNoIdentifierLogged();
}

TEST_F(DesktopSetTest, EachMissingPartTurnsOffOnlyItsServiceWithOneLine) {
    struct Case {
        const char* what;
        const char* remove;  // the section dropped from the full configuration
        bool game, analytics, attribution, video;
        const char* named;  // how the one line calls what is off
    };
    for (const Case& c :
         {Case{"no cloud folder", "game_services", false, true, true, true, "game services"},
          Case{"no analytics", "analytics", true, false, true, true, "analytics"},
          Case{"no attribution", "attribution", true, true, false, true, "attribution"},
          Case{"no video", "video_ads", true, true, true, false, "rewarded videos"}}) {
        SCOPED_TRACE(c.what);
        // The full configuration is parsed anew for each case, so exactly one section is missing
        // each time.
        json config = json::parse(kFullConfig);
        config.erase(c.remove);
        // A log for each case starts the count of lines from zero. The fixture's own log_ keeps
        // listening and serves the identifier check after the loop.
        CapturedLog log;
        Services s = MakeDesktopServices(ParseServiceConfig(config.dump(), "test"),
                                         DesktopOptions{folder_.path(), true});
        EXPECT_EQ(dynamic_cast<DesktopGameServices*>(s.game_services.get()) != nullptr, c.game);
        EXPECT_EQ(dynamic_cast<DesktopAnalytics*>(s.analytics.get()) != nullptr, c.analytics);
        EXPECT_EQ(dynamic_cast<DesktopAttribution*>(s.attribution.get()) != nullptr, c.attribution);
        EXPECT_EQ(dynamic_cast<DesktopVideoAds*>(s.video_ads.get()) != nullptr, c.video);
        // One line for the missing service and the reminders the desktop lacks.
        ASSERT_EQ(log.lines.size(), 1u);
        // Both names are looked for in the same line, so the services that are off are gathered
        // into one message rather than logged one by one.
        EXPECT_NE(log.lines[0].find(c.named), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("reminders"), std::string::npos) << log.lines[0];
    }
    ExpectNoIdentifierLogged();
}

TEST_F(DesktopSetTest, NoConfigurationFileLeavesEveryServiceOff) {
    Services services = LoadDesktopServices(folder_.path());
    EXPECT_EQ(dynamic_cast<DesktopGameServices*>(services.game_services.get()), nullptr);
    EXPECT_EQ(dynamic_cast<DesktopAnalytics*>(services.analytics.get()), nullptr);
    EXPECT_EQ(dynamic_cast<DesktopVideoAds*>(services.video_ads.get()), nullptr);
    // Callers need not ask whether analytics is on: the call is accepted and leaves no file
    // behind.
    services.analytics->LogEvent("days_in_game", {}, std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "analytics.jsonl"));
}

TEST_F(DesktopSetTest, TheAnalyticsSettingTurnsBothEventFilesOff) {
    json config = json::parse(kFullConfig);
    // The identifiers stay in place, so it is the setting alone that turns the service off.
    config["analytics"]["enabled"] = false;
    WriteConfig(config.dump());
    Services services = LoadDesktopServices(folder_.path());
    services.analytics->LogEvent("days_in_game", {{"days", std::string("2")}}, std::nullopt);
    // The attribution section is untouched, yet its file is not written either: the one setting
    // under analytics governs both.
    services.attribution->TrackEvent({"tokd17", {}});
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "analytics.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "attribution.jsonl"));
    EXPECT_TRUE(log_.AnyContains("turned off"));
    ExpectNoIdentifierLogged();
}

TEST(DesktopOptions, OnlyAnExplicitFalseTurnsAnalyticsOff) {
    struct Case {
        const char* text;
        bool enabled;
    };
    // Only the JSON value false turns analytics off. The text "no", a missing entry and input that
    // is not JSON all leave it on.
    for (const Case& c : {Case{R"({"analytics": {"enabled": false}})", false},
                          Case{R"({"analytics": {"enabled": true}})", true},
                          Case{R"({"analytics": {"enabled": "no"}})", true},
                          Case{R"({"analytics": {}})", true}, Case{"not json", true}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDesktopOptions(c.text, "/data").analytics_enabled, c.enabled);
    }
}

}  // namespace
}  // namespace quill::services
