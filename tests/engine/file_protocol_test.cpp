// The file protocol: atomic writes that never share a temporary file, flushed folders, the
// lock that keeps one game per data folder, and the log file kept for one run back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace quill::engine {
namespace {

namespace fs = std::filesystem;

// Exercises the platform layer's file functions against a real temporary folder, made anew for
// each test and removed after it. A test writes, locks or logs inside folder_, then reads the
// files back and compares the sorted list of names, so a leftover temporary file shows up as an
// extra entry. Tests about flushing install a sync observer that records the flushed paths in
// order. That observer and the flush setting are shared by the whole process, so a test that
// changes them has to leave them as the next one expects.
class FileProtocol : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPlatformForTests();
        // mkdtemp replaces the X's in this very buffer, so the string must be writable and folder_
        // can be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "quill-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // The observers capture a vector local to the test body, which is already gone here;
        // dropping the observer first keeps a later flush from calling into it.
        SetSyncObserverForTests(nullptr);
        fs::remove_all(folder_);
    }
    static void Write(const fs::path& p, const std::string& content) {
        std::ofstream(p, std::ios::binary) << content;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename());
        // A directory iterator gives entries in no set order, so the names are sorted before tests
        // compare them with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path folder_;
};

TEST_F(FileProtocol, AMappedFileHoldsTheFilesBytesAndNothingWhenThereAreNone) {
    std::string bytes(70000, '\0');
    // The pattern repeats after 251 bytes, which does not divide a 4096-byte page (4096 % 251 is
    // 80), so a page mapped at the wrong offset would differ from the expected bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    Write(folder_ / "font.ttf", bytes);
    Write(folder_ / "empty.ttf", "");
    MappedFile mapped(folder_ / "font.ttf");
    ASSERT_EQ(mapped.size(), bytes.size());
    EXPECT_EQ(std::string(mapped.data(), mapped.size()), bytes);
    // Moved, it stays readable where it went and is unmapped once.
    MappedFile moved(std::move(mapped));
    EXPECT_TRUE(mapped.empty());
    EXPECT_EQ(std::string(moved.data(), moved.size()), bytes);
    mapped = std::move(moved);
    EXPECT_EQ(std::string(mapped.data(), mapped.size()), bytes);
    // A missing file, a file of zero bytes and a folder must all end as an empty mapping with a
    // null pointer, so callers need just one check.
    for (const char* name : {"missing.ttf", "empty.ttf", ""}) {
        SCOPED_TRACE(name);
        const MappedFile none(folder_ / name);  // "" is the folder itself
        EXPECT_TRUE(none.empty());
        EXPECT_EQ(none.data(), nullptr);
    }
}

TEST_F(FileProtocol, TwoWritersOfOneFileNeverTearIt) {
    const fs::path file = folder_ / "game_datas.qmf";
    // The contents differ in length as well as in letter, so a mixture, a short file or a long one
    // with a stale tail equals neither of them.
    const std::string a(64 * 1024, 'A'), b(48 * 1024, 'B');
    // The file exists before the threads start, so the reader has no excuse for finding nothing.
    ASSERT_TRUE(WriteWholeFileAtomic(file, a).ok);
    std::atomic<bool> done{false};
    std::atomic<int> failed_writes{0};
    auto writer = [&](const std::string& content) {
        for (int i = 0; i < 150; ++i) failed_writes += !WriteWholeFileAtomic(file, content).ok;
    };
    std::thread first(writer, a), second(writer, b);
    int torn = 0, reads = 0;
    std::thread reader([&] {
        while (!done) {
            const auto got = ReadWholeFile(file);
            ++reads;
            // A missing file counts as torn too: a rename replaces the old file in one step and
            // leaves no moment without one.
            torn += !got || (*got != a && *got != b);
        }
    });
    first.join();
    second.join();
    // Set only after both writers have finished, so the reads overlap the writing. The plain
    // counters torn and reads are looked at after the reader is joined, which makes that free of a
    // race.
    done = true;
    reader.join();
    EXPECT_EQ(failed_writes, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(Names(), std::vector<std::string>{"game_datas.qmf"});  // no temporary file left
}

TEST_F(FileProtocol, AScratchFolderIsWrittenWholeWithoutFlushes) {
    std::vector<fs::path> synced;
    SetSyncObserverForTests([&](const fs::path& p) { synced.push_back(p); });
    SetFlushWrites(false);
    ASSERT_TRUE(WriteWholeFileAtomic(folder_ / "save", "scratch").ok);
    EXPECT_TRUE(synced.empty());
    EXPECT_EQ(ReadWholeFile(folder_ / "save"), "scratch");
    EXPECT_EQ(Names(), std::vector<std::string>{"save"});
    SetFlushWrites(true);
    ASSERT_TRUE(WriteWholeFileAtomic(folder_ / "save", "kept").ok);
    // The same write now reports two flushes, the temporary file and its folder, which shows that
    // the observer was working while the list stayed empty above.
    EXPECT_EQ(synced.size(), 2u);
}

TEST_F(FileProtocol, TheRenameAndNewFoldersAreFlushedToTheDisk) {
    std::vector<fs::path> synced;
    SetSyncObserverForTests([&](const fs::path& p) { synced.push_back(p); });
    ASSERT_TRUE(WriteWholeFileAtomic(folder_ / "save", "x").ok);
    // The order matters: the content reaches the disk under the temporary name before the rename,
    // otherwise a crash could leave the final name on unfinished data.
    ASSERT_EQ(synced.size(), 2u);
    EXPECT_EQ(synced[0].parent_path(), folder_);
    EXPECT_TRUE(synced[0].filename().string().starts_with("save.tmp-")) << synced[0];
    EXPECT_EQ(synced[1], folder_);  // after the rename

    synced.clear();
    ASSERT_TRUE(CreateFoldersDurably(folder_ / "a" / "b" / "c").ok);
    EXPECT_TRUE(fs::is_directory(folder_ / "a" / "b" / "c"));
    // A new folder is an entry in its parent, so the parent is what gets flushed: folder_ for a, a
    // for b, and a/b for c. The innermost folder has no entries yet and is not in the list.
    EXPECT_EQ(synced, (std::vector<fs::path>{folder_, folder_ / "a", folder_ / "a" / "b"}));

    Write(folder_ / "file", "");
    const auto under_file = CreateFoldersDurably(folder_ / "file" / "data");
    EXPECT_FALSE(under_file.ok);
    EXPECT_FALSE(under_file.error.empty());
}

// The folder stays open between writes; the path, not that folder, says where a write goes.
TEST_F(FileProtocol, AWriteGoesToTheFolderThePathNamesNow) {
    const fs::path file = folder_ / "save";
    const fs::path bak = folder_ / "save.bak";
    ASSERT_TRUE(WriteWholeFileAtomic(file, "first", bak).ok);
    EXPECT_FALSE(fs::exists(bak));  // nothing to keep yet
    ASSERT_TRUE(WriteWholeFileAtomic(file, "second", bak).ok);
    EXPECT_EQ(ReadWholeFile(bak), "first");
    ASSERT_TRUE(WriteWholeFileAtomic(file, "third", bak).ok);
    EXPECT_EQ(ReadWholeFile(bak), "second");
    EXPECT_EQ(Names(), (std::vector<std::string>{"save", "save.bak"}));

    // Another folder's writes between them (a cloud slot's) keep both open.
    const fs::path other = folder_ / "cloud";
    fs::create_directory(other);
    ASSERT_TRUE(WriteWholeFileAtomic(other / "slot", "cloud").ok);
    // A sibling of folder_, not a child; the rename back further down puts it where TearDown will
    // remove it.
    const fs::path moved = folder_.string() + ".moved";
    fs::rename(folder_, moved);
    // An open descriptor follows a renamed folder. A writer that reused it without checking the
    // path would put the next save into the moved folder instead of this new one.
    fs::create_directory(folder_);
    ASSERT_TRUE(WriteWholeFileAtomic(file, "in the new folder", bak).ok);
    EXPECT_EQ(ReadWholeFile(file), "in the new folder");
    EXPECT_EQ(ReadWholeFile(moved / "save"), "third");
    EXPECT_FALSE(WriteWholeFileAtomic(other / "slot", "cloud again").ok);  // moved with it
    EXPECT_EQ(ReadWholeFile(moved / "cloud" / "slot"), "cloud");
    fs::remove_all(folder_);
    const auto gone = WriteWholeFileAtomic(file, "nowhere", bak);
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.code, ENOENT);
    // The rename back works because folder_ was removed first. Its save still holds "third", so
    // that, and not the text from the deleted folder, becomes the backup of the next write.
    fs::rename(moved, folder_);
    ASSERT_TRUE(WriteWholeFileAtomic(file, "back", bak).ok);
    EXPECT_EQ(ReadWholeFile(bak), "third");
}

TEST_F(FileProtocol, OneLockPerFolderAndTheSecondTouchesNothing) {
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(folder_), DataFolderLock::Result::Locked) << first.error();
    // The name has the form that taking the folder sweeps away, so a second lock that cleaned up
    // before it found the folder in use would be caught by the comparison of names.
    Write(folder_ / "game_datas.qmf.tmp-Ab3dE9", "being written by the first copy");
    const auto before = Names();

    DataFolderLock second;
    EXPECT_EQ(second.Acquire(folder_), DataFolderLock::Result::InUse);
    EXPECT_FALSE(second.Held());
    EXPECT_NE(second.error().find("another copy"), std::string::npos) << second.error();
    EXPECT_EQ(Names(), before);  // not even the first copy's temporary file

    first.Release();
    EXPECT_EQ(second.Acquire(folder_), DataFolderLock::Result::Locked);
}

TEST_F(FileProtocol, TakingTheFolderRemovesOnlyTheTemporaryFilesOfACrash) {
    // Three names go: two with ".tmp-" and six characters, and one that ends in plain ".tmp".
    // "notes.tmp-toolong" has seven characters after the dash, so it is not taken for a temporary
    // file and stays. The lock adds its own file to the list.
    for (const char* name :
         {"game_datas.qmf.tmp-Ab3dE9", "preferences.txt.tmp-000000", "game_settings.qmf.tmp",
          "game_datas.qmf", "game_datas.qmf.bak", "notes.tmp-toolong", "game_log.qmf"})
        Write(folder_ / name, "x");
    DataFolderLock lock;
    ASSERT_EQ(lock.Acquire(folder_), DataFolderLock::Result::Locked);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"game_datas.qmf", "game_datas.qmf.bak", "game_log.qmf",
                                        "notes.tmp-toolong", "quillmoor.lock"}));
}

TEST_F(FileProtocol, TheLogFileHoldsEveryLineAndKeepsTheLastRunAsDotOne) {
    const fs::path log = folder_ / "quillmoor.log";
    ASSERT_TRUE(DiagnosticLog::WriteToFile(log));
    DiagnosticLog::Info("first run");
    DiagnosticLog::Warning("careful");
    // Opening the same path again moves the first run's log to ".1" and starts an empty one, so
    // the two runs must not share lines.
    ASSERT_TRUE(DiagnosticLog::WriteToFile(log));
    DiagnosticLog::Info("second run");
    DiagnosticLog::CloseFile();
    DiagnosticLog::Info("after the file is closed");
    auto read = [](const fs::path& p) { return ReadWholeFile(p).value_or("<missing>"); };
    EXPECT_EQ(read(log), "[log] second run\n");
    EXPECT_EQ(read(fs::path(log.string() + ".1")), "[log] first run\n[warning] careful\n");
    EXPECT_FALSE(DiagnosticLog::WriteToFile(folder_ / "no-such-folder" / "quillmoor.log"));
}

TEST_F(FileProtocol, AnUnusableFolderIsRefusedWithTheReason) {
    Write(folder_ / "file", "");
    struct Case {
        const char* name;
        fs::path folder;
    };
    for (const Case& c :
         {Case{"a file", folder_ / "file"}, Case{"under a file", folder_ / "file" / "data"}}) {
        DataFolderLock lock;
        EXPECT_EQ(lock.Acquire(c.folder), DataFolderLock::Result::Unusable) << c.name;
        EXPECT_FALSE(lock.error().empty()) << c.name;
    }
    DataFolderLock fresh;
    // A folder that does not exist yet is no error: taking the lock creates the whole path, here
    // two levels.
    EXPECT_EQ(fresh.Acquire(folder_ / "new" / "data"), DataFolderLock::Result::Locked);
}

}  // namespace
}  // namespace quill::engine
