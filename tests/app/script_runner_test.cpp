// The script runner: every scenario under tests/scenarios passes, and bad scripts say why.
#include "app/script_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "test_support.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Runs scripts through a ScriptRunner and compares the returned status and the text on its two
// streams with what is expected. The fixture sets the clock to a fixed moment and gives the test
// an empty data folder, and its Run helper builds a new Session on that folder for each script. A
// second Run within one test therefore starts with new objects but on the same folder. The last
// test goes around the helper: it walks the scenario files under TestsDir, which is QUILL_TESTS if
// set and otherwise "tests" relative to the working directory, and repeats the fixture's
// preparation for each file.
fs::path TestsDir() {
    return std::getenv("QUILL_TESTS") ? std::getenv("QUILL_TESTS") : "tests";
}

class ScriptFixture : public ::testing::Test {
  protected:
    // The clock must stand at a known time because ClockMovesTheLocalTime compares a full date
    // with its seconds.
    void SetUp() override {
        engine::ResetPlatformForTests();
        engine::Clock::Set({2026, 12, 23, 18, 33, 34});
        // The process id keeps test programs running side by side apart, and the random number
        // separates the folders of tests within one process.
        data_ = fs::temp_directory_path() /
                ("quill_script_" + std::to_string(::getpid()) + "_" + std::to_string(std::rand()));
        fs::remove_all(data_);
    }
    void TearDown() override { fs::remove_all(data_); }

    // Clears both streams first, so the texts compared afterwards come from this run alone. The
    // name "test.qms" needs no file; it is what the messages carry in front of the line number.
    int Run(const std::string& text) {
        out_.str("");
        err_.str("");
        Session session({testing::AssetsFolder(), data_, 3});
        ScriptRunner runner(session, out_, err_);
        return runner.Run(text, "test.qms");
    }

    // Belongs to the fixture and not to a Session, so that it outlives each Run and is removed
    // when the test is over.
    fs::path data_;
    std::ostringstream out_, err_;
};

TEST_F(ScriptFixture, GetSetExpectAndReload) {
    EXPECT_EQ(Run("set player_info.name \"Пётр Иванов\"  # a comment\n"
                  "get player_info.name\n"
                  "set team.members[3].has_employer true\n"
                  "expect team.members[3].has_employer == true\n"
                  "set settings.music false\n"
                  "expect settings.music == false\n"
                  "save\nreload\n"
                  "expect player_info.name == \"Пётр Иванов\"\n"
                  "expect player_info.money >= 5000\n"),
              kScriptOk)
        << err_.str();
    // Only the get writes to the output; the sets, the save and the expects that hold leave
    // nothing there.
    EXPECT_EQ(out_.str(), "player_info.name = \"Пётр Иванов\"\n");
}

TEST_F(ScriptFixture, AReloadRightAfterAnOperationLoadsWhatItSaved) {
    // The cat, owned from the first load, doubles the 500.
    EXPECT_EQ(Run("call AddMoney 500 true\nreload\nexpect player_info.money == 6000\n"
                  "call AddMoney 500 false\nreload\nexpect player_info.money == 6000\n"),
              kScriptOk)
        << err_.str();
}

TEST_F(ScriptFixture, FailedExpectPrintsBothSides) {
    // An expect that does not hold has a status of its own, apart from kScriptError for a script
    // that cannot be carried out.
    EXPECT_EQ(Run("expect player_info.level == 2\n"), kScriptExpectFailed);
    EXPECT_EQ(err_.str(),
              "test.qms:1: expected player_info.level == 2, but player_info.level = 1\n");
}

TEST_F(ScriptFixture, ScriptErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"frobnicate\n", "test.qms:1: unknown command \"frobnicate\""},
        {"\nget player_info.nope\n", "test.qms:2: no field \"nope\" in player_info.nope"},
        {"set player_info.level \"high\"\n", "test.qms:1: cannot set player_info.level"},
        {"call NoSuchThing\n", "test.qms:1: unknown operation \"NoSuchThing\""},
        {"call SaveGame 1\n", "test.qms:1: SaveGame takes 0 argument(s), got 1"},
        {"get team.members[99].name\n", "test.qms:1: no list position [99]"},
        {"advance ten\n", "test.qms:1: not a JSON value: ten"},
        {"clock 3h\n", "test.qms:1: clock wants +/-"},
        {"expect player_info.name < 3\n", "test.qms:1: only numbers compare with <"},
        {"call CreatePlayer \"Ann\" 6 0\n", "test.qms:1: avatar 6 is out of range 0..5"},
        {"expect-raised OnMoneyChange == 0\n", "test.qms:1: no event \"OnMoneyChange\""},
    };
    for (const auto& [script, message] : cases) {
        EXPECT_EQ(Run(script), kScriptError) << script;
        // rfind with position 0 can match only at the very start, so this is a prefix test: 0
        // means the message begins the text, and whatever follows it is left open.
        EXPECT_EQ(err_.str().rfind(message, 0), 0u) << script << " gave " << err_.str();
    }
}

TEST_F(ScriptFixture, ExpectRaisedCountsFromTheEventsLastCheck) {
    // The first two AddMoney calls give 2, and asking again at once gives 0 because the check
    // moved the starting point. One call before the reload and one after it give 2 again, so the
    // count must survive a reload. The diamonds were never checked before, so their 1 dates from
    // the start of the script.
    EXPECT_EQ(Run("call AddMoney 5 false\ncall AddDiamonds 1 false\ncall AddMoney 5 false\n"
                  "expect-raised OnMoneyChanged == 2\nexpect-raised OnMoneyChanged == 0\n"
                  "call AddMoney 5 false\nreload\ncall AddMoney 5 false\n"
                  "expect-raised OnMoneyChanged == 2\nexpect-raised OnDiamondsChanged == 1\n"),
              kScriptOk)
        << err_.str();
    // A new Run counts from nothing: the message below reports 1 time, with none of the raises of
    // the script before.
    EXPECT_EQ(Run("call AddMoney 5 false\nexpect-raised OnMoneyChanged == 0\n"),
              kScriptExpectFailed);
    EXPECT_EQ(err_.str(),
              "test.qms:2: expected OnMoneyChanged raised == 0 times, but it was raised 1 times\n");
}

TEST_F(ScriptFixture, ExpectActiveChecksWhatIsShown) {
    // The panel is shown after two seconds of the Menu scene, so the claim that it is hidden must
    // fail and the message must name both states.
    EXPECT_EQ(Run("scene Menu\nadvance 2\nexpect-active Canvas/PrivacyPanel false\n"),
              kScriptExpectFailed);
    EXPECT_EQ(err_.str(),
              "test.qms:3: expected Canvas/PrivacyPanel to be hidden, but it is shown\n");
    // The number 1 does not pass for true; this is an error in the script and not a failed
    // expectation.
    EXPECT_EQ(Run("scene Menu\nexpect-active Canvas/PrivacyPanel 1\n"), kScriptError);
    EXPECT_EQ(err_.str(), "test.qms:2: expect-active wants true or false\n");
}

TEST_F(ScriptFixture, ClockMovesTheLocalTime) {
    // 18:33:34 on the 23rd plus one day and two hours is 20:33:34 on the 24th, which the saved
    // date writes as 8:33:34 PM.
    EXPECT_EQ(
        Run("clock +1d2h\nsave\nexpect game_state.latest_date == \"12/24/2026 8:33:34 PM\"\n"),
        kScriptOk)
        << err_.str();
}

TEST_F(ScriptFixture, EveryScenarioPasses) {
    const fs::path dir = TestsDir() / "scenarios";
    int ran = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".qms") continue;
        // SetUp runs once for the whole test, so its steps are repeated here; otherwise a scenario
        // would start with the clock and the saves left by the one before.
        engine::ResetPlatformForTests();
        engine::Clock::Set({2026, 12, 23, 18, 33, 34});
        fs::remove_all(data_);
        std::ostringstream out, err;
        Session session({testing::AssetsFolder(), data_, 1});
        ScriptRunner runner(session, out, err);
        // EXPECT and not ASSERT, so one failing scenario does not keep the others from running.
        EXPECT_EQ(runner.RunFile(entry.path()), kScriptOk) << entry.path().filename() << "\n"
                                                           << err.str() << out.str();
        ++ran;
    }
    // Without this the test would pass on a folder that holds no .qms file.
    EXPECT_GT(ran, 0) << "no scenario found in " << dir;
}

}  // namespace
}  // namespace quill
