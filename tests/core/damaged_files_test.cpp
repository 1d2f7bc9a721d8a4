// Damaged files as regression cases: each loads what it can (the backup, else the starting
// values), logs one line, keeps the bad file aside and loses nothing that was readable.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/base64.h"
#include "core/manager_access.h"
#include "core/save_storage.h"
#include "fixture.h"
#include "services/game_services.h"

namespace quill {
namespace {

using testing::GameFixture;
using testing::LogCapture;

// Binary mode keeps the bytes exact. The temporary stream closes at the end of the statement, so
// the content is on disk before a restart reads it.
void WriteFile(const std::filesystem::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
}

// A file that cannot be read gives a marker text, so a comparison with expected content fails with
// a readable message.
std::string ReadFile(const std::filesystem::path& p) {
    return engine::ReadWholeFile(p).value_or("<missing>");
}

// The content is the raw text of the file, already encoded where the case calls for it. The name
// only labels failures.
struct Damage {
    const char* name;
    std::string content;
};

// The field a number is broken in, written as "key":value inside `open` and `close`.
struct Fields {
    std::string open, close, real;
};
// With the value NaN, for example, the save text becomes {"player_info":{"money":NaN}} before
// encoding.
const Fields kSaveFields{R"({"player_info":{)", "}}", "money"};
const Fields kSettingsFields{"{", "}", "quality_mode"};

// Damage that the save table of save_storage_test.cpp does not already hold. Values of the
// wrong type in a sound file are not damage of the whole file: save_storage_test.cpp.
std::vector<Damage> NewDamage(const Fields& f) {
    auto record = [&f](const std::string& key, const std::string& value) {
        return Base64Encode(f.open + "\"" + key + "\":" + value + f.close);
    };
    return {
        {"NaN", record(f.real, "NaN")},
        {"infinity", record(f.real, "Infinity")},
        {"overflowing double", record(f.real, "1e999")},
        {"50 MB of noise", std::string(50u << 20, 'Q') + "!"},
        {"a byte-order mark before text that is not Base64", "\xEF\xBB\xBF{}"},
    };
}

// Every kind of damage, for the settings file, which no other table covers.
std::vector<Damage> AllDamage(const std::string& readable_json) {
    // Cutting at 21 characters leaves one over after five groups of four, and a single base64
    // character cannot hold a byte. The wrong shape is valid JSON, but an array where an object is
    // needed.
    std::vector<Damage> all = {
        {"empty", ""},
        {"not base64", "%%% not base64 %%%"},
        {"truncated base64", Base64Encode(readable_json).substr(0, 21)},
        {"base64 of non-JSON", Base64Encode("hello, world")},
        {"wrong shape", Base64Encode("[true]")},
        {"deep nesting", Base64Encode(std::string(5000, '{') + std::string(5000, '}'))},
    };
    // The non-const reference lets the 50 MB string be moved into the list instead of copied.
    for (auto& d : NewDamage(kSettingsFields)) all.push_back(std::move(d));
    return all;
}

class DamagedFiles : public GameFixture {
  protected:
    // A good save and settings on disk (each with its backup), then the damage.
    void GoodFiles() {
        // Money and sounds are set away from their starting values of 5000 and true, so a test can
        // tell a loaded backup from a fresh start.
        model().player_info.money = 4321;
        ManagerAccess::game_settings(gm()).sounds = false;
        ManagerAccess::game_settings(gm()).current_language_id = 1;
        // Each file is saved twice so that its backup also holds these values, not only the main
        // file.
        gm().SaveGame();
        gm().SaveGame();
        gm().SaveSettings();
        gm().SaveSettings();
    }
};

TEST_F(DamagedFiles, ASaveBeyondRepairLoadsTheBackupAndLosesNothingElse) {
    GoodFiles();
    const auto save = GameManager::GameDataPath();
    const std::string backup = ReadFile(BackupPath(save));
    const std::string settings = ReadFile(GameManager::GameSettingsPath());
    // Nothing is saved between the cases, so the same backup has to survive one damaged load after
    // another.
    for (const Damage& d : NewDamage(kSaveFields)) {
        WriteFile(save, d.content);
        LogCapture log;
        Restart();
        // The damaged file cannot supply this amount and a fresh start would give 5000, so it
        // comes from the backup.
        EXPECT_EQ(model().player_info.money, 4321) << d.name;
        EXPECT_EQ(log.CountContaining("не читается"), 1) << d.name;
        EXPECT_EQ(ReadFile(UnreadablePath(save)), d.content) << d.name;
        // What was readable stays: the backup, the settings and their effect.
        EXPECT_EQ(ReadFile(BackupPath(save)), backup) << d.name;
        EXPECT_EQ(ReadFile(GameManager::GameSettingsPath()), settings) << d.name;
        EXPECT_FALSE(ManagerAccess::game_settings(gm()).sounds) << d.name;
        EXPECT_EQ(ManagerAccess::game_settings(gm()).current_language_id, 1) << d.name;
    }
}

// A start that ends before its first save must not lose the game the backup gave back, and a
// new game must never make its backup over a copy that could not be read.
TEST_F(DamagedFiles, ARecoveredGameIsTheMainFileAtOnceAndAnUnreadableBackupIsKeptAside) {
    GoodFiles();
    const auto save = GameManager::GameDataPath();
    const auto bak = BackupPath(save);
    WriteFile(save, "damaged");
    Restart();  // ends before any save
    const auto main = Base64Decode(ReadFile(save));
    ASSERT_TRUE(main);
    EXPECT_EQ(FromJsonText<GameModel>(*main).player_info.money, 4321);
    Restart();
    EXPECT_EQ(model().player_info.money, 4321);

    // The main file gone, its backup there: the backup is the game.
    std::filesystem::remove(save);
    Restart();
    EXPECT_EQ(model().player_info.money, 4321);
    EXPECT_TRUE(engine::FileExists(save));

    // Both unreadable: the new game's saves leave both copies where they were put aside.
    const std::string bak_content = "damaged backup";
    WriteFile(save, "damaged main");
    WriteFile(bak, bak_content);
    LogCapture log;
    Restart();
    EXPECT_EQ(model().player_info.money, 5000);
    EXPECT_EQ(log.CountContaining("не читается"), 2);
    gm().SaveGame();
    gm().SaveGame();
    gm().SaveGame();
    EXPECT_EQ(ReadFile(UnreadablePath(bak)), bak_content);
    EXPECT_EQ(ReadFile(UnreadablePath(save)), "damaged main");
}

// Only regular files of at most kMaxReadBytes are read: anything else named like a save, or
// given to the import, is refused at once with the reason, and a pipe never hangs the game.
TEST_F(DamagedFiles, OnlyRegularFilesOfBoundedSizeAreRead) {
    GoodFiles();
    const auto save = GameManager::GameDataPath();
    const std::filesystem::path other = folder() / "other";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a pipe"},
        {"an 8 GB sparse file",
         [](const auto& p) {
             WriteFile(p, "");
             ASSERT_EQ(::truncate(p.c_str(), off_t{8} << 30), 0);
         },
         "larger than 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(save);
        c.make(save);
        LogCapture log;
        Restart();
        EXPECT_EQ(model().player_info.money, 4321);
        EXPECT_EQ(log.CountContaining(c.says), 1);
        EXPECT_TRUE(std::filesystem::exists(UnreadablePath(save)));  // set aside, not read

        std::filesystem::remove(other);
        c.make(other);
        EXPECT_EQ(gm().OfferImportFile(other), GameManager::ImportCheck::NoFile);
        EXPECT_EQ(log.CountContaining(c.says), 2);
    }
    LogCapture log;
    EXPECT_EQ(gm().OfferImportFile("/dev/zero"), GameManager::ImportCheck::NoFile);
    EXPECT_EQ(log.CountContaining("a device"), 1);
}

TEST_F(DamagedFiles, ADamagedSettingsFileFallsBackTheSameWay) {
    GoodFiles();
    const auto path = GameManager::GameSettingsPath();
    const std::string good_save = ReadFile(GameManager::GameDataPath());
    // The list is built once, before the first damage, from the settings that are still good.
    for (const Damage& d : AllDamage(ToJsonText(ManagerAccess::game_settings(gm())))) {
        WriteFile(path, d.content);
        LogCapture log;
        Restart();
        EXPECT_FALSE(ManagerAccess::game_settings(gm()).sounds) << d.name;  // from the backup
        EXPECT_EQ(ManagerAccess::game_settings(gm()).current_language_id, 1) << d.name;
        EXPECT_EQ(log.CountContaining("не читается"), 1) << d.name;
        EXPECT_EQ(ReadFile(UnreadablePath(path)), d.content) << d.name;
        EXPECT_EQ(model().player_info.money, 4321) << d.name;
        EXPECT_EQ(ReadFile(GameManager::GameDataPath()), good_save) << d.name;
        gm().SaveSettings();  // the file is good again for the next case
    }
}

// A sound file with some values of the wrong type is not replaced by its backup. Each bad field
// takes its default and logs a line, the other fields load, and a copy of the file as it was is
// kept under the before-repair path.
TEST_F(DamagedFiles, SettingsOfTheWrongTypeKeepTheirDefaultsAndTheRestLoads) {
    GoodFiles();
    const auto path = GameManager::GameSettingsPath();
    const std::string content =
        Base64Encode(R"({"sounds":"off","music":false,"quality_mode":[],"current_language_id":1})");
    WriteFile(path, content);
    LogCapture log;
    Restart();
    // The backup holds false for sounds, so getting the default here also shows that the backup
    // was not used.
    EXPECT_EQ(ManagerAccess::game_settings(gm()).sounds, SettingsModel{}.sounds);
    EXPECT_EQ(ManagerAccess::game_settings(gm()).quality_mode, SettingsModel{}.quality_mode);
    EXPECT_FALSE(ManagerAccess::game_settings(gm()).music);
    EXPECT_EQ(ManagerAccess::game_settings(gm()).current_language_id, 1);
    EXPECT_EQ(log.CountContaining("its default is used"), 2);
    EXPECT_EQ(log.CountContaining("\"sounds\" is not a boolean"), 1);
    EXPECT_EQ(log.CountContaining("не читается"), 0);
    EXPECT_EQ(ReadFile(BeforeRepairPath(path)), content);
}

TEST_F(DamagedFiles, WithNoBackupEitherTheStartingValuesLoad) {
    // Both lists come from the same function, so they match in length and order, and one index and
    // one name serve both files.
    const auto save_damage = NewDamage(kSaveFields);
    const auto settings_damage = NewDamage(kSettingsFields);
    for (std::size_t i = 0; i < save_damage.size(); ++i) {
        const Damage& d = save_damage[i];
        // Removed again in every round, so that no backup written along the way can supply the
        // values. Removing a file that does not exist is not an error.
        std::filesystem::remove(BackupPath(GameManager::GameDataPath()));
        std::filesystem::remove(BackupPath(GameManager::GameSettingsPath()));
        WriteFile(GameManager::GameDataPath(), d.content);
        WriteFile(GameManager::GameSettingsPath(), settings_damage[i].content);
        LogCapture log;
        Restart();
        EXPECT_EQ(model().player_info.money, 5000) << d.name;
        EXPECT_TRUE(ManagerAccess::game_settings(gm()).sounds) << d.name;
        EXPECT_EQ(model().team.members.size(), 14u) << d.name;
        // One line per file kept aside.
        EXPECT_EQ(log.CountContaining("не читается"), 2) << d.name;
    }
}

TEST_F(DamagedFiles, ASaveThatCannotBeOpenedIsKeptAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files without read permission";
    GoodFiles();
    const auto save = GameManager::GameDataPath();
    // Read while the permission is still there, since it is taken away next.
    const std::string content = ReadFile(save);
    ::chmod(save.c_str(), 0);
    LogCapture log;
    // The bytes cannot be read, so the file has to be set aside by moving it. It keeps its mode,
    // and the permission must be given back before the content can be compared.
    Restart();
    EXPECT_EQ(model().player_info.money, 4321);
    EXPECT_EQ(log.CountContaining("не читается"), 1);
    ::chmod(UnreadablePath(save).c_str(), 0600);
    EXPECT_EQ(ReadFile(UnreadablePath(save)), content);
}

TEST_F(DamagedFiles, ADamagedCloudCopyKeepsTheLocalGame) {
    model().player_info.money = 4321;
    gm().SaveGame();
    const std::string local = ToJsonText(model());
    const std::string cases[] = {
        "{\"player_info\":{\"money\":NaN}}",
        "[1,2]",
        std::string(5000, '[') + std::string(5000, ']'),
        "\xFF\xFE garbage",
        "{\"team\":",
    };
    for (const std::string& bytes : cases) {
        LogCapture log;
        gm().SavedGameLoaded(services::RequestStatus::Success,
                             std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        EXPECT_EQ(ToJsonText(model()), local) << bytes.substr(0, 40);
        EXPECT_EQ(log.CountContaining("cloud copy"), 1) << bytes.substr(0, 40);
    }
    Restart();
    EXPECT_EQ(model().player_info.money, 4321);
}

TEST_F(DamagedFiles, OnlyTheNewestUnreadableFileIsKept) {
    GoodFiles();
    const auto save = GameManager::GameDataPath();
    WriteFile(save, "first damage");
    Restart();
    // Puts a good save back in place of the first damage. After the second damage the backup must
    // still give 4321, so the damaged text may not have become the backup.
    gm().SaveGame();
    WriteFile(save, "second damage");
    Restart();
    EXPECT_EQ(ReadFile(UnreadablePath(save)), "second damage");
    EXPECT_EQ(model().player_info.money, 4321);
}

}  // namespace
}  // namespace quill
