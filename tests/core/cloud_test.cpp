// The cloud copy of the saved game: sign-in, the start-up read, saves, damaged copies, and the
// achievement, leaderboard and analytics reports, on the desktop services over a temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/fixture.h"
#include "core/manager_access.h"
#include "core/save_storage.h"
#include "services/desktop_game_services.h"
#include "services/desktop_services.h"
#include "services/fake_services.h"

namespace quill {
namespace {

using testing::EventRecorder;
using testing::GameFixture;
using testing::LogCapture;

// A missing file and an empty one both read as an empty string, so tests that care about the
// difference ask FileExists.
std::string ReadText(const std::filesystem::path& file) {
    return engine::ReadWholeFile(file).value_or("");
}

// Binary mode keeps the bytes as given, with no newline translation. The temporary stream closes
// at the end of the statement, so the file is complete before the next line reads it.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The fake client deals in bytes, while the game's JSON is a string; this copies one into the
// other unchanged.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// ---------------------------------------------------------------- on the desktop services

class CloudTest : public GameFixture {
  protected:
    // The services are built on the first call and reused after that, so a manager made later in
    // the same test meets the same service state. The setup gets a pointer to the member
    // services_, which therefore has to outlive the manager.
    GameManagerSetup MakeSetup() override {
        if (!desktop_) {
            services::ServiceConfig config;
            config.cloud_folder = Cloud().string();
            config.analytics_app_id = "analytics-identity";
            // The ids are made from the keys: achievement_first_steps gets
            // ach_achievement_first_steps. The two differ on purpose of the check, so a key passed
            // where an id belongs does not match.
            for (const auto key : services::kAchievementKeys)
                config.achievement_ids[std::string(key)] = "ach_" + std::string(key);
            for (const auto key : services::kLeaderboardKeys)
                config.leaderboard_ids[std::string(key)] = "lb_" + std::string(key);
            // The folder has to exist before the first frame: the sign-in fails with NetworkError
            // without it, as the first test shows.
            std::filesystem::create_directories(Cloud());
            services_ = services::MakeDesktopServices(config, {folder(), true});
            // A borrowed view of the object that services_ owns, used for the lists and the
            // requested screen, which the tests read from the concrete class. It also marks the
            // services as built.
            desktop_ = dynamic_cast<services::DesktopGameServices*>(services_.game_services.get());
        }
        auto s = GameFixture::MakeSetup();
        s.services = &services_;
        return s;
    }

    std::filesystem::path Cloud() const { return folder() / "cloud"; }
    std::filesystem::path Slot() const { return Cloud() / "quillmoor_2.json"; }
    // Spelled out here rather than asked of GameManager, so the name on disk is itself part of
    // what is tested.
    std::filesystem::path BeforeCloud() const { return folder() / "game_datas.qmf.before-cloud"; }
    // Frames until every queued answer (and the answers they lead to) has arrived.
    void Settle() {
        // Answers arrive during Update, and one leads to the next: sign-in, open, read, and then
        // the open and commit of a write that waited. Eight short frames, 0.16 seconds in all,
        // leave room for the whole chain.
        for (int i = 0; i < 8; ++i) gm().Update(0.02f);
    }
    // A copy of the starting game, further along, that needs every kind of repair.
    GameModel DamagedCloudModel() {
        // Starts from the current model, so what differs is only what is set here. Ten more days
        // make the copy further along, which lets it replace the local game without a question;
        // the odd sum of money shows which game is loaded.
        GameModel cloud = model();
        cloud.player_info.day_number += 10;
        cloud.player_info.money = 98765;
        // Far beyond the list of avatars; the repair has to bring it back to the last valid index.
        cloud.player_info.avatar = 999;
        cloud.team.members.resize(3);
        cloud.companies = Companies{};
        cloud.game_state.has_kitty = false;
        cloud.game_state.has_posters = false;
        return cloud;
    }
    // Goes through the game's own reader, so it takes plain JSON. The local file's text has to
    // pass through DecodeSaveText first.
    double MoneyIn(const std::string& json) {
        return FromJsonText<GameModel>(json).player_info.money;
    }

    services::Services services_;
    services::DesktopGameServices* desktop_ = nullptr;
};

TEST_F(CloudTest, AnUnreachableFolderFailsTheSignInWithNetworkErrorAndTheGamePlaysOn) {
    // Removed before any frame has run, as the answer to the sign-in is worked out and delivered
    // in the frames that follow.
    std::filesystem::remove_all(Cloud());
    Settle();
    EXPECT_EQ(ReadText(folder() / "google_play_auth.qmf"),
              "Google Play Games Result: NetworkError");
    EXPECT_FALSE(ManagerAccess::google_authenticated(gm()));
    // An answer did arrive, but a failed one does not count as an authentication done.
    EXPECT_FALSE(ManagerAccess::_is_authentication_done(gm()));

    // Saving must still reach the local file, and must not create the cloud folder again on the
    // way.
    gm().SaveGame();
    Settle();
    EXPECT_TRUE(engine::FileExists(GameManager::GameDataPath()));
    EXPECT_FALSE(std::filesystem::exists(Cloud()));
}

TEST_F(CloudTest, AnEmptySlotKeepsTheLocalGameAndTheNextSaveFillsItWithPlainJson) {
    // Set before the first frame, so that a start-up read which wrongly applied an empty slot
    // would lose this sum.
    model().player_info.money = 4321;
    LogCapture log;
    Settle();
    EXPECT_TRUE(ManagerAccess::google_authenticated(gm()));
    EXPECT_EQ(model().player_info.money, 4321);
    // Reading an empty slot must not create it, and with nothing replaced there is no local game
    // to keep aside.
    EXPECT_FALSE(engine::FileExists(Slot()));
    EXPECT_FALSE(engine::FileExists(BeforeCloud()));
    EXPECT_FALSE(ManagerAccess::is_saving(gm()));

    gm().SaveGame();
    // The write is only under way here; its answers need frames, so the slot is not read until
    // after Settle.
    EXPECT_TRUE(ManagerAccess::is_saving(gm()));
    Settle();
    const std::string slot = ReadText(Slot());
    EXPECT_EQ(slot, ToJsonText(model()));  // UTF-8 JSON, not the local file's Base64
    EXPECT_EQ(MoneyIn(slot), 4321);
    // The two spaces belong to the text searched for; closing them up would make the count 0.
    EXPECT_EQ(log.CountContaining("Game  written"), 1);
}

TEST_F(CloudTest, ADifferingCloudCopyReplacesTheLocalGameRepairedAndKeepsTheLocalOne) {
    model().player_info.money = 111;
    // Written before any frame runs, so that the read made at start-up is the one that finds it.
    WriteText(Slot(), ToJsonText(DamagedCloudModel()));
    EventRecorder events(gm());
    Settle();

    EXPECT_EQ(model().player_info.money, 98765);
    // The avatar 999 is brought down to the last index, one less than the size of the list; the
    // team of 3 is filled up to 14 and the companies are generated.
    EXPECT_EQ(model().player_info.avatar,
              static_cast<int>(ManagerAccess::game_database(gm()).PlayerAvatars.size()) - 1);
    EXPECT_EQ(model().team.members.size(), 14u);
    EXPECT_TRUE(model().companies.generated);
    EXPECT_TRUE(model().game_state.has_kitty);
    EXPECT_TRUE(model().game_state.has_posters);
    // The replacement raises this event once and no other, so a listener for anything else hears
    // nothing of it.
    EXPECT_EQ(events.events(), (std::vector<std::string>{"OnRoomObjectsChanged"}));

    // The local game is kept in the save file's own form; nothing else was saved.
    const auto kept = DecodeSaveText(ReadText(BeforeCloud()));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(MoneyIn(*kept), 111);
    // Applying the copy changes the game in memory only; the save file appears with the next save.
    EXPECT_FALSE(engine::FileExists(GameManager::GameDataPath()));
}

// The local game is kept aside only if it is about to be replaced by something different; with
// equal copies there is nothing to lose.
TEST_F(CloudTest, AnIdenticalCloudCopyLeavesNoBeforeCloudFile) {
    WriteText(Slot(), ToJsonText(model()));
    Settle();
    EXPECT_FALSE(engine::FileExists(BeforeCloud()));
}

TEST_F(CloudTest, ASaveDuringTheStartUpReadNeitherTurnsItIntoAWriteNorLosesIt) {
    model().player_info.money = 111;
    WriteText(Slot(), ToJsonText(DamagedCloudModel()));
    // A single frame on purpose: it delivers the sign-in and leaves the read unfinished, which is
    // the gap the save below has to fall into.
    gm().Update(0.02f);  // signed in; the read's open is on its way
    ASSERT_TRUE(ManagerAccess::google_authenticated(gm()));
    gm().SaveGame();
    Settle();

    // The save held 111 when it was asked for, yet it must not reach the slot ahead of the read,
    // or the cloud's 98765 would be overwritten before it was seen.
    EXPECT_EQ(model().player_info.money, 98765);  // the read arrived and was applied
    // The write went out after it, so the cloud holds the game the player now has.
    EXPECT_EQ(ReadText(Slot()), ToJsonText(model()));
    const auto kept = DecodeSaveText(ReadText(BeforeCloud()));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(MoneyIn(*kept), 111);
}

// An unreadable copy is kept aside before the next save overwrites the slot.
TEST_F(CloudTest, AnUnreadableCloudCopyIsKeptAsideAndNeverReplacesTheLocalGame) {
    // Lets the start-up read finish on the empty slot, so that each read in the loop is the one
    // asked for there.
    Settle();  // signed in, empty slot
    model().player_info.money = 777;
    const std::string good = ToJsonText(DamagedCloudModel());
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"broken JSON", good.substr(0, good.size() / 2)},
        {"the local file's Base64 form", EncodeSaveText(good)},
        {"not an object", "[1, 2, 3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(Slot(), c.content);
        EventRecorder events(gm());
        LogCapture log;
        // Asks for the read directly, as the one at start-up is over. The rows share one manager,
        // so each has to recover from the row before.
        gm().LoadFromCloud();
        Settle();
        EXPECT_EQ(model().player_info.money, 777);
        EXPECT_EQ(log.CountContaining("unreadable"), 1);
        EXPECT_TRUE(events.events().empty());
        // No before-cloud file, because the local game was not replaced; the unreadable copy goes
        // to a file of its own.
        EXPECT_FALSE(engine::FileExists(BeforeCloud()));
        EXPECT_EQ(ReadText(GameManager::CloudUnreadablePath()), c.content);
        // This save overwrites the slot, after which the file kept aside is the last place that
        // holds the unreadable copy.
        gm().SaveGame();
        Settle();
        EXPECT_EQ(ReadText(GameManager::CloudUnreadablePath()), c.content);
    }
}

// The copy is read as the file is: a field of the wrong type, or a text with a byte that is not
// UTF-8, keeps the rest of the game.
TEST_F(CloudTest, ACloudCopyWithOneBadFieldIsSalvagedLikeTheFile) {
    model().player_info.money = 111;
    const std::string good = ToJsonText(DamagedCloudModel());
    // Matches the text exactly as the writer puts it, with no space after the colon. The ASSERT
    // below stops the test if that form changes, before replace is called with a position that was
    // not found.
    const std::string name = "\"name\":\"" + model().player_info.name + "\"";
    ASSERT_NE(good.find(name), std::string::npos);
    struct Case {
        const char* what;
        std::string replacement;
        std::string name;
    };
    // A null falls back to the name a new BasePlayer has, while a bad byte costs one character: it
    // becomes U+FFFD and the letters around it stay. The escape \xff ends at the p, which is no
    // hex digit; a letter from a to f there would be taken into it.
    const Case cases[] = {
        {"a null name", "\"name\":null", BasePlayer{}.name},
        {"a byte that is not UTF-8", "\"name\":\"Pi\xffp\"", "Pi\uFFFDp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string copy = good;
        copy.replace(copy.find(name), name.size(), c.replacement);
        model().player_info.money = 111;
        // The row before leaves the model on the copy's own day, and an equal day is not further
        // along. Day 0 puts the local game behind again, so the copy is applied without asking.
        model().player_info.day_number = 0;
        WriteText(Slot(), copy);
        LogCapture log;
        gm().LoadFromCloud();
        Settle();
        EXPECT_EQ(model().player_info.money, 98765);
        EXPECT_EQ(model().player_info.name, c.name);
        // A salvaged copy is a readable one, so it must not be reported as the broken copies above
        // are.
        EXPECT_EQ(log.CountContaining("unreadable"), 0);
    }
}

// A copy further along replaces the local game as before; any other that differs waits for
// the player, who is shown both.
TEST_F(CloudTest, ACloudCopyReplacesTheLocalGameOnlyWhenFurtherAlong) {
    // careers comes last with a default of 0, so the rows that are not about a sold studio can
    // leave it out.
    struct Game {
        int day, level;
        double exp;
        const char* saved;
        int careers = 0;
    };
    struct Case {
        const char* what;
        Game local, cloud;
        bool applied;
    };
    // The rows give the order of the tests. A later career wins whatever the day: day 2 of career
    // 1 replaces day 40 of career 0. Within a career, more days, a higher level or more experience
    // win unless something else went back, so day 12 at level 4 against day 10 at level 5 asks the
    // player. With equal progress the later save wins, and a date that cannot be read does not.
    const Case cases[] = {
        {"more days",
         {10, 3, 50, "12/23/2026 6:33:34 PM"},
         {11, 3, 50, "12/20/2026 1:00:00 PM"},
         true},
        {"more experience on the same day",
         {10, 3, 50, "12/23/2026 6:33:34 PM"},
         {10, 3, 60, "12/23/2026 6:33:34 PM"},
         true},
        {"a level up on the same day",
         {10, 3, 390, "12/23/2026 6:33:34 PM"},
         {10, 4, 0, "12/23/2026 6:33:34 PM"},
         true},
        {"the same progress saved later",
         {10, 3, 50, "12/23/2026 6:33:34 PM"},
         {10, 3, 50, "12/23/2026 6:40:00 PM"},
         true},
        {"a day-25 copy of a day-182 game",
         {182, 30, 0, "12/23/2026 6:33:34 PM"},
         {25, 9, 0, "12/25/2026 6:33:34 PM"},
         false},
        {"more days but a lower level",
         {10, 5, 0, "12/23/2026 6:33:34 PM"},
         {12, 4, 0, "12/23/2026 6:33:34 PM"},
         false},
        {"the same progress saved earlier",
         {10, 3, 50, "12/23/2026 6:33:34 PM"},
         {10, 3, 50, "12/23/2026 6:00:00 PM"},
         false},
        {"the same progress, a date that does not read back",
         {10, 3, 50, "12/23/2026 6:33:34 PM"},
         {10, 3, 50, "yesterday"},
         false},
        {"the career before the studio was sold, further along in it",
         {2, 1, 0, "12/23/2026 6:33:34 PM", 1},
         {40, 31, 0, "12/23/2026 6:40:00 PM", 0},
         false},
        {"the next career, not yet as far along",
         {40, 31, 0, "12/23/2026 6:33:34 PM", 0},
         {2, 1, 0, "12/23/2026 6:00:00 PM", 1},
         true},
    };
    // Ends the start-up read on an empty slot, so that no choice is pending when the first row
    // begins.
    Settle();  // signed in, empty slot
    // Sets the fields the comparison is about, and the money, which plays no part in it but tells
    // the two games apart afterwards.
    auto put = [](GameModel& m, const Game& g, double money) {
        m.player_info.day_number = g.day;
        m.player_info.level = g.level;
        m.player_info.exp = g.exp;
        m.player_info.money = money;
        m.game_state.latest_date = g.saved;
        m.legacy.careers = g.careers;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file left by an earlier row would otherwise pass for one made by this row.
        std::filesystem::remove(BeforeCloud());
        put(model(), c.local, 111);
        // Copied after the local values are set, so the two games differ only in what put writes.
        GameModel cloud = model();
        put(cloud, c.cloud, 222);
        WriteText(Slot(), ToJsonText(cloud));
        gm().LoadFromCloud();
        Settle();
        EXPECT_EQ(model().player_info.money, c.applied ? 222 : 111);
        // The two outcomes exclude each other: either the copy is applied and the local game is
        // kept aside, or nothing is touched and a choice is pending.
        EXPECT_EQ(engine::FileExists(BeforeCloud()), c.applied);
        const auto& choice = gm().PendingCloudChoice();
        // An ASSERT, as the rest of the row relies on it: a choice that should be there is checked
        // in full below, and one that should not be ends the test.
        ASSERT_EQ(choice.has_value(), !c.applied);
        if (choice) {
            EXPECT_EQ(choice->local.day, c.local.day);
            EXPECT_EQ(choice->local.level, c.local.level);
            EXPECT_EQ(choice->local.money, 111);
            EXPECT_EQ(choice->local.saved, c.local.saved);
            EXPECT_EQ(choice->cloud.day, c.cloud.day);
            EXPECT_EQ(choice->cloud.level, c.cloud.level);
            EXPECT_EQ(choice->cloud.money, 222);
            EXPECT_EQ(choice->cloud.saved, c.cloud.saved);
            // Answers the question, so the next row starts without a pending choice. The fields of
            // choice are compared before this call, which clears it.
            gm().KeepLocalGame();
            Settle();
        }
    }
}

TEST_F(CloudTest, WhileThePlayerChoosesNothingIsWrittenToTheCloud) {
    // Day 182 here against day 25 in the cloud: the copy is behind, so the read ends in a question
    // and not in a replacement.
    model().player_info.day_number = 182;
    model().player_info.money = 111;
    GameModel stale = model();
    stale.player_info.day_number = 25;
    stale.player_info.money = 222;
    // Kept as text, so the slot can be compared byte for byte after the save.
    const std::string stale_json = ToJsonText(stale);
    WriteText(Slot(), stale_json);
    Settle();
    ASSERT_TRUE(gm().PendingCloudChoice());

    model().player_info.money = 333;
    gm().SaveGame();  // the local file is written as ever
    Settle();
    // The save was asked for and frames have run, yet the slot still holds the old copy: the
    // player may still choose it, so it must not be overwritten.
    EXPECT_EQ(ReadText(Slot()), stale_json);
    const auto saved = DecodeSaveText(ReadText(GameManager::GameDataPath()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(MoneyIn(*saved), 333);

    // Keeping the local game lifts the hold and sends it to the cloud. The slot gets 333, the sum
    // at the time of the choice, not the 111 from when the question came up.
    gm().KeepLocalGame();
    Settle();
    EXPECT_FALSE(gm().PendingCloudChoice());
    EXPECT_EQ(MoneyIn(ReadText(Slot())), 333);
    // The local game was never replaced, so there is nothing to keep aside.
    EXPECT_FALSE(engine::FileExists(BeforeCloud()));
}

TEST_F(CloudTest, TakingTheOlderCloudCopyKeepsThisDevicesGameAsideAndSavesTheCopy) {
    model().player_info.day_number = 182;
    model().player_info.money = 111;
    GameModel stale = model();
    stale.player_info.day_number = 25;
    stale.player_info.money = 222;
    stale.team.members.resize(3);  // repaired as any cloud copy is
    WriteText(Slot(), ToJsonText(stale));
    Settle();
    ASSERT_TRUE(gm().PendingCloudChoice());

    // The choice overrides the comparison: day 25 replaces day 182, by the same path of repair and
    // keeping aside as a copy that is further along.
    gm().UseCloudCopy();
    Settle();
    EXPECT_FALSE(gm().PendingCloudChoice());
    EXPECT_EQ(model().player_info.day_number, 25);
    EXPECT_EQ(model().team.members.size(), 14u);
    const auto kept = DecodeSaveText(ReadText(BeforeCloud()));
    ASSERT_TRUE(kept);
    EXPECT_EQ(MoneyIn(*kept), 111);
    // Unlike a copy applied at start-up, a chosen one is saved at once: the local file and the
    // slot both hold 222, and the 111 is left only in the file kept aside.
    const auto saved = DecodeSaveText(ReadText(GameManager::GameDataPath()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(MoneyIn(*saved), 222);
    EXPECT_EQ(MoneyIn(ReadText(Slot())), 222);
}

TEST_F(CloudTest, AchievementsAndScoresAreReportedAndShownInTheWindowList) {
    // The sign-in has to be complete before the reports are made.
    Settle();
    gm().UnlockFirstRunAchievement();
    // One statistic feeds two reports: 3 steps of 50 towards the achievement, which stays locked,
    // and a best of 3 on the leaderboard of days.
    gm().SetPlayerGlobalStats("day_ended", 3);
    Settle();

    LogCapture log;
    gm().ShowAchievements();
    EXPECT_EQ(log.CountContaining("Show Achievements"), 1);
    EXPECT_EQ(desktop_->TakeRequestedScreen(), services::ServicesScreen::Achievements);
    // Both start as false, so an achievement missing from the list fails the checks below, where a
    // loop that finds nothing would otherwise pass.
    bool first_steps = false, long_life = false;
    for (const auto& a : desktop_->ListAchievements()) {
        if (a.key == "achievement_first_steps") first_steps = a.unlocked;
        if (a.key == "achievement_a_long_life") {
            long_life = true;
            EXPECT_EQ(a.steps, 3);
            EXPECT_EQ(a.goal, 50);
            EXPECT_FALSE(a.unlocked);
        }
    }
    EXPECT_TRUE(first_steps);
    EXPECT_TRUE(long_life);

    gm().ShowLeaderboards();
    EXPECT_EQ(desktop_->TakeRequestedScreen(), services::ServicesScreen::Leaderboards);
    // Stays empty when the leaderboard is not in the list, and an empty optional does not equal 3.
    std::optional<std::int64_t> days;
    for (const auto& l : desktop_->ListLeaderboards())
        if (l.key == "leaderboard_days") days = l.best;
    EXPECT_EQ(days, 3);
}

TEST_F(CloudTest, TheAnalyticsFileHoldsTheEventsOfALevelUpASpendAndAnEducation) {
    // From level 4 with no experience, 800 points have to give one level and no more, as exactly
    // one event for level 5 is expected.
    model().player_info.level = 4;
    model().player_info.exp = 0;
    gm().AddExp(800, false);
    // Set after the experience is given, so that the sum to spend from is known whatever the level
    // brought. 2000 covers the 1500.
    model().player_info.money = 2000;
    gm().AddMoney(-1500, false);
    gm().StartEducation("speed", 1, 10);

    std::vector<nlohmann::json> lines;
    // Read with no frame run in between: the events have to be in the file as soon as the calls
    // return.
    std::istringstream in(ReadText(folder() / "analytics.jsonl"));
    // One JSON value to a line. A line that does not parse throws and fails the test, so the whole
    // file is checked and not just the events named below.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    auto named = [&](const std::string& name) {
        std::vector<nlohmann::json> out;
        for (const auto& l : lines)
            if (l["name"] == name) out.push_back(l);
        return out;
    };
    const auto levels = named("fb_mobile_level_achieved");
    ASSERT_EQ(levels.size(), 1u);
    // The level is sent as the text 5, not as a number, and the event carries no value.
    EXPECT_EQ(levels[0]["parameters"], (nlohmann::json{{"fb_level", "5"}}));
    EXPECT_TRUE(levels[0]["value"].is_null());

    const auto spent = named("fb_mobile_spent_credits");
    ASSERT_EQ(spent.size(), 1u);
    // The amount goes out positive although the money was added as -1500.
    EXPECT_EQ(spent[0]["value"], 1500.0);
    EXPECT_EQ(spent[0]["parameters"]["fb_content_id"], "currency_1");
    EXPECT_EQ(spent[0]["parameters"]["fb_content_type"], "dollars");
    EXPECT_EQ(spent[0]["parameters"].size(), 3u);

    // An education start goes out under the contracts' event name with its own key.
    const auto started = named("work_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["parameters"], (nlohmann::json{{"edu_id", "Education for perk speed"}}));
    EXPECT_TRUE(named("edu_started").empty());
    // An exact stamp: the fixture's clock has to hold still for it, and the format has a T and no
    // zone.
    EXPECT_EQ(started[0]["time"], "2026-12-23T18:33:34");
}

// ---------------------------------------------------------------- with the recording fake

class CloudRequestTest : public GameFixture {
  protected:
    GameManagerSetup MakeSetup() override {
        // Made once, so a restart keeps the call list and the requests still pending from the
        // manager before.
        if (!fakes_.game_services) fakes_ = services::MakeFakeServices();
        auto s = GameFixture::MakeSetup();
        s.services = &fakes_.services;
        return s;
    }
    services::FakeGameServices& client() { return *fakes_.game_services; }
    // Searches the whole history for an exact line, arguments included.
    bool Called(const std::string& call) const {
        const auto& c = fakes_.game_services->calls;
        return std::find(c.begin(), c.end(), call) != c.end();
    }

    services::FakeServices fakes_;
    // The answer handed back for a successful open; its name is the one the game asks for.
    const services::SavedGame slot_{"quillmoor_2", "", 1};
};

TEST_F(CloudRequestTest, StartUpActivatesWithSavedGamesThenSignsIn) {
    EXPECT_EQ(client().calls,
              (std::vector<std::string>{"Activate saved_games=1 debug_log=1", "Authenticate"}));
}

TEST_F(CloudRequestTest, AFailedSignInNamesItsStatusInTheDiagnosticFile) {
    struct Case {
        const char* status;
        const char* written;
    };
    for (const Case& c :
         {Case{"Canceled", "Canceled"}, Case{"UiSignInRequired", "UiSignInRequired"},
          Case{"DeveloperError", "DeveloperError"},
          Case{"SomethingTheGameDoesNotKnow", "Failed"}}) {
        SCOPED_TRACE(c.status);
        // Each answer uses up the pending sign-in, and SignIn at the end of the round makes the
        // next. The one made in the last round is still pending for the call after the loop.
        ASSERT_TRUE(client().CompleteAuthenticate(false, c.status));
        EXPECT_EQ(ReadText(GameManager::GooglePlayAuthPath()),
                  std::string("Google Play Games Result: ") + c.written);
        EXPECT_FALSE(ManagerAccess::google_authenticated(gm()));
        gm().SignIn();  // the next attempt
    }
    // The same result as the file holds leaves it as it was (its time set back shows a rewrite).
    const auto path = GameManager::GooglePlayAuthPath();
    const auto stamp = std::filesystem::last_write_time(path) - std::chrono::hours(48);
    std::filesystem::last_write_time(path, stamp);
    // Another unknown status is written as Failed too, which is what the last row left in the
    // file. The text is the same, so the file must not be written again.
    ASSERT_TRUE(client().CompleteAuthenticate(false, "AnotherUnknownStatus"));
    EXPECT_EQ(std::filesystem::last_write_time(path), stamp);
    gm().SignIn();
    // The counterpart: a different result does change the text, and the time set back by 48 hours
    // is gone.
    ASSERT_TRUE(client().CompleteAuthenticate(false, "NetworkError"));
    EXPECT_EQ(ReadText(path), "Google Play Games Result: NetworkError");
    EXPECT_NE(std::filesystem::last_write_time(path), stamp);
    gm().SaveGame();
    // Saving without a sign-in must not reach the client, not even to open the slot.
    EXPECT_FALSE(Called("OpenSavedGame quillmoor_2 ReadCacheOrNetwork UseLongestPlaytime"));
}

TEST_F(CloudRequestTest, EachOpenActsOnTheRequestThatStartedIt) {
    ASSERT_TRUE(client().CompleteAuthenticate(true, "Success"));
    ASSERT_EQ(client().PendingOpens(), 1u);  // the start-up read
    EXPECT_EQ(client().calls.back(),
              "OpenSavedGame quillmoor_2 ReadCacheOrNetwork UseLongestPlaytime");

    gm().SaveGame();
    EXPECT_TRUE(ManagerAccess::is_saving(gm()));
    // Still one: the save is remembered, but its open is not sent while the read is unfinished.
    EXPECT_EQ(client().PendingOpens(), 1u);  // the write waits for the read

    ASSERT_TRUE(client().CompleteOpen(services::RequestStatus::Success, slot_));
    // The answer is taken for the read that asked for it, although a save has been asked for
    // since. Deciding by the latest request would commit here, over a copy that nobody has read.
    EXPECT_EQ(client().calls.back(), "ReadSavedGame quillmoor_2");  // still a read
    EXPECT_EQ(client().PendingCommits(), 0u);

    GameModel cloud = model();
    cloud.player_info.day_number += 1;  // further along: applied without asking
    cloud.player_info.money = 5555;
    ASSERT_TRUE(client().CompleteRead(services::RequestStatus::Success, Bytes(ToJsonText(cloud))));
    EXPECT_EQ(model().player_info.money, 5555);
    ASSERT_EQ(client().PendingOpens(), 1u);  // now the write
    ASSERT_TRUE(client().CompleteOpen(services::RequestStatus::Success, slot_));
    ASSERT_EQ(client().committed.size(), 1u);
    // What is committed is the model as it is now, with the 5555 from the cloud, and not as it was
    // when the save was asked for.
    EXPECT_EQ(client().committed[0], Bytes(ToJsonText(model())));
    // With 0 as its start, rfind gives 0 only if the text begins with the prefix; the rest of the
    // line is left open but for the word looked for next.
    EXPECT_EQ(client().calls.back().rfind("CommitUpdate quillmoor_2 ", 0), 0u);
    EXPECT_EQ(client().calls.back().find("description"), std::string::npos);
}

TEST_F(CloudRequestTest, AFailedOpenIsLoggedAndAWaitingWriteStillGoesOut) {
    ASSERT_TRUE(client().CompleteAuthenticate(true, "Success"));
    // Queued behind the start-up read, whose open is the one that fails below.
    gm().SaveGame();
    LogCapture log;
    ASSERT_TRUE(client().CompleteOpen(services::RequestStatus::NetworkError, slot_));
    EXPECT_EQ(log.CountContaining("Failed to Open Saved Game"), 1);
    // A failed open does not go on to a read, but it does end the request, which frees the waiting
    // write to send its own open.
    EXPECT_EQ(client().PendingReads(), 0u);
    ASSERT_EQ(client().PendingOpens(), 1u);
    ASSERT_TRUE(client().CompleteOpen(services::RequestStatus::Success, slot_));
    EXPECT_EQ(client().PendingCommits(), 1u);
}

TEST_F(CloudRequestTest, AFailedReadOrWriteChangesNothing) {
    ASSERT_TRUE(client().CompleteAuthenticate(true, "Success"));
    ASSERT_TRUE(client().CompleteOpen(services::RequestStatus::Success, slot_));
    const std::string before = ToJsonText(model());
    GameModel cloud = model();
    cloud.player_info.money = 5555;
    LogCapture log;
    ASSERT_TRUE(
        client().CompleteRead(services::RequestStatus::NetworkError, Bytes(ToJsonText(cloud))));
    EXPECT_EQ(ToJsonText(model()), before);

    gm().SaveGame();
    ASSERT_TRUE(client().CompleteOpen(services::RequestStatus::Success, slot_));
    ASSERT_TRUE(client().CompleteCommit(services::RequestStatus::Timeout,
                                        services::SavedGame{"quillmoor_2", "d", 1}));
    EXPECT_EQ(log.CountContaining("written"), 0);
    // The timed-out write is over: it is not logged as written, and no commit is left pending.
    EXPECT_EQ(client().PendingCommits(), 0u);
}

TEST_F(CloudRequestTest, AnAnswerForAManagerThatIsGoneIsDropped) {
    // Two sign-ins are now pending, and the client answers the older one first. That answer
    // belongs to the manager that was dropped, so it must not sign in the new one.
    Restart();  // same services, new manager; the first one's sign-in is still pending
    const std::string before = ToJsonText(model());
    ASSERT_TRUE(client().CompleteAuthenticate(true, "Success"));  // the old manager's
    EXPECT_FALSE(ManagerAccess::google_authenticated(gm()));
    ASSERT_TRUE(client().CompleteAuthenticate(true, "Success"));  // this one's
    EXPECT_TRUE(ManagerAccess::google_authenticated(gm()));
    EXPECT_EQ(ToJsonText(model()), before);
}

TEST_F(CloudRequestTest, SignOutStopsEveryCloudRequest) {
    ASSERT_TRUE(client().CompleteAuthenticate(true, "Success"));
    ASSERT_TRUE(client().CompleteOpen(services::RequestStatus::Success, slot_));
    // The start-up read ends with no bytes, as for an empty slot, so no request is pending when
    // the player signs out.
    ASSERT_TRUE(client().CompleteRead(services::RequestStatus::Success, {}));
    gm().SignOut();
    EXPECT_FALSE(ManagerAccess::google_authenticated(gm()));
    EXPECT_TRUE(Called("SignOut"));
    // After signing out, a save and a load are both tried, and neither may open the slot: the
    // count has to be 0, with nothing left to wait for.
    gm().SaveGame();
    gm().LoadFromCloud();
    EXPECT_EQ(client().PendingOpens(), 0u);
}

}  // namespace
}  // namespace quill
