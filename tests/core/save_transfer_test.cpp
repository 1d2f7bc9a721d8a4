// Save export and import, and the backups folder: what a carried save gives back, what a damaged
// one leaves alone, and what the folder keeps.
#include "core/save_transfer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "core/manager_access.h"
#include "core/save_storage.h"
#include "fixture.h"
#include "late_game.h"

namespace quill {
namespace {

using testing::GameFixture;
using testing::TempFolder;
namespace fs = std::filesystem;

// A file that cannot be read gives empty text, so comparing it with real content fails instead of
// stopping the test.
std::string ReadText(const fs::path& file) {
    return engine::ReadWholeFile(file).value_or("");
}

class SaveTransfer : public GameFixture {
  protected:
    // Comparing the text of the whole model covers the saved fields at once. Within these tests
    // the name means this method, not the JSON type.
    std::string Json() { return ToJsonText(model()); }
    // Counts what the game itself lists as backups, so stray files in the folder do not add to it.
    std::size_t BackupCount() { return gm().ListBackups().size(); }
};

TEST_F(SaveTransfer, AnExportImportedOnAFreshDataFolderGivesBackTheSameGame) {
    testing::MakeLateGame(gm());
    gm().SaveGame();
    const auto exported = gm().ExportSave();
    ASSERT_TRUE(exported.ok) << exported.error;
    EXPECT_EQ(exported.file, folder() / "quillmoor-save-2026-12-23.txt");
    EXPECT_EQ(ReadText(exported.file), exported.text);
    // The carried text holds the save file's own bytes.
    EXPECT_NE(exported.text.find("\n" + ReadText(GameManager::GameDataPath()) + "\n"),
              std::string::npos);
    const std::string played = Json();
    const GameProgress progress = GameManager::ProgressOf(model());

    TempFolder fresh;
    // The old manager goes before the data folder is switched, so it does not live on while the
    // save paths point into the new folder.
    gm_.reset();
    engine::SetDataFolder(fresh.path());
    gm_ = std::make_unique<GameManager>(MakeSetup());
    // Without this check the test would prove nothing if the new game happened to equal the played
    // one.
    ASSERT_NE(Json(), played);
    // An offer only prepares the replacement. The running game changes when ConfirmReplacement is
    // called, which also clears the offer.
    ASSERT_EQ(gm().OfferImport(exported.text), GameManager::ImportCheck::Ready);
    const auto& offer = gm().PendingReplacement();
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->restore);
    EXPECT_EQ(offer->offered.day, progress.day);
    EXPECT_EQ(offer->offered.level, progress.level);
    EXPECT_EQ(offer->offered.money, progress.money);
    ASSERT_TRUE(gm().ConfirmReplacement());
    EXPECT_FALSE(gm().PendingReplacement());
    EXPECT_EQ(Json(), played);
    // Shows that confirming wrote the imported game to disk and did not just change it in memory.
    Restart();
    EXPECT_EQ(Json(), played);
}

TEST_F(SaveTransfer, ADamagedExportIsRefusedAndChangesNothing) {
    model().player_info.money = 123456;
    gm().SaveGame();
    const std::string text = gm().ExportSave().text;
    // Used to build the export with a newer version by hand, with a correct length in its end
    // line, so that the version number is the one thing wrong with it.
    const std::string encoded = EncodeSaveText(Json());
    struct Case {
        const char* what;
        std::string text;
        GameManager::ImportCheck check;
    };
    const std::string header = "QUILLMOOR SAVE 1\n";
    // The lost middle part is 40 characters, a multiple of four, so what remains is still
    // well-formed Base64 and the length in the end line has to give it away. WrapSaveText puts a
    // correct frame around bad content, so those cases get past the frame and fail as Unreadable.
    const Case cases[] = {
        {"cut in its middle", text.substr(0, text.size() / 2), GameManager::ImportCheck::Cut},
        {"its end marker lost", text.substr(0, text.rfind("END OF")),
         GameManager::ImportCheck::Cut},
        {"a middle part lost, the end kept",
         text.substr(0, header.size() + 40) + text.substr(header.size() + 80),
         GameManager::ImportCheck::Cut},
        {"nothing", "  \n", GameManager::ImportCheck::Empty},
        {"some other text", "hello there\n", GameManager::ImportCheck::NotASave},
        {"a newer format",
         "QUILLMOOR SAVE 2\n" + encoded + "\nEND OF QUILLMOOR SAVE " +
             std::to_string(encoded.size()) + "\n",
         GameManager::ImportCheck::NewerVersion},
        {"not Base64", WrapSaveText("!!!!"), GameManager::ImportCheck::Unreadable},
        {"not a game", WrapSaveText(EncodeSaveText("[1, 2]")),
         GameManager::ImportCheck::Unreadable},
    };
    const std::string save_file = ReadText(GameManager::GameDataPath());
    const std::string before = Json();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gm().OfferImport(c.text), c.check);
        EXPECT_FALSE(gm().PendingReplacement());
        // Confirming after a refused offer must fail too, and without making a backup, since there
        // is nothing to replace the game with.
        EXPECT_FALSE(gm().ConfirmReplacement());
        EXPECT_EQ(Json(), before);
        EXPECT_EQ(ReadText(GameManager::GameDataPath()), save_file);
        EXPECT_EQ(BackupCount(), 0u);
    }
    EXPECT_EQ(gm().OfferImportFile(folder() / "no-such-file.txt"),
              GameManager::ImportCheck::NoFile);
}

TEST_F(SaveTransfer, ACopyWithItsLinesBrokenAndSpacesAroundStillImports) {
    model().player_info.money = 777;
    // The money was set without a save, so the export carries the running game and not the last
    // file written.
    const std::string text = gm().ExportSave().text;
    // The Base64 lies between the first newline and the newline before the end marker; only this
    // stretch is broken into pieces of 60.
    const std::size_t body = text.find('\n') + 1, end = text.rfind("\nEND OF");
    std::string broken = "\r\n  " + text.substr(0, body);
    // A mail client's line breaks inside the Base64 line.
    for (std::size_t i = body; i < end; i += 60)
        broken += text.substr(i, std::min<std::size_t>(60, end - i)) + "\r\n";
    broken += text.substr(end + 1);
    std::ofstream(folder() / "carried.txt") << broken << "\n\n";
    // The running game no longer has 777, so an offer showing that amount must come from the text.
    model().player_info.money = 1;
    // A bare file name is looked up in the data folder, where the carried copy was written.
    ASSERT_EQ(gm().OfferImportFile("carried.txt"), GameManager::ImportCheck::Ready);
    EXPECT_EQ(gm().PendingReplacement()->offered.money, 777);
    gm().CancelReplacement();
    EXPECT_FALSE(gm().PendingReplacement());
    EXPECT_EQ(model().player_info.money, 1);
}

// A copy pasted twice is its first copy, not a cut one; the save file's own text, pasted
// whole, is a save too.
TEST_F(SaveTransfer, ASavePastedTwiceOrTheSaveFileItselfImports) {
    model().player_info.money = 777;
    gm().SaveGame();
    const std::string text = gm().ExportSave().text;
    const std::string file = ReadText(GameManager::GameDataPath());
    model().player_info.money = 1;
    // The second text ends in a cut copy of 50 characters, which must not spoil the complete one
    // before it. The last two are the bare save file, whole and broken after 60 characters.
    for (const std::string& pasted : {text + text, text + "\n" + text.substr(0, 50), file,
                                      "\n" + file.substr(0, 60) + "\n" + file.substr(60)}) {
        SCOPED_TRACE(pasted.substr(0, 30));
        ASSERT_EQ(gm().OfferImport(pasted), GameManager::ImportCheck::Ready);
        EXPECT_EQ(gm().PendingReplacement()->offered.money, 777);
        gm().CancelReplacement();
    }
    // Without the frame nothing marks the text as a save, so Base64 that holds no game is NotASave
    // here, while the same content in a frame is Unreadable.
    EXPECT_EQ(gm().OfferImport(EncodeSaveText("[1, 2]")), GameManager::ImportCheck::NotASave);
    EXPECT_EQ(model().player_info.money, 1);
}

TEST_F(SaveTransfer, ReplacingTheGameKeepsItAsABackupFirstAndRestoringBringsItBack) {
    model().player_info.money = 500;
    model().player_info.day_number = 3;
    gm().SaveGame();
    const std::string first = Json();
    const std::string text = gm().ExportSave().text;
    model().player_info.money = 9000;
    model().player_info.day_number = 40;
    gm().SaveGame();
    const std::string second = Json();

    ASSERT_EQ(gm().OfferImport(text), GameManager::ImportCheck::Ready);
    // The offer carries both sides, so the player can compare day 40, which would be lost, with
    // day 3, which would come in.
    EXPECT_EQ(gm().PendingReplacement()->current.day, 40);
    EXPECT_EQ(gm().PendingReplacement()->offered.day, 3);
    ASSERT_TRUE(gm().ConfirmReplacement());
    EXPECT_EQ(Json(), first);
    auto backups = gm().ListBackups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].reason, "import");
    EXPECT_TRUE(backups[0].readable);
    EXPECT_EQ(backups[0].progress.day, 40);
    EXPECT_EQ(backups[0].progress.money, 9000);

    // Restoring is a replacement as well: the imported game is backed up first, so the restore can
    // itself be undone.
    ASSERT_TRUE(gm().OfferRestore(backups[0].file));
    EXPECT_TRUE(gm().PendingReplacement()->restore);
    ASSERT_TRUE(gm().ConfirmReplacement());
    EXPECT_EQ(Json(), second);
    backups = gm().ListBackups();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].reason, "restore");  // newest first
    EXPECT_EQ(backups[0].progress.day, 3);
}

TEST_F(SaveTransfer, TheGameIsNotReplacedWhenItCannotBeKeptAsABackup) {
    const std::string text = gm().ExportSave().text;
    model().player_info.money = 4242;
    const std::string before = Json();
    // A file where the folder should be: no backup can be written.
    std::ofstream(GameManager::BackupsFolder()) << "in the way";
    ASSERT_EQ(gm().OfferImport(text), GameManager::ImportCheck::Ready);
    // The backup comes first, and without it the replacement stops. The offer stays open, so
    // confirming can be tried again.
    EXPECT_FALSE(gm().ConfirmReplacement());
    EXPECT_EQ(Json(), before);
    EXPECT_TRUE(gm().PendingReplacement());
}

TEST_F(SaveTransfer, TheFolderKeepsTheNewestTwelveAndSkipsWhatIsNoBackup) {
    // Only an absence of more than an hour is kept.
    gm().KeepAwayBackup(60 * 60);
    EXPECT_EQ(BackupCount(), 0u);
    // Fifteen snapshots against a cap of twelve leave days 4 to 15, numbered 4 to 15.
    for (int day = 1; day <= 15; ++day) {
        model().player_info.day_number = day;
        gm().KeepAwayBackup(60 * 60 + 1);
    }
    const fs::path folder = GameManager::BackupsFolder();
    std::ofstream(folder / "backup-000099-play.qmf.tmp-abcdef") << "torn";
    std::ofstream(folder / "notes.txt") << "mine";
    std::ofstream(folder / "backup-000050-play.qmf") << "not base64 at all";
    // A new session: what an interrupted one left is tidied as it starts, the oldest beyond
    // the cap with it.
    Restart();
    EXPECT_FALSE(fs::exists(folder / "backup-000099-play.qmf.tmp-abcdef"));
    const auto backups = gm().ListBackups();
    ASSERT_EQ(backups.size(), 12u);
    // An unreadable backup is listed and takes one of the twelve places, though it cannot be
    // offered. Number 50 is therefore the newest, and day 4 had to go for it.
    EXPECT_FALSE(backups[0].readable);
    EXPECT_FALSE(gm().OfferRestore(backups[0].file));
    EXPECT_FALSE(gm().PendingReplacement());
    for (std::size_t i = 1; i < backups.size(); ++i) {
        EXPECT_TRUE(backups[i].readable);
        EXPECT_EQ(backups[i].reason, "away");
        // Index 0 is the unreadable file, so index 1 is day 15 and index 11 is day 5.
        EXPECT_EQ(backups[i].progress.day, static_cast<int>(16 - i));
    }
    // The next snapshot takes the next number and removes the oldest.
    gm().KeepAwayBackup(2 * 60 * 60);
    const auto after = gm().ListBackups();
    ASSERT_EQ(after.size(), 12u);
    // The number follows the highest one present, the unreadable 50, while the temporary file with
    // 99 had no say. Day 5 leaves, so day 6 is now the oldest.
    EXPECT_EQ(after[0].file.filename(), "backup-000051-away.qmf");
    EXPECT_EQ(after.back().progress.day, 6);
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

// What a kill during a snapshot leaves (its temporary file, a thirteenth backup) is gone by the
// time the next start has loaded; a failed write leaves no temporary file of its own.
TEST_F(SaveTransfer, TheNextStartRemovesWhatAKilledSnapshotLeftAndAFailedWriteLeavesNothing) {
    for (int i = 0; i < 13; ++i) gm().KeepAwayBackup(2 * 3600);
    const fs::path folder = GameManager::BackupsFolder();
    // Lists whatever is in the folder, temporary files included, which ListBackups would not show.
    // The zero-padded numbers make the alphabetical order the order of age.
    auto names = [&folder] {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Thirteen snapshots take the numbers 1 to 13, and the cap has already removed the first.
    ASSERT_EQ(names().size(), GameManager::kMaxBackups);
    // The kill came after the thirteenth was written and before the oldest went.
    std::ofstream(folder / "backup-000001-away.qmf") << "the oldest, not yet removed";
    std::ofstream(folder / "backup-000014-away.qmf.tmp-Ab3dE9") << "half a snapshot";
    Restart();
    const auto left = names();
    ASSERT_EQ(left.size(), GameManager::kMaxBackups);
    EXPECT_EQ(left.front(), "backup-000002-away.qmf");
    EXPECT_EQ(left.back(), "backup-000013-away.qmf");

    // A write that the file system refuses halfway (the file size limit stands in for a full
    // disk) removes its temporary file.
    struct rlimit before {};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with an error the game can handle.
    auto* const previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // afterwards.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // After the first, the backup and the save are one file.
    for (int i = 0; i < 3; ++i) gm().SaveGame();
    gm().KeepAwayBackup(2 * 3600);
    // Read here and checked below, after the limit and the signal handler are back, so that a
    // failing check does not leave them changed for later tests.
    const SaveFailure failure = gm().LastSaveFailure();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_NE(failure, SaveFailure::None);
    EXPECT_EQ(names(), left);  // no snapshot, no temporary file
    for (const auto& e : fs::directory_iterator(GameManager::GameDataPath().parent_path()))
        EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(SaveTransfer, PlayInTheOfficeIsCopiedAsideAfterOneFiveTwentyAndSixtyMinutes) {
    gm().LoadGameLevel("GameScene");
    // Gives the scene change time to finish; the assertion after it makes sure that the time
    // counted below is spent in the office.
    gm().Update(2.0f);
    ASSERT_EQ(gm().ActiveSceneName(), "GameScene");
    // The marks lie 0.1 minutes before and after each threshold, and the counts are totals since
    // the start. The last one shows that 70 minutes add nothing beyond the fourth copy.
    const struct {
        double minutes;
        std::size_t backups;
    } marks[] = {{0.9, 0},  {1.1, 1},  {4.9, 1},  {5.1, 2}, {19.9, 2},
                 {20.1, 3}, {59.9, 3}, {60.1, 4}, {70, 4}};
    double played = 0;
    for (const auto& m : marks) {
        // Time passes in steps of one second: 0.9 minutes are 54 updates, and 1.1 minutes 66. The
        // margin of six seconds absorbs the time spent entering the scene.
        while (played < m.minutes * 60) {
            gm().Update(1.0f);
            played += 1;
        }
        EXPECT_EQ(BackupCount(), m.backups) << m.minutes << " minutes";
    }
    for (const auto& b : gm().ListBackups()) {
        EXPECT_EQ(b.reason, "play");
        EXPECT_TRUE(b.readable);
    }
}

}  // namespace
}  // namespace quill
