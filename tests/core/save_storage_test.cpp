// Save files: encoding, the start-up load with its repairs, backups, unreadable files.
#include "core/save_storage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>

#include "core/base64.h"
#include "core/culture.h"
#include "core/manager_access.h"
#include "fixture.h"

namespace quill {
namespace {

using testing::GameFixture;
using testing::LogCapture;

// Binary mode keeps the planted bytes as given, and the stream is a temporary that closes at the
// end of the statement, so the content is on disk before the Restart() that follows.
void WriteFile(const std::filesystem::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
}

// The marker holds characters outside the Base64 alphabet, so it cannot be mistaken for a save. A
// test can therefore check for absence with a plain comparison, as the before-repair test does.
std::string ReadFile(const std::filesystem::path& p) {
    return engine::ReadWholeFile(p).value_or("<missing>");
}

// Gives hand-written or edited JSON the outer form of a save file, so a test can plant content
// that SaveGame itself would not produce.
std::string Encoded(const std::string& json) {
    return Base64Encode(json);
}

class SaveStorage : public GameFixture {};

TEST_F(SaveStorage, SaveIsBase64OfTheModelJsonWithCyrillicIntact) {
    // The name has bytes above 0x7F, so an encoder that escapes or mangles them shows up in the
    // search of the decoded JSON below.
    model().player_info.name = "Пётр";
    gm().SaveGame();
    const std::string content = ReadFile(GameManager::GameDataPath());
    // npos comes back only if no character lies outside the alphabet, so a trailing newline or a
    // byte-order mark would fail here as well.
    EXPECT_EQ(content.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    const auto json = Base64Decode(content);
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\"name\":\"Пётр\""), std::string::npos);
    // The comparison is with the model as it stands after the save, so anything SaveGame changes
    // in the model must also be in the file it wrote.
    EXPECT_EQ(*json, ToJsonText(model()));
    EXPECT_EQ(model().game_state.latest_date, "12/23/2026 6:33:34 PM");

    Restart();
    EXPECT_EQ(model().player_info.name, "Пётр");
}

TEST_F(SaveStorage, LatestDateFollowsTheSystemCultureAndParsesBack) {
    // An afternoon hour tells the two cultures apart: 18 becomes 6 PM in en-US and stays 18 in
    // ru-RU.
    const engine::DateTime t{2026, 12, 23, 18, 33, 34};
    EXPECT_EQ(FormatDateTime(t, Culture::EnUS), "12/23/2026 6:33:34 PM");
    EXPECT_EQ(FormatDateTime(t, Culture::RuRU), "23.12.2026 18:33:34");
    for (const Culture c : {Culture::EnUS, Culture::RuRU}) {
        // The extra dates are the edges of a 12-hour clock: 00:05:09 is written as 12 AM and
        // 12:00:00 as 12 PM. With 2 January, a parser that swaps day and month would give 1
        // February.
        for (const engine::DateTime& d :
             {t, engine::DateTime{2027, 1, 2, 0, 5, 9}, engine::DateTime{2026, 6, 1, 12, 0, 0}}) {
            EXPECT_EQ(ParseDateTime(FormatDateTime(d, c), c), d);
        }
    }
    // Text that is no date gives an empty result, not an exception.
    EXPECT_FALSE(ParseDateTime("yesterday", Culture::EnUS));
    EXPECT_EQ(FormatN0(25000, Culture::EnUS), "25,000");
    // The Russian group separator is the no-break space U+00A0, so a comparison with an ordinary
    // space would fail.
    EXPECT_EQ(FormatN0(1234567, Culture::RuRU), "1\u00A0234\u00A0567");
    // The minus sign must not count as a digit: three digits need no separator, and "-,999" would
    // be wrong.
    EXPECT_EQ(FormatN0(-999, Culture::EnUS), "-999");
}

TEST_F(SaveStorage, SettingsExampleLoadsSoundOffTableOneQualityZero) {
    // The file stores quality_mode 2 while the device is expected to end at level 0, so the stored
    // number is not handed to the device unchanged.
    WriteFile(GameManager::GameSettingsPath(),
              Encoded(R"({"sounds":false,"music":true,"current_language_id":1,"quality_mode":2})"));
    Restart();
    EXPECT_FALSE(ManagerAccess::game_settings(gm()).sounds);
    EXPECT_TRUE(ManagerAccess::game_settings(gm()).music);
    EXPECT_EQ(ManagerAccess::game_settings(gm()).current_language_id, 1);
    EXPECT_EQ(engine::Device::QualityLevel(), 0);
}

TEST_F(SaveStorage, LanguageComesFromTheDeviceOnlyUntilStored) {
    EXPECT_EQ(ManagerAccess::game_settings(gm()).current_language_id, 0);  // English device
    engine::Device::SetLanguage(engine::SystemLanguage::Russian);
    // SaveSettings has not run yet, so the restart takes the language from the device again, and
    // Russian gives id 1.
    Restart();
    EXPECT_EQ(ManagerAccess::game_settings(gm()).current_language_id, 1);
    gm().SaveSettings();
    // The device now reports a language that is neither of the two used before. If the load still
    // asked the device, the id 1 stored by SaveSettings could be lost.
    engine::Device::SetLanguage(engine::SystemLanguage::Other);
    Restart();
    EXPECT_EQ(ManagerAccess::game_settings(gm()).current_language_id, 1);  // the stored value wins
}

TEST_F(SaveStorage, TeamPlacesAreRepairedBelowFourteenOnly) {
    // 0 and 13 lie below the limit, 14 is on it and 16 above it, so a comparison that is off by
    // one shows at 13 or 14.
    for (const int places : {0, 13, 14, 16}) {
        GameModel saved;
        saved.team.members.assign(static_cast<std::size_t>(places), TeamMemeber{});
        for (auto& m : saved.team.members) {
            // Marks the planted places, so that a place kept from the file can be told from one
            // made by the repair.
            m.has_employer = true;
            m.name = "Kept";
        }
        WriteFile(GameManager::GameDataPath(), Encoded(ToJsonText(saved)));
        Restart();
        const auto& members = model().team.members;
        // The repair replaces the list as a whole instead of filling it up: with 13 places saved,
        // the result is 14 places without an employer, and the 13 planted ones are gone.
        if (places < 14) {
            ASSERT_EQ(members.size(), 14u) << places;
            for (const auto& m : members) EXPECT_FALSE(m.has_employer) << places;
        } else {
            ASSERT_EQ(members.size(), static_cast<std::size_t>(places));
            EXPECT_EQ(members[0].name, "Kept");
        }
    }
}

TEST_F(SaveStorage, FirstRunGeneratesCompaniesAndOwnsCatAndPosters) {
    EXPECT_TRUE(model().companies.generated);
    // The count and the values of the first and last entries together pin the order of the
    // generated list.
    ASSERT_EQ(model().companies.list.size(), 20u);
    EXPECT_EQ(model().companies.list[0].capital, 150000000000.0);
    EXPECT_EQ(model().companies.list[19].profit, 5);
    EXPECT_TRUE(model().game_state.has_kitty);
    EXPECT_TRUE(model().game_state.has_posters);
    EXPECT_FALSE(engine::FileExists(GameManager::GameDataPath()));  // nothing written yet
}

TEST_F(SaveStorage, ErrorLogHoldsOnlyTheNewestReport) {
    engine::DiagnosticLog::Error("first failure");
    engine::DiagnosticLog::Write(engine::LogKind::Exception, "second failure", "at Main()");
    engine::DiagnosticLog::Warning("only a warning");
    // Equality with the whole file shows two things at once: the second report replaced the first,
    // and the warning after it left the file alone.
    EXPECT_EQ(ReadFile(GameManager::GameLogPath()),
              "Game Error Type: Script Exception\n\n================================== \n\n"
              "second failure. \n\n Stack Trace: at Main()");
}

TEST_F(SaveStorage, EachSaveKeepsThePreviousAsBackup) {
    model().player_info.money = 111;
    gm().SaveGame();
    model().player_info.money = 222;
    gm().SaveGame();
    // The second save wrote 222, so 111 in the backup shows that the earlier file was kept before
    // the new one took its name.
    const auto bak = Base64Decode(ReadFile(BackupPath(GameManager::GameDataPath())));
    ASSERT_TRUE(bak);
    EXPECT_EQ(FromJsonText<GameModel>(*bak).player_info.money, 111);
    // The write must not leave its temporary file next to the save once it has succeeded.
    EXPECT_FALSE(engine::FileExists(GameManager::GameDataPath().string() + ".tmp"));
}

TEST_F(SaveStorage, SavesWithinABatchWriteOnceWhenTheLastBatchEnds) {
    // Writes are counted by their log line, because a second write of the same bytes would leave
    // no trace on disk.
    const std::string saved_line =
        "Файл конфигураций успешно сохранен в: " + GameManager::GameDataPath().string();
    LogCapture log;
    {
        GameManager::SaveBatch frame(gm());
        {
            GameManager::SaveBatch action(gm());
            gm().AddMoney(100, true);
            gm().AddExp(10, true);
            gm().SaveGame();
        }
        // The inner batch ending leaves the write to the outer one.
        EXPECT_EQ(log.CountContaining(saved_line), 0);
        EXPECT_FALSE(engine::FileExists(GameManager::GameDataPath()));
        // The save asked for in the inner batch is remembered after that batch has ended, and it
        // is what the outer batch writes when it closes.
        EXPECT_TRUE(gm().SavePending());
        // Changed after the last SaveGame call but before the outer batch ends. The comparison
        // with the model below therefore shows that the write takes the game as it is at that
        // moment, not as it was when the save was asked for.
        model().player_info.name = "after the last save";
    }
    EXPECT_EQ(log.CountContaining(saved_line), 1);
    EXPECT_FALSE(gm().SavePending());
    const auto json = Base64Decode(ReadFile(GameManager::GameDataPath()));
    ASSERT_TRUE(json);
    EXPECT_EQ(*json, ToJsonText(model()));

    // A write asked for inside a batch happens once, then the batch has nothing left.
    {
        GameManager::SaveBatch frame(gm());
        gm().SaveGame();
        // Writes at once despite the open batch and clears the pending save. The second call and
        // the end of the batch then find nothing to do, and the count stays at 2.
        gm().WritePendingSave();
        EXPECT_EQ(log.CountContaining(saved_line), 2);
        gm().WritePendingSave();
    }
    EXPECT_EQ(log.CountContaining(saved_line), 2);

    // Without a batch every save writes at once, as before.
    gm().SaveGame();
    EXPECT_EQ(log.CountContaining(saved_line), 3);
}

TEST_F(SaveStorage, UnreadableSaveIsKeptAsideAndTheBackupLoads) {
    model().player_info.money = 4321;
    gm().SaveGame();
    gm().SaveGame();  // the backup now holds 4321 too
    struct Case {
        const char* name;
        std::string content;
    };
    // The cases fail at different stages. 101 characters are 25 groups of four and one left over,
    // so the decoding fails; 1e400 is past the range of a double; 100000 nested arrays could
    // exhaust the stack of a parser that recurses without a limit.
    const Case cases[] = {
        {"not base64", "%%% definitely not base64 %%%"},
        {"truncated base64", Encoded(ToJsonText(model())).substr(0, 101)},
        {"base64 of non-JSON", Encoded("hello, world")},
        {"wrong shape", Encoded("[1,2,3]")},
        {"huge number", Encoded(R"({"player_info":{"level":1e400}})")},
        {"deep nesting", Encoded(std::string(100000, '[') + std::string(100000, ']'))},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        // Each round overwrites the save that the previous round wrote at its end. The backup has
        // to survive all rounds, since it is where 4321 comes from after every restart.
        WriteFile(GameManager::GameDataPath(), c.content);
        LogCapture log;
        Restart();
        EXPECT_EQ(model().player_info.money, 4321) << c.name;
        EXPECT_EQ(ReadFile(UnreadablePath(GameManager::GameDataPath())), c.content) << c.name;
        // The capture is new in each round, so the count covers this restart alone: one message
        // for one unreadable file.
        EXPECT_EQ(log.CountContaining("не читается"), 1) << c.name;
        gm().SaveGame();  // the next save must not destroy what was put aside
        EXPECT_EQ(ReadFile(UnreadablePath(GameManager::GameDataPath())), c.content) << c.name;
    }
}

TEST_F(SaveStorage, UnreadableSaveWithoutBackupStartsFresh) {
    WriteFile(GameManager::GameDataPath(), "garbage!");
    Restart();
    // 5000 is the money of a new game, which is what remains when neither the save nor a backup
    // can be loaded.
    EXPECT_EQ(model().player_info.money, 5000);
    EXPECT_TRUE(engine::FileExists(UnreadablePath(GameManager::GameDataPath())));
    // The bad file is moved, not copied, so its old name stays free until the next save.
    EXPECT_FALSE(engine::FileExists(GameManager::GameDataPath()));
}

TEST_F(SaveStorage, SaveFileThatIsAFolderIsSetAside) {
    // A directory cannot be read as a file, yet it blocks the name the next save needs. It has to
    // be moved aside like an unreadable file.
    std::filesystem::create_directories(GameManager::GameDataPath());
    Restart();
    EXPECT_EQ(model().player_info.money, 5000);
    EXPECT_TRUE(std::filesystem::is_directory(UnreadablePath(GameManager::GameDataPath())));
}

TEST_F(SaveStorage, FailedWriteIsLoggedAndTheNextSaveTriesAgain) {
    LogCapture log;
    model().player_info.money = 777;
    {
        testing::WriteRefusingFolder refuse(folder());
        // Permissions do not hold back root on every file system. Without the fault the checks
        // below would fail for a reason that has nothing to do with the save.
        if (!refuse.refusing()) GTEST_SKIP() << "this file system cannot refuse root's writes";
        EXPECT_NO_THROW(gm().SaveGame());
    }
    EXPECT_EQ(log.CountContaining("Не удалось сохранить"), 1);
    // The failed write leaves the game in memory as it was, so the next SaveGame, with the folder
    // writable again, can still store 777.
    EXPECT_EQ(model().player_info.money, 777);
    gm().SaveGame();
    Restart();
    EXPECT_EQ(model().player_info.money, 777);
}

// What the office tells the player follows the last write of the saved game: set by a failure,
// cleared by the next save that lands.
TEST_F(SaveStorage, AFailingSaveIsReportedUntilASaveLandsAgain) {
    // A sibling of the data folder, because the folder itself is renamed to it: a name inside the
    // folder could not work.
    const std::filesystem::path gone = folder().string() + ".moved";
    struct Case {
        const char* what;
        std::function<bool()> refuse;  // false: this machine cannot make the fault
        std::function<void()> restore;
        SaveFailure expected;
    };
    // Held outside the lambdas so that refuse() can create the guard and restore() can drop it;
    // the fault lasts as long as the object does.
    std::unique_ptr<testing::WriteRefusingFolder> refusing;
    const Case cases[] = {
        {"a folder that refuses writes",
         [&] {
             refusing = std::make_unique<testing::WriteRefusingFolder>(folder());
             return refusing->refusing();
         },
         [&] { refusing.reset(); }, SaveFailure::NotAllowed},
        {"a data folder replaced by a file",
         [&] {
             // A plain file under the folder's name makes every path below it invalid. To undo
             // this, the file must go first, because a directory cannot be renamed onto a file.
             std::filesystem::rename(folder(), gone);
             WriteFile(folder(), "not a folder");
             return true;
         },
         [&] {
             std::filesystem::remove(folder());
             std::filesystem::rename(gone, folder());
         },
         SaveFailure::FolderGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A save that lands clears the result of the previous case, so the failure seen below must
        // come from this case's own fault.
        gm().SaveGame();
        ASSERT_EQ(gm().LastSaveFailure(), SaveFailure::None);
        if (!c.refuse()) {
            // Undoing is needed even when the fault did not take hold, because refuse() has
            // already set things up that would reach into the next case.
            c.restore();
            std::cerr << c.what << ": this file system cannot make it; not checked\n";
            continue;
        }
        // Set before the save that fails, so 4242 can reach the disk only through the save after
        // restore(), which the restart then confirms.
        model().player_info.money = 4242;
        gm().SaveGame();
        EXPECT_EQ(gm().LastSaveFailure(), c.expected);
        gm().SaveSettings();  // only the saved game's own writes count
        EXPECT_EQ(gm().LastSaveFailure(), c.expected);
        c.restore();
        gm().SaveGame();
        EXPECT_EQ(gm().LastSaveFailure(), SaveFailure::None);
        Restart();
        EXPECT_EQ(model().player_info.money, 4242);
    }
    // Faults no test folder can make on demand, by the error the disk gives.
    EXPECT_EQ(SaveFailureOf(ENOSPC), SaveFailure::DiskFull);
    // A spent quota is reported like a full disk. EIO has no value of its own and falls to Other.
    EXPECT_EQ(SaveFailureOf(EDQUOT), SaveFailure::DiskFull);
    EXPECT_EQ(SaveFailureOf(EROFS), SaveFailure::ReadOnly);
    EXPECT_EQ(SaveFailureOf(EACCES), SaveFailure::NotAllowed);
    EXPECT_EQ(SaveFailureOf(EIO), SaveFailure::Other);
}

// The lock is on the folder itself: removing its lock file lets no second copy in, and a folder
// removed during play is made again and locked before anything is written into it.
TEST_F(SaveStorage, ADataFolderRemovedDuringPlayIsMadeAndLockedAgain) {
    engine::DataFolderLock lock;
    ASSERT_EQ(lock.Acquire(folder()), engine::DataFolderLock::Result::Locked);
    gm().SaveGame();
    // Stands in for a second copy of the game. Both locks live in one process, so the lock must
    // conflict between two holders there, as flock does for separate opens and fcntl record locks
    // do not.
    engine::DataFolderLock second;
    std::filesystem::remove(folder() / "quillmoor.lock");
    EXPECT_EQ(second.Acquire(folder()), engine::DataFolderLock::Result::InUse);

    // The next save, or the next backup if it comes first.
    const std::function<void()> writers[] = {[&] { gm().SaveGame(); },
                                             [&] { gm().KeepAwayBackup(2 * 3600); }};
    for (const auto& write : writers) {
        // The lock goes with the removed folder. A new folder at the same path is a different one
        // and stays open to others until the writer locks it, which the failed Acquire below
        // checks.
        std::filesystem::remove_all(folder());
        model().player_info.money += 1;
        write();
        EXPECT_TRUE(std::filesystem::is_directory(folder()));
        EXPECT_EQ(second.Acquire(folder()), engine::DataFolderLock::Result::InUse);
    }
    gm().SaveGame();
    EXPECT_EQ(gm().LastSaveFailure(), SaveFailure::None);

    // Another copy took the folder made in its place: nothing is written into its folder.
    std::filesystem::remove_all(folder());
    // The folder was removed one line earlier, so this Acquire also has to make it. From here on
    // the path exists but belongs to the other holder.
    ASSERT_EQ(second.Acquire(folder()), engine::DataFolderLock::Result::Locked);
    model().player_info.money = 4242;
    gm().SaveGame();
    gm().KeepAwayBackup(2 * 3600);
    EXPECT_EQ(gm().LastSaveFailure(), SaveFailure::FolderGone);
    EXPECT_FALSE(engine::FileExists(GameManager::GameDataPath()));
    EXPECT_FALSE(engine::FileExists(GameManager::BackupsFolder()));
    // With the other holder gone, the next save can take the lock and write the 4242 that stayed
    // in memory through the refused attempts.
    second.Release();
    gm().SaveGame();
    EXPECT_EQ(gm().LastSaveFailure(), SaveFailure::None);
    Restart();
    EXPECT_EQ(model().player_info.money, 4242);
}

// What the import takes, the load takes: a byte-order mark, Base64 broken into lines; and a
// byte that is not UTF-8 in a text costs that letter, not the game.
TEST_F(SaveStorage, TheLoadTakesWhatTheImportTakesAndABadByteCostsOneLetter) {
    model().player_info.money = 4321;
    model().player_info.name = "Pip";
    const std::string json = ToJsonText(model());
    std::string lines;
    const std::string encoded = Encoded(json);
    // 76 characters with CRLF is the line length MIME uses for Base64.
    for (std::size_t i = 0; i < encoded.size(); i += 76) lines += encoded.substr(i, 76) + "\r\n";
    std::string bad_byte = json;
    // The quotes in the search make it match the name value, five characters long. 0xFF cannot
    // occur in UTF-8, and the p after it is no hex digit, so the escape ends where it should.
    bad_byte.replace(bad_byte.find("\"Pip\""), 5, "\"P\xffp\"");
    struct Case {
        const char* what;
        std::string content;
        const char* name;
    };
    const Case cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF" + encoded, "Pip"},
        {"Base64 in lines", lines, "Pip"},
        {"a byte that is not UTF-8", Encoded(bad_byte), "P\uFFFDp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(GameManager::GameDataPath(), c.content);
        // With no backup and no file set aside from before, the values checked below can come only
        // from the planted file.
        std::filesystem::remove(UnreadablePath(GameManager::GameDataPath()));
        std::filesystem::remove(BackupPath(GameManager::GameDataPath()));
        LogCapture log;
        Restart();
        EXPECT_EQ(model().player_info.money, 4321);
        EXPECT_EQ(model().player_info.name, c.name);
        EXPECT_EQ(log.CountContaining("не читается"), 0);
    }
    // The replaced byte is a repair: the file as it was is kept.
    EXPECT_EQ(ReadFile(BeforeRepairPath(GameManager::GameDataPath())), Encoded(bad_byte));
}

TEST_F(SaveStorage, MoneyPastTheLargestDoubleStopsThereAndIsSavedSo) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // Two additions of 1e308 make 2e308, past the largest double of about 1.8e308. Without a stop
    // the sum would be infinity, which JSON cannot express as a number.
    gm().AddMoney(1e308, true);
    gm().AddMoney(1e308, true);
    EXPECT_EQ(model().player_info.money, kMax);
    // Shows that the amount is an ordinary number again: taking 1e307 from infinity would leave
    // infinity.
    gm().AddMoney(-1e307, true);
    EXPECT_LT(model().player_info.money, kMax);
    // No SaveGame follows, and Restart loads what is on disk, so AddMoney has to have saved the
    // capped value itself.
    gm().AddMoney(kMax, true);
    Restart();
    EXPECT_EQ(model().player_info.money, kMax);
}

TEST_F(SaveStorage, LogLinesOfLoadAndSaveAreTheGamesOwn) {
    LogCapture log;
    Restart();
    EXPECT_EQ(log.CountContaining("Файл конфигураций \"" + GameManager::GameDataPath().string() +
                                  "\" не найден. Будут использованы настройки из инспектора или "
                                  "по-умолчанию."),
              1);
    gm().SaveSettings();
    EXPECT_EQ(log.CountContaining("Файл конфигураций успешно сохранен в: " +
                                  GameManager::GameSettingsPath().string()),
              1);
}

TEST_F(SaveStorage, OutOfRangeIndicesInASaveAreRepaired) {
    GameModel saved;
    saved.player_info.avatar = 99;
    saved.room_state.pc_box = 500;
    saved.room_state.pc_monitor = -7;
    saved.quest_state.current_quest = 100000;
    saved.project.project_theme = -3;
    saved.trands.current.popular_genre = 42;
    saved.work_info.currentContract.contractType.index = 77;
    saved.work_info.generatedContract = {{12, 5}};
    saved.research.list = {{0, 0, true, 0}, {1, 999, true, 0}, {7, 1, true, 0}};
    saved.history.lessons = {{0, 0, 0, true}, {500, 0, 0, true}, {0, 1, 999, false}};
    WriteFile(GameManager::GameDataPath(), Encoded(ToJsonText(saved)));
    LogCapture log;
    Restart();
    const GameDatas& db = ManagerAccess::game_database(gm());
    // An index that is too high goes to the last entry, here size() - 1, and not back to the
    // first.
    EXPECT_EQ(model().player_info.avatar, static_cast<int>(db.PlayerAvatars.size()) - 1);
    EXPECT_EQ(model().room_state.pc_box, static_cast<int>(db.PC_Blocks.size()) - 1);
    // -1 is an allowed value for the monitor, so -7 rises to -1 and not to 0, unlike the project
    // theme below.
    EXPECT_EQ(model().room_state.pc_monitor, -1);
    // One past the last quest is an allowed position, so 100000 comes down to size() and not to
    // size() - 1.
    EXPECT_EQ(model().quest_state.current_quest, static_cast<int>(db.QuestsDB.size()));
    EXPECT_EQ(model().project.project_theme, 0);
    EXPECT_LT(model().trands.current.popular_genre, static_cast<int>(db.Genres.size()));
    EXPECT_LT(model().work_info.currentContract.contractType.index,
              static_cast<int>(db.Components.size()));
    EXPECT_LT(model().work_info.generatedContract[0].perkID, static_cast<int>(db.PerksDB.size()));
    ASSERT_EQ(model().research.list.size(), 2u);  // the item no catalogue has is dropped
    EXPECT_EQ(log.CountContaining("Исправлен индекс"), 9);
    // So is a review's word on a theme or an item it does not have.
    ASSERT_EQ(model().history.lessons.size(), 1u);
    EXPECT_EQ(model().history.lessons[0].theme, 0);
    // Two of the three lessons are dropped, but the list is reported in a single line.
    EXPECT_EQ(log.CountContaining("Исправлен history.lessons"), 1);
}

TEST_F(SaveStorage, GeneratedCompaniesAreCompletedToTwentyKeepingTheirShares) {
    // A copy, because Restart() replaces the model. It is taken before any save is planted and
    // serves as the reference for the companies added later.
    const auto fresh = model().companies.list;
    for (const std::size_t had : {0u, 13u, 19u, 20u, 23u}) {
        GameModel saved;
        saved.companies.generated = true;
        for (std::size_t i = 0; i < had; ++i) {
            CompanyInfo c;
            c.name = "Kept " + std::to_string(i);
            c.my_percentage = 0.5f;
            saved.companies.list.push_back(c);
        }
        WriteFile(GameManager::GameDataPath(), Encoded(ToJsonText(saved)));
        LogCapture log;
        Restart();
        const auto& list = model().companies.list;
        ASSERT_EQ(list.size(), std::max<std::size_t>(had, 20)) << had;
        // Saved companies keep their positions, and the rest are filled by index from the
        // generated list: with 13 saved, entries 0 to 12 are the kept ones and 13 to 19 equal
        // fresh[13] to fresh[19]. With 23 nothing is cut.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i < had) {
                EXPECT_EQ(list[i].name, "Kept " + std::to_string(i)) << had;
                EXPECT_EQ(list[i].my_percentage, 0.5f) << had;
            } else {
                EXPECT_EQ(ToJsonText(list[i]), ToJsonText(fresh[i])) << had << ", " << i;
            }
        }
        EXPECT_EQ(
            log.CountContaining("Дополнен список компаний: " + std::to_string(had) + " -> 20"),
            had < 20 ? 1 : 0);
    }
}

TEST_F(SaveStorage, AValueOfTheWrongTypeKeepsItsFieldsDefaultAndTheRestLoads) {
    GameModel good;
    good.player_info.name = "Пётр";
    good.player_info.money = 4321;
    good.player_info.level = 7;
    good.player_info.diamonds = 777;
    good.team.members.assign(14, TeamMemeber{});
    for (auto& m : good.team.members) m.name = "Kept";
    const Json json = Json::parse(ToJsonText(good));
    struct Case {
        const char* path;  // the field the log line names
        void (*damage)(Json&);
        void (*check)(const GameModel&);
    };
    // Besides plainly wrong types there are numbers that do not fit: 1e23 is no int, and 1e39 is a
    // valid double but past the largest float of about 3.4e38.
    const Case cases[] = {
        {"player_info.name", [](Json& j) { j["player_info"]["name"] = nullptr; },
         [](const GameModel& m) { EXPECT_EQ(m.player_info.name, BasePlayer{}.name); }},
        {"player_info.money", [](Json& j) { j["player_info"]["money"] = "lots"; },
         [](const GameModel& m) { EXPECT_EQ(m.player_info.money, BasePlayer{}.money); }},
        {"player_info.level", [](Json& j) { j["player_info"]["level"] = 1e23; },
         [](const GameModel& m) { EXPECT_EQ(m.player_info.level, BasePlayer{}.level); }},
        {"player_info.time", [](Json& j) { j["player_info"]["time"] = 1e39; },
         [](const GameModel& m) { EXPECT_EQ(m.player_info.time, BasePlayer{}.time); }},
        {"team.members[2]", [](Json& j) { j["team"]["members"][2] = 5; },
         [](const GameModel& m) {
             // The bad place must stay as a default one. If it were dropped, 13 places would
             // remain, and the repair for fewer than fourteen would empty the whole team.
             ASSERT_EQ(m.team.members.size(), 14u);
             EXPECT_EQ(m.team.members[2].name, TeamMemeber{}.name);
             EXPECT_EQ(m.team.members[3].name, "Kept");  // the places after it keep theirs
         }},
        {"research.list", [](Json& j) { j["research"]["list"] = Json::object(); },
         [](const GameModel& m) { EXPECT_TRUE(m.research.list.empty()); }},
    };
    for (const Case& c : cases) {
        Json damaged = json;
        c.damage(damaged);
        const std::string content = Encoded(damaged.dump());
        WriteFile(GameManager::GameDataPath(), content);
        LogCapture log;
        Restart();
        c.check(model());
        // The rest is the saved game.
        EXPECT_EQ(model().player_info.diamonds, 777) << c.path;
        EXPECT_EQ(model().team.members[0].name, "Kept") << c.path;
        EXPECT_EQ(log.CountContaining(std::string("\"") + c.path + "\""), 1) << c.path;
        // One damaged value gives one message, so the default does not spread to the fields around
        // it.
        EXPECT_EQ(log.CountContaining("its default is used"), 1) << c.path;
        EXPECT_EQ(log.CountContaining("не читается"), 0) << c.path;
        EXPECT_FALSE(engine::FileExists(UnreadablePath(GameManager::GameDataPath()))) << c.path;
        // The next save will write the default over the damaged value, so the file as it was is
        // kept byte for byte.
        EXPECT_EQ(ReadFile(BeforeRepairPath(GameManager::GameDataPath())), content) << c.path;
    }
}

TEST_F(SaveStorage, ALoadThatRepairsKeepsTheFileAsItWasTheNewestOnly) {
    struct Case {
        const char* name;
        void (*damage)(GameModel&);
        bool repaired;
    };
    const Case cases[] = {
        {"a quest past a shorter chain", [](GameModel& m) { m.quest_state.current_quest = 100000; },
         true},
        {"thirteen team places", [](GameModel& m) { m.team.members.resize(13); }, true},
        {"thirteen companies", [](GameModel& m) { m.companies.list.resize(13); }, true},
        {"nothing to repair", [](GameModel&) {}, false},
    };
    const auto kept = BeforeRepairPath(GameManager::GameDataPath());
    for (const Case& c : cases) {
        // Removes what the previous round kept, so that the round with nothing to repair can show
        // that an ordinary load keeps no copy.
        std::filesystem::remove(kept);
        GameModel saved = model();
        c.damage(saved);
        const std::string content = Encoded(ToJsonText(saved));
        WriteFile(GameManager::GameDataPath(), content);
        LogCapture log;
        Restart();
        EXPECT_EQ(ReadFile(kept), c.repaired ? content : "<missing>") << c.name;
        EXPECT_EQ(log.CountContaining("kept as game_datas.qmf.before-repair"), c.repaired ? 1 : 0)
            << c.name;
        gm().SaveGame();  // the repaired game written over the file
        EXPECT_EQ(ReadFile(kept), c.repaired ? content : "<missing>") << c.name;
    }
    // A later repair replaces the file kept by an earlier one.
    GameModel first = model(), second = model();
    // The two saves differ in the quest number alone, which is enough to tell from the kept text
    // which of them it is.
    first.quest_state.current_quest = 100000;
    second.quest_state.current_quest = 200000;
    WriteFile(GameManager::GameDataPath(), Encoded(ToJsonText(first)));
    Restart();
    WriteFile(GameManager::GameDataPath(), Encoded(ToJsonText(second)));
    Restart();
    EXPECT_EQ(ReadFile(kept), Encoded(ToJsonText(second)));
}

}  // namespace
}  // namespace quill
