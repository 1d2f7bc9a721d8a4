// The command line: each bad start says why in one line and exits with its own status
// before any file is touched; a signal ends a run with the game saved.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/session.h"
#include "core/fixture.h"
#include "core/save_storage.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Calls the program's command line inside the test process and checks its exit status, its message
// on standard error and the files it leaves. Run builds the argument array, captures the message
// in err_ and returns the status: 2 for a bad number, 3 for a folder that can't be used, 4 for one
// in use, 0 for a run ended by a signal. The refusals come from tables of cases that are passed
// through Run one by one. Each test works in a temporary folder of its own, which is removed
// afterwards.
class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetPlatformForTests();
        // mkdtemp writes the folder's real name over the six X characters, so it needs a writable
        // string and the result is read back from the same one.
        std::string pattern = (fs::temp_directory_path() / "quill-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::ofstream(root_ / "file") << "not a folder";
    }
    void TearDown() override { fs::remove_all(root_); }

    // The exit status; what it printed on standard error is in `err_`.
    int Run(std::vector<std::string> args) {
        // The arguments are a copy, so adding the program's name and the assets folder leaves the
        // caller's list as it was.
        args.insert(args.begin(), "quillmoor");
        if (const char* assets = std::getenv("QUILL_ASSETS")) {
            args.push_back("--assets");
            args.push_back(assets);
        }
        // The pointers refer to the strings in `args`, so they are gathered only after the last
        // push_back: a growing vector would move the strings and leave them dangling.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data());
        err_ = ::testing::internal::GetCapturedStderr();
        return status;
    }

    fs::path root_;
    std::string err_;
};

struct Refusal {
    const char* name;
    std::vector<std::string> args;  // "DIR" stands for the folder of the case
    std::string folder;             // under the test's root
    int status;
    const char* says;
};

TEST_F(CommandLine, AnUnusableOrBusyDataFolderIsAClearMessageAndItsOwnStatus) {
    const std::vector<Refusal> cases = {
        {"a file as the folder",
         {"--headless", "--data-dir", "DIR"},
         "file",
         3,
         "cannot use the data folder"},
        {"a folder under a file",
         {"--headless", "--data-dir", "DIR"},
         "file/data",
         3,
         "cannot use the data folder"},
        {"sim on a file",
         {"sim", "--days", "1", "--data-dir", "DIR"},
         "file",
         3,
         "cannot use the data folder"},
        {"a running game's folder",
         {"--headless", "--data-dir", "DIR"},
         "busy",
         4,
         "already running on the data folder"},
        {"a link to nothing", {"--headless", "--data-dir", "DIR"}, "dangling", 3, "is a link to"},
        {"sim on a running game's folder",
         {"sim", "--days", "1", "--data-dir", "DIR"},
         "busy",
         4,
         "already running on the data folder"},
    };
    // The running game: its folder, its lock and a save it is writing.
    fs::create_symlink(root_ / "nowhere", root_ / "dangling");
    const fs::path busy = root_ / "busy";
    engine::DataFolderLock running;
    ASSERT_EQ(running.Acquire(busy), engine::DataFolderLock::Result::Locked);
    std::ofstream(busy / "game_datas.qmf") << "the running game's save";
    std::ofstream(busy / "game_datas.qmf.tmp-Ab3dE9") << "half written";
    auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(root_))
            names.push_back(e.path().string() + ":" +
                            std::to_string(fs::is_regular_file(e) ? fs::file_size(e) : 0));
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = listing();
    for (const Refusal& c : cases) {
        std::vector<std::string> args = c.args;
        const std::string dir = (root_ / c.folder).string();
        for (auto& a : args)
            if (a == "DIR") a = dir;
        EXPECT_EQ(Run(args), c.status) << c.name;
        EXPECT_NE(err_.find(c.says), std::string::npos) << c.name << ": " << err_;
        EXPECT_NE(err_.find(dir), std::string::npos) << c.name << ": names the folder: " << err_;
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << c.name << ": " << err_;
        EXPECT_EQ(listing(), before) << c.name;
    }
}

TEST_F(CommandLine, ANumberMustBeWholeAndInItsRange) {
    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    // Several values would slip through a careless parser: "10abc" starts with a good number,
    // "nan" fails every comparison with a limit, 18446744073709551616 is 2^64, one more than 64
    // bits can hold, and 4294967297 is 2^32 + 1, which would turn into 1 day if cut to 32 bits.
    const std::vector<Bad> cases = {
        {{"--headless", "--seconds", "100000000"}, "--seconds wants a number from 0 to 10000000"},
        {{"--headless", "--seconds", "-1"}, "--seconds wants"},
        {{"--headless", "--seconds", "10abc"}, "--seconds wants"},
        {{"--headless", "--seconds", "nan"}, "--seconds wants"},
        {{"--headless", "--seconds", "inf"}, "--seconds wants"},
        {{"--headless", "--seconds", ""}, "--seconds wants"},
        {{"--headless", "--seed", "-1"}, "--seed wants a whole number"},
        {{"--headless", "--seed", "1.5"}, "--seed wants"},
        {{"--headless", "--seed", "18446744073709551616"}, "--seed wants"},
        {{"sim", "--days", "1e3"}, "--days wants a whole number from 0 to 1000000"},
        {{"sim", "--days", "-1"}, "--days wants"},
        {{"sim", "--days", "4294967297"}, "--days wants"},
        {{"sim", "--days", "1", "--seed", "0x10"}, "--seed wants"},
    };
    for (const Bad& c : cases) {
        // The bad value comes last in each row, and the message has to repeat it in quotes; for
        // the empty one that is a bare pair of quotes.
        const std::string shown = c.args.back();
        EXPECT_EQ(Run(c.args), 2) << shown;
        EXPECT_NE(err_.find(c.says), std::string::npos) << shown << ": " << err_;
        EXPECT_NE(err_.find("\"" + shown + "\""), std::string::npos) << err_;
    }
}

TEST_F(CommandLine, SigtermEndsAHeadlessRunWithTheOfficeSaved) {
    const fs::path data = root_ / "data";
    // The game is up once it holds its folder; then the signal, as a service manager sends it.
    std::thread signaller([&] {
        std::error_code ec;
        while (!fs::exists(data / "quillmoor.lock", ec))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ::kill(::getpid(), SIGTERM);
    });
    // The longest run the command line takes: no machine plays it through before the signal,
    // so a run that ends at all was ended by it.
    constexpr double kSeconds = 10000000;
    const int status = Run({"--headless", "--seconds", "10000000", "--data-dir", data.string()});
    signaller.join();
    EXPECT_EQ(status, 0) << err_;
    const auto saved = engine::ReadWholeFile(data / "game_datas.qmf");
    ASSERT_TRUE(saved) << "no save on quit";
    const auto json = DecodeSaveText(*saved);
    ASSERT_TRUE(json);
    const GameModel model = FromJsonText<GameModel>(*json);
    // On a busy machine the signal may come before the first frame: no time played is still a
    // run cut short.
    const double played = model.player_info.day_number * 240.0 + model.player_info.time;
    EXPECT_LT(played, kSeconds);
}

// A data folder lost for good while the game runs: the quit says that the game was not saved,
// and so does the exit status.
TEST_F(CommandLine, AQuitThatCannotSaveExitsWithItsOwnStatus) {
    const fs::path data = root_ / "data";
    std::thread signaller([&] {
        std::error_code ec;
        while (!fs::exists(data / "quillmoor.lock", ec))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        fs::rename(data, root_ / "moved", ec);
        std::ofstream(data) << "a file where the folder was";
        ::kill(::getpid(), SIGTERM);
    });
    const int status = Run({"--headless", "--seconds", "100000", "--data-dir", data.string()});
    signaller.join();
    EXPECT_EQ(status, kExitNotSaved) << err_;
    EXPECT_NE(err_.find("could not be saved"), std::string::npos) << err_;
}

// A folder that takes no writes is no reason not to play: the game starts, says that it cannot
// save, and its quit says so too.
TEST_F(CommandLine, AReadOnlyDataFolderPlaysAndItsQuitSaysItWasNotSaved) {
    const fs::path data = root_ / "data";
    ASSERT_EQ(Run({"--headless", "--seconds", "1", "--data-dir", data.string()}), 0) << err_;
    const auto saved = engine::ReadWholeFile(data / "game_datas.qmf");
    ASSERT_TRUE(saved);
    {
        testing::WriteRefusingFolder refusing(data);
        if (!refusing.refusing()) GTEST_SKIP() << "this file system cannot refuse root's writes";
        EXPECT_EQ(Run({"--headless", "--seconds", "1", "--data-dir", data.string()}),
                  kExitNotSaved);
    }
    EXPECT_EQ(err_.find("cannot use the data folder"), std::string::npos) << err_;
    EXPECT_NE(err_.find("could not be saved"), std::string::npos) << err_;
    EXPECT_EQ(engine::ReadWholeFile(data / "game_datas.qmf"), saved);
}

}  // namespace
}  // namespace quill
