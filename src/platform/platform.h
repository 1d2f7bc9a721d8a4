// The machine as the game sees it: data folder and files, diagnostic log, random numbers,
// local date-time, integer preferences, quality, system language, version, links.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quill::engine {

// ---------------------------------------------------------------- files

// The folder every save file, preference and log lives in.
void SetDataFolder(const std::filesystem::path& folder);
const std::filesystem::path& DataFolder();

struct FileResult {
    bool ok = false;
    std::string error;  // why it failed, for one clear log line
    int code = 0;       // the errno behind it, for what the player is told
};

bool FileExists(const std::filesystem::path& path);
// The most any whole-file read takes: every file of ours is far smaller, and a file named like
// one that is larger (or grows past it while read) is refused, not read into memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;
// Whole-file read of a regular file of at most kMaxReadBytes; nullopt with `error` set when the
// path is missing, a folder, a device, a pipe, larger, or unreadable. Never waits on a pipe.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::string* error = nullptr);
// A file's bytes mapped read-only: only the pages read take memory, and the system may drop
// them again, as the file still holds them. Empty when the file is missing, empty or unreadable.
class MappedFile final {
  public:
    MappedFile() = default;
    explicit MappedFile(const std::filesystem::path& path);
    MappedFile(MappedFile&& other) noexcept : data_(other.data_), size_(other.size_) {
        other.data_ = nullptr;
        other.size_ = 0;
    }
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const char* data() const { return static_cast<const char*>(data_); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};
// Writes a uniquely named sibling temporary file, flushes it to the disk, renames it over
// `path` and flushes the folder, so neither a crash nor a power cut leaves half a file, and two
// writers never share a temporary file. With `keep_old_as` (a sibling of `path`), the file
// being replaced is kept under that name first: a hard link, else a copy.
FileResult WriteWholeFileAtomic(const std::filesystem::path& path, std::string_view content,
                                const std::filesystem::path& keep_old_as = {});
// Whether WriteWholeFileAtomic and CreateFoldersDurably wait for the disk (they do unless told
// otherwise). A scratch folder that nothing outlives, as the simulator's own temporary one,
// needs no flushes; the write stays atomic.
void SetFlushWrites(bool flush);
// Where the data folder is a copy in memory of a store kept elsewhere (a browser's IndexedDB),
// hands its changes to that store; nothing where the folder is on a disk. Every atomic write
// does it; a caller that moved or removed files in the folder asks for it.
void PersistDataFolder();
// Why that store last refused the folder's changes, as an errno value (ENOSPC when it is full);
// 0 once a copy went through, and always where the folder is on a disk.
int DataFolderStoreError();
// Creates `folder` and its missing parents, each flushed into its own parent.
FileResult CreateFoldersDurably(const std::filesystem::path& folder);
// The temporary files of atomic writes that a crash left in `folder`; only while the folder
// is this game's alone (its lock held).
void RemoveStrayTempFiles(const std::filesystem::path& folder);
// Sees every file and folder flushed to the disk: the only witness of durability short of
// a power cut.
void SetSyncObserverForTests(std::function<void(const std::filesystem::path&)> observer);

// One running game per data folder: an advisory lock on the folder itself (and on the lock file
// in it, which older copies of the game lock), held while this lives. Deleting the lock file
// changes nothing; a folder removed or replaced is another folder, which Reclaim locks again.
class DataFolderLock final {
  public:
    enum class Result { Locked, InUse, Unusable };
    DataFolderLock() = default;
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock() { Release(); }

    // Creates the folder when missing and locks it; once locked, the temporary files an
    // earlier crash left there are removed. InUse and Unusable leave every file as it was.
    // The first lock held in the process is the data folder's, which EnsureDataFolderLocked
    // keeps.
    Result Acquire(const std::filesystem::path& folder);
    void Release();
    bool Held() const { return dir_fd_ >= 0; }
    // Whether the folder its path names now is the one locked (not removed, not replaced).
    bool Covers() const;
    // The folder removed or replaced under the game: created again when missing and locked
    // again, unless another copy holds what is there now. Locked when it still covers it.
    Result Reclaim();
    // Why the last Acquire failed.
    const std::string& error() const { return error_; }

  private:
    int dir_fd_ = -1;
    int file_fd_ = -1;
    std::filesystem::path folder_;
    std::string error_;
};

// Before a write into the data folder: the folder the game's lock was taken on is still there
// and still locked, recreated and locked again when it was removed. Fails (ENOENT, with the
// reason) when it cannot be had again; succeeds at once where no lock was taken (tests).
FileResult EnsureDataFolderLocked();

// ---------------------------------------------------------------- diagnostic log

enum class LogKind { Error, Assert, Warning, Log, Exception };

using LogCallback =
    std::function<void(const std::string& message, const std::string& stack, LogKind kind)>;

// Removes its callback when destroyed.
class LogSubscription final {
  public:
    LogSubscription() = default;
    explicit LogSubscription(std::uint64_t id) : id_(id) {}
    LogSubscription(LogSubscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    LogSubscription& operator=(LogSubscription&& other) noexcept;
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;
    ~LogSubscription() { Reset(); }
    void Reset();
    bool Active() const { return id_ != 0; }

  private:
    std::uint64_t id_ = 0;
};

class DiagnosticLog final {
  public:
    static void Write(LogKind kind, std::string_view message, std::string_view stack = {});
    static void Info(std::string_view message) { Write(LogKind::Log, message); }
    static void Warning(std::string_view message) { Write(LogKind::Warning, message); }
    static void Error(std::string_view message) { Write(LogKind::Error, message); }
    [[nodiscard]] static LogSubscription Subscribe(LogCallback callback);
    // Standard error echo; tests and benchmarks turn it off to keep their output readable.
    static void SetEcho(bool on);
    // Standard error gets warnings and worse only: a window's terminal stays quiet.
    static void SetEchoWarningsOnly(bool on);
    // Every line also goes to `file`; the last run's file is kept as "<file>.1". False, with a
    // warning, when it cannot be opened.
    static bool WriteToFile(const std::filesystem::path& file);
    static void CloseFile();
};

// ---------------------------------------------------------------- random

// Seedable and the same on every machine: the draws are our own, not the library's
// implementation-defined distributions.
class Random final {
  public:
    explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(std::uint64_t seed);
    // Integers min..max-1, as the engine's range call; callers write Range(a, b + 1) for "a..b".
    int Range(int min, int max_exclusive);
    // Reals min..max, both ends included.
    float Range(float min, float max);
    float Value01();

  private:
    std::mt19937_64 engine_;
};

// ---------------------------------------------------------------- clock

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
    std::int64_t ToSeconds() const;  // seconds since 1970-01-01 in local wall time
    static DateTime FromSeconds(std::int64_t seconds);
};

class Clock final {
  public:
    static DateTime Now();
    // The same instant as seconds since 1970-01-01 UTC: a change of time zone moves Now(),
    // not this.
    static std::int64_t NowUtcSeconds();
    // Tests and scripts: the zone's offset from UTC becomes `seconds`, the instant stays, so
    // the local clock moves by the change. Until set, a pinned clock is in UTC.
    static void SetZone(std::int64_t seconds);
    // Tests and scripts pin the clock and move it; Resume returns to the machine's time.
    static void Set(const DateTime& at);
    static void Advance(std::int64_t seconds);
    static void Resume();
};

// ---------------------------------------------------------------- preferences

// Integer key/value store kept as a small file in the data folder.
class Preferences final {
  public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    // Forget what was read, so the next access reads the file of the current data folder.
    static void Reload();
};

// ---------------------------------------------------------------- device

// A browser is where the game reaches phones: a page that may be installed as an app.
enum class RuntimePlatform { Desktop, Android, Browser };
enum class SystemLanguage { English, Russian, Other };

class Device final {
  public:
    static int QualityLevel();
    static void SetQualityLevel(int level);
    static SystemLanguage Language();
    static void SetLanguage(SystemLanguage language);
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static std::string AppVersion();
    // Opens an http or https address with the desktop's handler for links; anything else is
    // refused with a log line. True when it was handed on.
    static bool OpenLink(const std::string& url);
    static bool IsOpenableLink(std::string_view url);
    // A backend with a real desktop replaces what opening a link does; it gets only addresses
    // that passed IsOpenableLink.
    static void SetOpenLinkHandler(std::function<void(const std::string&)> handler);
};

// Resets every process-wide setting above to its start value: for tests.
void ResetPlatformForTests();

}  // namespace quill::engine
