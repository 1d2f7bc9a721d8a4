// Headless implementations of the platform: plain files, stderr, a seeded generator.
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

namespace quill::engine {

namespace fs = std::filesystem;

namespace {

// These globals back the static functions below and are read and written without a mutex, so
// callers keep to one thread or order their calls themselves.
fs::path g_data_folder = ".";

struct LogEntry {
    std::uint64_t id;
    // Shared because Write delivers from a copy of the list: a callback that drops its own
    // subscription erases its entry here, while the copy keeps the function alive until it
    // returns.
    std::shared_ptr<LogCallback> callback;
};
std::vector<LogEntry> g_log_subscribers;
std::uint64_t g_next_log_id = 1;
bool g_log_echo = true;
bool g_log_echo_warnings_only = false;
std::unique_ptr<std::ofstream> g_log_file;

std::optional<DateTime> g_pinned_time;
std::int64_t g_clock_offset = 0;
std::optional<std::int64_t> g_zone;  // a zone set by a test or a script

std::map<std::string, int> g_prefs;
bool g_prefs_loaded = false;

int g_quality = 2;
SystemLanguage g_language = SystemLanguage::English;
bool g_language_set = false;
#ifdef __EMSCRIPTEN__
RuntimePlatform g_platform = RuntimePlatform::Browser;
#else
RuntimePlatform g_platform = RuntimePlatform::Desktop;
#endif
std::function<void(const std::string&)> g_open_link;

const char* KindName(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
            return "error";
        case LogKind::Assert:
            return "assert";
        case LogKind::Warning:
            return "warning";
        case LogKind::Log:
            return "log";
        case LogKind::Exception:
            return "exception";
    }
    return "log";
}

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the very end. For 1970-01-01 y becomes 1969.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted down first: y = -1 gives era
    // -1 and yoe 399, which keeps yoe within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: that day itself gives 0, and 1 January gives (153 * 10 + 2) / 5 = 306,
    // the length of March to December.
    const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

fs::path PrefsPath() {
    return g_data_folder / "preferences.txt";
}

void LoadPrefs() {
    if (g_prefs_loaded) return;
    // Set before reading, so a missing file counts as an empty store and is not looked for again
    // until Reload clears the flag.
    g_prefs_loaded = true;
    g_prefs.clear();
    auto text = ReadWholeFile(PrefsPath());
    if (!text) return;
    std::istringstream in(*text);
    // Parsing ends at the first key without a readable number; the pairs before it are kept.
    std::string key;
    long long value = 0;
    while (in >> key >> value) g_prefs[key] = static_cast<int>(value);
}

void SavePrefs() {
    std::ostringstream out;
    for (const auto& [key, value] : g_prefs) out << key << ' ' << value << '\n';
    auto result = WriteWholeFileAtomic(PrefsPath(), out.str());
    // A failed write is logged and nothing more: g_prefs keeps the new value, and the next
    // successful save writes the whole map with it.
    if (!result.ok) DiagnosticLog::Warning("Preferences not saved: " + result.error);
}

}  // namespace

// ---------------------------------------------------------------- files

void SetDataFolder(const fs::path& folder) {
    g_data_folder = folder;
    // Without this, values cached from the old folder would be served, and later saved, in the new
    // one.
    Preferences::Reload();
}

const fs::path& DataFolder() {
    return g_data_folder;
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Not blocking: a pipe named like the file opens at once, and is then refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail("it is a folder");
    if (!S_ISREG(st.st_mode)) return fail("it is not a file but a device, a pipe or a socket");
    const auto too_large = [&] {
        return fail("it is larger than " + std::to_string(kMaxReadBytes >> 20) + " MB");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxReadBytes) return too_large();
    std::string data(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t have = 0;
    auto read_some = [&](char* into, std::size_t room) {
        ssize_t n = 0;
        do {
            n = ::read(fd, into, room);
        } while (n < 0 && errno == EINTR);
        return n;
    };
    for (;;) {
        ssize_t n = 0;
        if (have < data.size()) {
            n = read_some(data.data() + have, data.size() - have);
        } else {
            // Past the size the file had: it grew, or the system does not tell sizes.
            char more[4096];
            n = read_some(more, sizeof more);
            if (n > 0 && have + static_cast<std::size_t>(n) > kMaxReadBytes) return too_large();
            if (n > 0) data.append(more, static_cast<std::size_t>(n));
        }
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    data.resize(have);
    return data;
}

MappedFile::MappedFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<std::size_t>(st.st_size);
        void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            data_ = data;
            size_ = size;
        }
    }
    ::close(fd);  // the mapping keeps the file
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        if (data_) ::munmap(data_, size_);
        data_ = other.data_;
        size_ = other.size_;
        other.data_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(data_, size_);
}

namespace {

constexpr const char* kTempMark = ".tmp-";
constexpr std::size_t kTempUnique = 6;  // the X's of mkstemp
constexpr const char* kLockName = "quillmoor.lock";

std::function<void(const fs::path&)> g_sync_observer;
bool g_flush_writes = true;

// A bare file name has an empty parent, which open() would refuse, so it maps to ".".
fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

FileResult Failed(int code) {
    return {false, std::strerror(code), code};
}

// Flushed and seen by the observer; EINVAL is a file system that cannot flush folders.
// A file's data and size are all a rename needs of it, so fdatasync is enough there.
bool SyncFd(int fd, const fs::path& what, bool data_only = false) {
    if ((data_only ? ::fdatasync(fd) : ::fsync(fd)) != 0 && errno != EINVAL) return false;
    if (g_sync_observer) g_sync_observer(what);
    return true;
}

FileResult SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed(errno);
    const bool ok = SyncFd(fd, folder);
    // Saved before close(), which may overwrite errno.
    const int code = errno;
    ::close(fd);
    return ok ? FileResult{true, {}, 0} : Failed(code);
}

// A temporary file of ours: "<name>.tmp-XXXXXX", or the single ".tmp" of older versions.
bool IsTempName(const std::string& name) {
    if (name.size() > 4 && name.ends_with(".tmp")) return true;
    const auto mark = name.rfind(kTempMark);
    // "save.dat.tmp-AbC123" has 19 characters with the mark at 8, and 19 - 8 - 5 = 6 matches. A
    // name with nothing before the mark is left alone.
    return mark != std::string::npos && mark > 0 &&
           name.size() - mark - std::strlen(kTempMark) == kTempUnique;
}

}  // namespace

void RemoveStrayTempFiles(const fs::path& folder) {
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty range, so the cleanup is
    // then skipped quietly. Subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || !IsTempName(entry.path().filename().string())) continue;
        if (fs::remove(entry.path(), ec))
            DiagnosticLog::Info("Removed a temporary file left by an interrupted write: " +
                                entry.path().string());
    }
}

namespace {

// The folders of this thread's last atomic writes (the data folder's and a cloud slot's take
// turns), kept open: the flush after the rename and the calls by name inside one need neither
// an open of their own nor a walk of the whole path. One stat a write checks that the path
// still names that folder (a folder moved away and another put in its place must get the
// writes, as before).
class OpenFolders final {
  public:
    OpenFolders() = default;
    OpenFolders(const OpenFolders&) = delete;
    OpenFolders& operator=(const OpenFolders&) = delete;
    ~OpenFolders() {
        for (Slot& s : slots_) s.Close();
    }

    // The folder's descriptor, or -1 with errno set.
    int Of(const fs::path& folder) {
        Slot* slot = nullptr;
        for (Slot& s : slots_)
            if (s.fd >= 0 && s.folder == folder) slot = &s;
        struct stat now {};
        if (::stat(folder.c_str(), &now) != 0) {
            const int code = errno;
            if (slot) slot->Close();
            errno = code;
            return -1;
        }
        if (slot && now.st_dev == slot->dev && now.st_ino == slot->ino) return slot->fd;
        if (!slot) {
            slot = &slots_[next_];
            next_ = (next_ + 1) % slots_.size();
        }
        slot->Close();
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat opened {};
        if (::fstat(fd, &opened) != 0) {
            const int code = errno;
            ::close(fd);
            errno = code;
            return -1;
        }
        *slot = {fd, folder, opened.st_dev, opened.st_ino};
        return fd;
    }

  private:
    struct Slot {
        int fd = -1;
        fs::path folder;
        dev_t dev = 0;
        ino_t ino = 0;
        void Close() {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
    };
    std::array<Slot, 4> slots_;
    std::size_t next_ = 0;  // the slot a new folder takes
};

thread_local OpenFolders t_open_folders;

// mkstemp's six letters, drawn per thread; O_EXCL, not the draw, keeps two writers apart.
std::string UniqueTempName(const std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 draw{std::random_device{}()};
    std::string out = name + kTempMark;
    for (std::size_t i = 0; i < kTempUnique; ++i) out += kLetters[draw() % (sizeof kLetters - 1)];
    return out;
}

constexpr int kTempAttempts = 100;

// Creates a new temporary sibling of `name` in the folder; its name goes to `temp`.
int CreateTempFile(int dir, const std::string& name, std::string& temp, int flags) {
    for (int i = 0; i < kTempAttempts; ++i) {
        temp = UniqueTempName(name);
        const int fd = ::openat(dir, temp.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The file about to be replaced, also under `backup`: linked under a temporary name first and
// renamed over the old backup, so a backup is there at every moment. Nothing when there is no
// file yet; a copy where the file system has no hard links. Best effort, as a backup is.
void KeepOldFile(int dir, const std::string& name, const fs::path& folder,
                 const std::string& backup) {
    std::string temp;
    for (int i = 0; i < kTempAttempts; ++i) {
        temp = UniqueTempName(name);
        if (::linkat(dir, name.c_str(), dir, temp.c_str(), 0) == 0) {
            // After a failed save the backup is the file itself, and a rename between two
            // names of one file does nothing: the temporary name would stay, one a save.
            ::renameat(dir, temp.c_str(), dir, backup.c_str());
            ::unlinkat(dir, temp.c_str(), 0);
            return;
        }
        if (errno != EEXIST) break;
    }
    if (errno == ENOENT) return;
    std::error_code ec;
    if (fs::is_regular_file(folder / name, ec))
        fs::copy_file(folder / name, folder / backup, fs::copy_options::overwrite_existing, ec);
}

}  // namespace

FileResult WriteWholeFileAtomic(const fs::path& path, std::string_view content,
                                const fs::path& keep_old_as) {
    const fs::path folder = FolderOf(path);
    const int dir = t_open_folders.Of(folder);
    if (dir < 0) return Failed(errno);
    const std::string name = path.filename().string();
    if (!keep_old_as.empty()) {
        if (FolderOf(keep_old_as) != folder) return Failed(EXDEV);
        KeepOldFile(dir, name, folder, keep_old_as.filename().string());
    }
    std::string temp_name;
    const int fd = CreateTempFile(dir, name, temp_name, O_WRONLY);
    if (fd < 0) return Failed(errno);
    auto fail = [&](bool close_fd) -> FileResult {
        const int code = errno;
        if (close_fd) ::close(fd);
        ::unlinkat(dir, temp_name.c_str(), 0);
        return Failed(code);
    };
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(true);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (g_flush_writes && !SyncFd(fd, folder / temp_name, true)) return fail(true);
    if (::close(fd) != 0) return fail(false);
    if (::renameat(dir, temp_name.c_str(), dir, name.c_str()) != 0) return fail(false);
    PersistDataFolder();
    if (!g_flush_writes) return {true, {}, 0};
    // Until the folder is flushed, a power cut can bring back the old file or none.
    if (!SyncFd(dir, folder)) return Failed(errno);
    return {true, {}, 0};
}

FileResult CreateFoldersDurably(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return {true, {}, 0};
    const fs::path parent = FolderOf(folder);
    if (parent != folder && !folder.parent_path().empty()) {
        if (auto made = CreateFoldersDurably(parent); !made.ok) return made;
    }
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return Failed(errno);
    if (!fs::is_directory(folder, ec)) return Failed(ENOTDIR);
    if (!g_flush_writes) return {true, {}, 0};
    return SyncFolder(parent);
}

void SetFlushWrites(bool flush) {
    g_flush_writes = flush;
}

void PersistDataFolder() {
#ifdef __EMSCRIPTEN__
    // The page's script (web/pre.js) copies the folder back to IndexedDB, one copy at a time.
    EM_ASM({
        if (Module.quillPersist) Module.quillPersist();
    });
#endif
}

int DataFolderStoreError() {
#ifdef __EMSCRIPTEN__
    // The page's script keeps the outcome of its last copy (web/pre.js).
    switch (EM_ASM_INT({ return Module.quillStoreFailure | 0; })) {
        case 0:
            return 0;
        case 1:
            return ENOSPC;
        default:
            return EIO;
    }
#else
    return 0;
#endif
}

void SetSyncObserverForTests(std::function<void(const fs::path&)> observer) {
    g_sync_observer = std::move(observer);
}

namespace {

DataFolderLock* g_folder_lock = nullptr;  // the first one held: the data folder's

bool SameFile(int fd, const fs::path& path) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : dir_fd_(other.dir_fd_),
      file_fd_(other.file_fd_),
      folder_(std::move(other.folder_)),
      error_(std::move(other.error_)) {
    other.dir_fd_ = other.file_fd_ = -1;
    if (g_folder_lock == &other) g_folder_lock = this;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        dir_fd_ = other.dir_fd_;
        file_fd_ = other.file_fd_;
        folder_ = std::move(other.folder_);
        error_ = std::move(other.error_);
        other.dir_fd_ = other.file_fd_ = -1;
        if (g_folder_lock == &other) g_folder_lock = this;
    }
    return *this;
}

DataFolderLock::Result DataFolderLock::Acquire(const fs::path& folder) {
    Release();
    error_.clear();
    std::error_code ec;
    // A link to nothing would be "not a directory"; the player is told what is wrong.
    if (fs::is_symlink(folder, ec) && !fs::exists(folder, ec)) {
        error_ =
            "it is a link to " + fs::read_symlink(folder, ec).string() + ", which does not exist";
        return Result::Unusable;
    }
    if (auto made = CreateFoldersDurably(folder); !made.ok) {
        error_ = made.error;
        return Result::Unusable;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error_ = std::strerror(errno);
        return Result::Unusable;
    }
    // flock, not fcntl: its lock belongs to this open folder, so a second open in the same
    // process is refused too, and closing another descriptor of it does not drop it.
    auto take = [this](int fd) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Result::Locked;
        const int err = errno;
        error_ = err == EWOULDBLOCK ? "another copy of the game is using it" : std::strerror(err);
        return err == EWOULDBLOCK ? Result::InUse : Result::Unusable;
    };
    if (const Result r = take(dir); r != Result::Locked) {
        ::close(dir);
        return r;
    }
    // The lock file is for older copies of the game; a read-only folder may not have one.
    const fs::path file = folder / kLockName;
    int lock_file = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock_file < 0) lock_file = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock_file >= 0) {
        if (const Result r = take(lock_file); r != Result::Locked) {
            ::close(lock_file);
            ::close(dir);
            return r;
        }
    }
#ifdef __EMSCRIPTEN__
    // Tabs of one site share its IndexedDB, not their files or locks: the page asked the
    // browser for a lock of its own before the game started (web/pre.js).
    if (EM_ASM_INT({ return Module.quillTabHoldsLock == false ? 1 : 0; }) != 0) {
        if (lock_file >= 0) ::close(lock_file);
        ::close(dir);
        error_ = "another tab of the game is using it";
        return Result::InUse;
    }
#endif
    dir_fd_ = dir;
    file_fd_ = lock_file;
    folder_ = folder;
    if (!g_folder_lock) g_folder_lock = this;
    RemoveStrayTempFiles(folder);
    return Result::Locked;
}

void DataFolderLock::Release() {
    if (g_folder_lock == this) g_folder_lock = nullptr;
    if (file_fd_ >= 0) ::close(file_fd_);
    if (dir_fd_ >= 0) ::close(dir_fd_);
    dir_fd_ = file_fd_ = -1;
}

bool DataFolderLock::Covers() const {
    return dir_fd_ >= 0 && SameFile(dir_fd_, folder_);
}

DataFolderLock::Result DataFolderLock::Reclaim() {
    if (Covers()) return Result::Locked;
    if (folder_.empty()) return Result::Unusable;
    // The old lock is kept until the new one is had: it is all that holds a second copy off.
    DataFolderLock fresh;
    const Result r = fresh.Acquire(folder_);
    if (r != Result::Locked) {
        error_ = fresh.error_;
        return r;
    }
    const bool data_folder = g_folder_lock == this;
    *this = std::move(fresh);
    if (data_folder) g_folder_lock = this;
    DiagnosticLog::Warning("The data folder " + folder_.string() +
                           " was removed or replaced; it is taken again");
    return Result::Locked;
}

FileResult EnsureDataFolderLocked() {
    if (!g_folder_lock || g_folder_lock->Covers()) return {true, {}, 0};
    if (g_folder_lock->Reclaim() == DataFolderLock::Result::Locked) return {true, {}, 0};
    return {false,
            "the data folder was removed and cannot be taken again: " + g_folder_lock->error(),
            ENOENT};
}

// ---------------------------------------------------------------- diagnostic log

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
    if (this != &other) {
        Reset();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void LogSubscription::Reset() {
    // Ids start at 1, so 0 marks a subscription that is empty, moved from or already reset.
    if (id_ == 0) return;
    std::erase_if(g_log_subscribers, [this](const LogEntry& e) { return e.id == id_; });
    id_ = 0;
}

void DiagnosticLog::Write(LogKind kind, std::string_view message, std::string_view stack) {
    if (g_log_file) {
        // Flushed at once: the lines before a crash are the ones wanted.
        *g_log_file << '[' << KindName(kind) << "] " << message << '\n';
        if (!stack.empty()) *g_log_file << stack << '\n';
        g_log_file->flush();
    }
    // The warnings-only switch drops plain Log lines from stderr; the file and the subscribers
    // still receive them.
    if (g_log_echo && (!g_log_echo_warnings_only || kind != LogKind::Log)) {
        std::cerr << '[' << KindName(kind) << "] " << message << '\n';
        if (!stack.empty()) std::cerr << stack << '\n';
    }
    // A copy, so a callback may subscribe, unsubscribe or log while we deliver.
    const auto subscribers = g_log_subscribers;
    const std::string msg(message), st(stack);
    for (const auto& entry : subscribers) {
        // Checked against the live list before each call, so a callback unsubscribed by an earlier
        // one is skipped, and one added meanwhile waits for the next message. A callback that logs
        // re-enters Write and must have its own way to stop.
        const bool still_there = std::any_of(g_log_subscribers.begin(), g_log_subscribers.end(),
                                             [&](const LogEntry& e) { return e.id == entry.id; });
        if (still_there) (*entry.callback)(msg, st, kind);
    }
}

LogSubscription DiagnosticLog::Subscribe(LogCallback callback) {
    const std::uint64_t id = g_next_log_id++;
    g_log_subscribers.push_back({id, std::make_shared<LogCallback>(std::move(callback))});
    return LogSubscription(id);
}

void DiagnosticLog::SetEchoWarningsOnly(bool on) {
    g_log_echo_warnings_only = on;
}

bool DiagnosticLog::WriteToFile(const fs::path& file) {
    // The current stream is closed before the rename, as it may be writing to this very file. It
    // also means the warning below cannot go to a log file, just to stderr and subscribers.
    CloseFile();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        fs::path previous = file;
        previous += ".1";
        fs::rename(file, previous, ec);
    }
    auto out = std::make_unique<std::ofstream>(file, std::ios::out | std::ios::trunc);
    if (!*out) {
        Warning("The log cannot be written to " + file.string());
        return false;
    }
    g_log_file = std::move(out);
    return true;
}

void DiagnosticLog::CloseFile() {
    g_log_file.reset();
}

void DiagnosticLog::SetEcho(bool on) {
    g_log_echo = on;
}

// ---------------------------------------------------------------- random

void Random::Seed(std::uint64_t seed) {
    engine_.seed(seed);
}

int Random::Range(int min, int max_exclusive) {
    // An empty or reversed range gives min without drawing, so the generator's sequence does not
    // move.
    if (max_exclusive <= min) return min;
    // Widened first because the difference may not fit an int: INT_MIN to INT_MAX spans 4294967295
    // values.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // `limit` is a multiple of span. For span 6, UINT64_MAX % 6 is 3, so the top four draws are
    // thrown away and each remainder 0..5 is left with the same number of draws.
    std::uint64_t x = engine_();
    while (x >= limit) x = engine_();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::Value01() {
    // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
    const std::uint64_t bits = engine_() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float min, float max) {
    // Takes one draw even when min equals max, unlike the integer version.
    return min + (max - min) * Value01();
}

// ---------------------------------------------------------------- clock

std::int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t s) {
    std::int64_t days = s / 86400;
    std::int64_t rem = s % 86400;
    // The remainder of a negative number is negative: s = -1 gives days 0 and rem -1, corrected to
    // day -1 and 86399, which is 1969-12-31 23:59:59.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    // Inverse of DaysFromCivil.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 0..9 become March to December and 10 and 11 become
    // January and February, which take the next calendar year below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    DateTime t;
    t.year = static_cast<int>(y + (m <= 2));
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

DateTime Clock::Now() {
    DateTime base;
    if (g_pinned_time) {
        base = *g_pinned_time;
    } else {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        base = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour,        local.tm_min,     local.tm_sec};
    }
    if (g_clock_offset == 0) return base;
    // The offset is added to wall time, so daylight saving plays no part: 31 December 23:59:50
    // advanced by 20 gives 1 January 00:00:10.
    return DateTime::FromSeconds(base.ToSeconds() + g_clock_offset);
}

std::int64_t Clock::NowUtcSeconds() {
    if (g_zone) return Now().ToSeconds() - *g_zone;
    if (g_pinned_time) return Now().ToSeconds();
    return static_cast<std::int64_t>(std::time(nullptr)) + g_clock_offset;
}

void Clock::SetZone(std::int64_t seconds) {
    std::int64_t before = 0;
    if (g_zone) {
        before = *g_zone;
    } else if (!g_pinned_time) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        before = local.tm_gmtoff;
    }
    g_clock_offset += seconds - before;
    g_zone = seconds;
}

void Clock::Set(const DateTime& at) {
    // Dropping the offset makes later Advance calls count from the new pin. Advance also works on
    // an unpinned clock, shifting the machine's time.
    g_pinned_time = at;
    g_clock_offset = 0;
}

void Clock::Advance(std::int64_t seconds) {
    g_clock_offset += seconds;
}

void Clock::Resume() {
    g_pinned_time.reset();
    g_clock_offset = 0;
    g_zone.reset();
}

// ---------------------------------------------------------------- preferences

bool Preferences::HasKey(const std::string& key) {
    LoadPrefs();
    return g_prefs.contains(key);
}

int Preferences::GetInt(const std::string& key, int fallback) {
    LoadPrefs();
    auto it = g_prefs.find(key);
    return it == g_prefs.end() ? fallback : it->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    // Loading comes first, since SavePrefs rewrites the whole file from g_prefs and would
    // otherwise lose the keys not yet read.
    LoadPrefs();
    // Keys are one word in the file; anything else would corrupt its neighbours.
    if (key.empty() || key.find_first_of(" \t\r\n") != std::string::npos) {
        DiagnosticLog::Warning("Preference key rejected: \"" + key + "\"");
        return;
    }
    g_prefs[key] = value;
    SavePrefs();
}

void Preferences::DeleteKey(const std::string& key) {
    LoadPrefs();
    if (g_prefs.erase(key) > 0) SavePrefs();
}

void Preferences::Reload() {
    g_prefs_loaded = false;
    g_prefs.clear();
}

// ---------------------------------------------------------------- device

int Device::QualityLevel() {
    return g_quality;
}
void Device::SetQualityLevel(int level) {
    g_quality = level < 0 ? 0 : (level > 2 ? 2 : level);
}

SystemLanguage Device::Language() {
    // LANG is read once, on first use: "ru_RU.UTF-8" gives Russian, an unset variable English.
    // SetLanguage sets the same flag, so a chosen language is not overwritten here.
    if (!g_language_set) {
        g_language_set = true;
        const char* lang = std::getenv("LANG");
        g_language = (lang && std::strncmp(lang, "ru", 2) == 0) ? SystemLanguage::Russian
                                                                : SystemLanguage::English;
    }
    return g_language;
}

void Device::SetLanguage(SystemLanguage language) {
    g_language = language;
    g_language_set = true;
}

RuntimePlatform Device::Platform() {
    return g_platform;
}
void Device::SetPlatform(RuntimePlatform platform) {
    g_platform = platform;
}

std::string Device::AppVersion() {
#ifdef QUILL_VERSION
    return QUILL_VERSION;
#else
    return "0.1.0";
#endif
}

bool Device::IsOpenableLink(std::string_view url) {
    constexpr std::size_t kMaxLink = 2048;
    if (url.size() > kMaxLink) return false;
    std::string lower(url.substr(0, 8));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t host = 0;
    if (lower.starts_with("https://")) {
        host = 8;
    } else if (lower.starts_with("http://")) {
        host = 7;
    } else {
        return false;
    }
    if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#')
        return false;
    // The desktop's opener is often a shell script, so only plain URI characters pass: no
    // spaces, quotes, backticks, dollars, backslashes or control characters.
    constexpr std::string_view kAllowed = "-._~:/?#[]@!&()*+,;=%";
    return std::all_of(url.begin(), url.end(), [&](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || kAllowed.find(c) != std::string_view::npos;
    });
}

bool Device::OpenLink(const std::string& url) {
    if (!IsOpenableLink(url)) {
        // The refused text is logged printable only, so it cannot forge a line of the log.
        std::string shown;
        for (const char c : url.substr(0, 200)) {
            const auto u = static_cast<unsigned char>(c);
            shown += (u < 0x20 || u == 0x7f) ? '?' : c;
        }
        DiagnosticLog::Warning("Link refused, not an http or https address: \"" + shown + "\"");
        return false;
    }
    if (g_open_link) {
        g_open_link(url);
    } else {
        DiagnosticLog::Info("Open link: " + url);
    }
    return true;
}

void Device::SetOpenLinkHandler(std::function<void(const std::string&)> handler) {
    g_open_link = std::move(handler);
}

void ResetPlatformForTests() {
    g_log_echo = false;
    g_log_echo_warnings_only = false;
    g_log_file.reset();
    g_sync_observer = nullptr;
    g_flush_writes = true;
    g_pinned_time.reset();
    g_clock_offset = 0;
    g_zone.reset();
    Preferences::Reload();
    g_quality = 2;
    g_language = SystemLanguage::English;
    g_language_set = true;
    g_platform = RuntimePlatform::Desktop;
    g_open_link = nullptr;
}

}  // namespace quill::engine
