// The folder-backed game services: sign-in, slots, achievement and score records, the screens.
#include "services/desktop_game_services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "services/desktop_fixture.h"
#include "test_support.h"

namespace quill::services {
namespace {

using testing::Bytes;
using testing::CapturedLog;
using testing::ReadText;
using testing::ScratchFolder;

// Drives a folder-backed game services client against a real scratch folder and checks the
// answers, the files and the log. Requests are queued and answered from Pump, so the fixture's
// Open, Read and Commit queue one request, pump once and return the answer as a plain value.
// Reports go another way: Record hands out a callback that fills a shared list, and Answer pumps
// and empties that list. Saved-game requests and reports need a signed-in client, which is why
// tests call SignIn first unless the refusal itself is under test.
ServiceConfig IdsFor(std::initializer_list<const char*> achievements,
                     std::initializer_list<const char*> leaderboards) {
    ServiceConfig config;
    // The prefix makes the service's identifier differ from the game's key: reports name
    // "id_achievement_events", while the lists answer with "achievement_events". A mix-up of the
    // two shows up as a failed test.
    for (const char* key : achievements) config.achievement_ids[key] = std::string("id_") + key;
    for (const char* key : leaderboards) config.leaderboard_ids[key] = std::string("id_") + key;
    return config;
}

// Members are built in declaration order, and that order matters: cloud_ is derived from root_,
// and services_ takes cloud_. Each test gets its own instance, so no records or sign-in carry over
// from one test to the next.
class DesktopGameServicesTest : public ::testing::Test {
  protected:
    DesktopGameServicesTest()
        : cloud_(root_.path() / "cloud"),
          services_(cloud_, IdsFor({"achievement_first_steps", "achievement_freelancer",
                                    "achievement_events"},
                                   {"leaderboard_days", "leaderboard_rich"})) {
        // services_ is already constructed here, so the client is built on a folder that does not
        // exist yet. The folder must be there before a test signs in, or the answer is
        // NetworkError.
        std::filesystem::create_directories(cloud_);
    }

    // The assertion leaves only this helper when it fails; the calling test runs on and its later
    // checks fail as well.
    void SignIn() {
        services_.Authenticate([](bool, const std::string&) {});
        services_.Pump();
        ASSERT_TRUE(services_.IsAuthenticated());
    }
    // Opens the slot and returns what the open answered.
    std::pair<RequestStatus, SavedGame> Open(const std::string& slot = "quillmoor_2") {
        // Starts as a failure, so a callback that never runs cannot pass for Success.
        std::pair<RequestStatus, SavedGame> out{RequestStatus::InternalError, {}};
        services_.OpenSavedGame(slot, DataSource::ReadCacheOrNetwork,
                                ConflictStrategy::UseLongestPlaytime,
                                [&](RequestStatus s, const SavedGame& g) {
                                    out = {s, g};
                                });
        // The callback writes to the local result by reference, so it has to be answered before
        // this function returns.
        services_.Pump();
        return out;
    }
    std::pair<RequestStatus, std::vector<std::uint8_t>> Read(const SavedGame& game) {
        std::pair<RequestStatus, std::vector<std::uint8_t>> out{RequestStatus::InternalError, {}};
        services_.ReadSavedGame(game, [&](RequestStatus s, const std::vector<std::uint8_t>& d) {
            out = {s, d};
        });
        services_.Pump();
        return out;
    }
    RequestStatus Commit(const SavedGame& game, const std::string& text) {
        RequestStatus out = RequestStatus::InternalError;
        // The empty braces pass no metadata changes; only the bytes of the text are of interest
        // here.
        services_.CommitUpdate(game, {}, Bytes(text),
                               [&](RequestStatus s, const SavedGame&) { out = s; });
        services_.Pump();
        return out;
    }
    // Every report answered, with its success flags in order.
    std::vector<bool> Answer() {
        services_.Pump();
        // Takes the flags and leaves an empty list, so a second Answer in the same test reports
        // only what came after the first.
        return std::exchange(answers_, {});
    }
    GameServices::ReportCallback Record() {
        return [this](bool ok) { answers_.push_back(ok); };
    }
    // Returns a reference into the list, so the list must outlive it. Calling this on a temporary
    // list is fine only when the field is read in the same expression.
    const AchievementView& Achievement(const std::vector<AchievementView>& list,
                                       const std::string& key) {
        for (const auto& a : list)
            if (a.key == key) return a;
        ADD_FAILURE() << key << " not listed";
        // ADD_FAILURE does not stop the function, so something must still be returned; the static
        // object keeps that reference valid after the call.
        static const AchievementView none;
        return none;
    }

    CapturedLog log_;
    ScratchFolder root_;
    std::filesystem::path cloud_;
    DesktopGameServices services_;
    std::vector<bool> answers_;
};

// One client signs in twice, with the folder removed in between. The second attempt must fail with
// its reason, and the client must stop counting as signed in although the first attempt succeeded.
TEST_F(DesktopGameServicesTest, SignInSucceedsOnlyWhileTheFolderIsReachable) {
    std::vector<std::string> results;
    auto record = [&](bool ok, const std::string& status) {
        results.push_back((ok ? "ok " : "failed ") + status);
    };
    services_.Authenticate(record);
    EXPECT_TRUE(results.empty());  // answered from Pump, never from the request
    services_.Pump();
    std::filesystem::remove_all(cloud_);
    services_.Authenticate(record);
    services_.Pump();
    EXPECT_EQ(results, (std::vector<std::string>{"ok Success", "failed NetworkError"}));
    EXPECT_FALSE(services_.IsAuthenticated());
}

TEST_F(DesktopGameServicesTest, ASlotIsEmptyUntilWrittenThenHoldsExactlyTheBytes) {
    SignIn();
    auto [status, game] = Open();
    ASSERT_EQ(status, RequestStatus::Success);
    EXPECT_EQ(game.name, "quillmoor_2");
    // A slot that was never written is no error: the read succeeds with zero bytes, and that is
    // how a caller recognises a new slot.
    const auto empty = Read(game);
    EXPECT_EQ(empty.first, RequestStatus::Success);
    EXPECT_TRUE(empty.second.empty());

    // The Cyrillic name takes two bytes a letter in UTF-8, so any re-encoding or length counted in
    // characters would break the byte comparison below.
    const std::string json = "{\"player_info\":{\"name\":\"Пётр\"}}";
    EXPECT_EQ(Commit(game, json), RequestStatus::Success);
    EXPECT_EQ(ReadText(services_.SlotPath("quillmoor_2")), json);
    // No temporary file is left beside it.
    int files = 0;
    // The folder started empty, so a count of one also shows that signing in and opening a slot
    // leave no files of their own.
    for (const auto& entry : std::filesystem::directory_iterator(cloud_)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);

    // Read back through a new handle, so the result does not lean on the one used for the commit.
    auto reopened = Open();
    EXPECT_EQ(Read(reopened.second).second, Bytes(json));
}

TEST_F(DesktopGameServicesTest, RequestsFailWithTheirReason) {
    // Not signed in yet.
    EXPECT_EQ(Open().first, RequestStatus::NotAuthenticated);
    // The refusal above has to be checked before this call, because the client stays signed in for
    // the rest of the test.
    SignIn();
    // A slot name must stay a plain file name inside the folder.
    EXPECT_EQ(Open("../escape").first, RequestStatus::InternalError);
    // An empty name is refused like the escaping one, even though the client is signed in and the
    // folder exists.
    EXPECT_EQ(Open("").first, RequestStatus::InternalError);
    // A handle that was never opened.
    EXPECT_EQ(Read(SavedGame{"quillmoor_2", {}, 999}).first, RequestStatus::InternalError);
    // The folder went away after sign-in (a synced drive unmounted).
    auto [status, game] = Open();
    // The handle must be good before the folder goes, otherwise the read below would fail for the
    // handle (InternalError) and not for the folder (NetworkError).
    ASSERT_EQ(status, RequestStatus::Success);
    std::filesystem::remove_all(cloud_);
    EXPECT_EQ(Read(game).first, RequestStatus::NetworkError);
    EXPECT_EQ(Open().first, RequestStatus::NetworkError);
    EXPECT_FALSE(std::filesystem::exists(cloud_));  // never created behind the player's back
}

// A request made inside a callback joins the queue for the following pump. This keeps a single
// Pump finite even when every answer asks for something more.
TEST_F(DesktopGameServicesTest, AnAnswerThatAsksAgainIsAnsweredByTheNextPump) {
    SignIn();
    std::vector<std::string> order;
    services_.OpenSavedGame(
        "quillmoor_2", DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
        [&](RequestStatus, const SavedGame& g) {
            order.push_back("opened");
            services_.ReadSavedGame(g, [&](RequestStatus, const std::vector<std::uint8_t>&) {
                order.push_back("read");
            });
        });
    services_.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"opened"}));
    services_.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"opened", "read"}));
}

TEST_F(DesktopGameServicesTest, AchievementsAndScoresAreKeptInTheFolder) {
    SignIn();
    // The goal is 200 steps: 150 + 80 would make 230, and the stored count stops at 200 and
    // unlocks the achievement.
    services_.IncrementAchievement("id_achievement_freelancer", 150, Record());
    services_.IncrementAchievement("id_achievement_freelancer", 80, Record());  // past the goal
    services_.IncrementAchievement("id_achievement_events", 2, Record());
    services_.ReportProgress("id_achievement_first_steps", 100, Record());
    services_.ReportScore("id_leaderboard_days", 12, Record());
    services_.ReportScore("id_leaderboard_days", 7, Record());  // lower: the best stays
    // All six reports are answered as successful, including the step count past the goal and the
    // score that did not beat the best one.
    EXPECT_EQ(Answer(), std::vector<bool>(6, true));

    // A second client on the same folder (another device, or the next start) sees them.
    DesktopGameServices other(
        cloud_, IdsFor({"achievement_first_steps", "achievement_freelancer", "achievement_events"},
                       {"leaderboard_days", "leaderboard_rich"}));
    // This client never signs in: listing works from the records in the folder alone.
    const auto achievements = other.ListAchievements();
    ASSERT_EQ(achievements.size(), 3u);  // only the configured ones, in the game's order
    EXPECT_EQ(achievements[0].key, "achievement_first_steps");
    const auto& freelancer = Achievement(achievements, "achievement_freelancer");
    EXPECT_EQ(freelancer.steps, 200);
    EXPECT_EQ(freelancer.goal, 200);
    EXPECT_TRUE(freelancer.unlocked);
    const auto& events = Achievement(achievements, "achievement_events");
    EXPECT_EQ(events.steps, 2);
    EXPECT_EQ(events.goal, 5);
    EXPECT_FALSE(events.unlocked);
    const auto& first = Achievement(achievements, "achievement_first_steps");
    // A goal of 0 marks an achievement without steps; it is either locked or unlocked, and the
    // report of 100 unlocked it.
    EXPECT_EQ(first.goal, 0);
    EXPECT_TRUE(first.unlocked);
    // The text keys are derived from the achievement key: "achievement_first_steps" gives
    // "ACH_first_steps" for the name and "ACH_DESC_first_steps" for the description.
    EXPECT_EQ(first.name_key, "ACH_first_steps");
    EXPECT_EQ(first.description_key, "ACH_DESC_first_steps");

    const auto boards = other.ListLeaderboards();
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].key, "leaderboard_days");
    EXPECT_EQ(boards[0].name_key, "LB_DAYS");
    EXPECT_EQ(boards[0].best, 12);
    EXPECT_EQ(boards[1].name_key, "LB_RICH");
    // A board without a reported score has no best at all, which is different from a best of 0.
    EXPECT_FALSE(boards[1].best.has_value());
}

TEST_F(DesktopGameServicesTest, ProgressBelowOneHundredMovesAnIncrementalAchievementOnly) {
    SignIn();
    services_.ReportProgress("id_achievement_events", 40, Record());  // 2 of 5
    // There are no steps to move here, so 99 falls short of the full 100 and leaves the
    // achievement locked.
    services_.ReportProgress("id_achievement_first_steps", 99, Record());
    Answer();
    const auto list = services_.ListAchievements();
    EXPECT_EQ(Achievement(list, "achievement_events").steps, 2);
    EXPECT_FALSE(Achievement(list, "achievement_events").unlocked);
    EXPECT_FALSE(Achievement(list, "achievement_first_steps").unlocked);
}

// Without sign-in the callbacks still run, with false, so a caller is not left waiting. No record
// file is created either.
TEST_F(DesktopGameServicesTest, ReportsWithoutSignInAreAnsweredAsFailedAndKeptNowhere) {
    services_.ReportProgress("id_achievement_first_steps", 100, Record());
    services_.ReportScore("id_leaderboard_days", 3, Record());
    EXPECT_EQ(Answer(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(std::filesystem::exists(services_.RecordsPath()));
}

TEST_F(DesktopGameServicesTest, ADamagedRecordFileIsMovedAsideNotOverwritten) {
    SignIn();
    { std::ofstream(services_.RecordsPath()) << "{ not json"; }
    // The damaged file reads as no progress, and listing does not fail because of it.
    EXPECT_FALSE(Achievement(services_.ListAchievements(), "achievement_first_steps").unlocked);
    services_.ReportProgress("id_achievement_first_steps", 100, Record());
    EXPECT_EQ(Answer(), (std::vector<bool>{true}));
    // The old text survives unchanged under the added suffix, while the new report lands in a
    // fresh record file.
    EXPECT_EQ(ReadText(services_.RecordsPath().string() + ".unreadable"), "{ not json");
    EXPECT_TRUE(Achievement(services_.ListAchievements(), "achievement_first_steps").unlocked);
    EXPECT_TRUE(log_.AnyContains("moved aside"));
}

// The request is a single value and not a queue: the later call replaces Achievements with
// Leaderboards, and taking it resets it to None, so the window opens a screen once per request.
TEST_F(DesktopGameServicesTest, TheScreensAreRequestedForTheWindowOnce) {
    EXPECT_EQ(services_.TakeRequestedScreen(), ServicesScreen::None);
    services_.ShowAchievementsUI();
    EXPECT_EQ(services_.requested_screen(), ServicesScreen::Achievements);
    services_.ShowLeaderboardsUI();  // the latest request wins
    EXPECT_EQ(services_.TakeRequestedScreen(), ServicesScreen::Leaderboards);
    EXPECT_EQ(services_.TakeRequestedScreen(), ServicesScreen::None);
}

// Every name the window shows must exist in both string tables.
TEST(DesktopGameServicesTexts, EveryListedNameHasItsStringInBothTables) {
    ServiceConfig config;
    // The identifiers can all be the same, because the lists are built from the keys being
    // configured.
    for (const auto key : kAchievementKeys) config.achievement_ids[std::string(key)] = "x";
    for (const auto key : kLeaderboardKeys) config.leaderboard_ids[std::string(key)] = "y";
    ScratchFolder root;
    const DesktopGameServices services(root.path(), config);
    const std::filesystem::path assets = quill::testing::AssetsFolder();
    for (const char* table : {"en.xml", "ru.xml"}) {
        const std::string xml = ReadText(assets / "lang" / table);
        // Stops at an empty table, which would otherwise report every key as missing.
        ASSERT_FALSE(xml.empty()) << table;
        std::vector<std::string> keys;
        for (const auto& a : services.ListAchievements()) {
            keys.push_back(a.name_key);
            keys.push_back(a.description_key);
        }
        for (const auto& l : services.ListLeaderboards()) keys.push_back(l.name_key);
        // Two texts for each achievement and one for each board. Without this count, an entry
        // dropped from the lists would go unnoticed by the loop below.
        EXPECT_EQ(keys.size(), kAchievementKeys.size() * 2 + kLeaderboardKeys.size());
        for (const auto& key : keys) {
            // The closing quote is part of the search, so a key cannot match a longer one that
            // merely begins with it.
            EXPECT_NE(xml.find("key=\"" + key + "\""), std::string::npos) << key << " in " << table;
        }
    }
}

}  // namespace
}  // namespace quill::services
