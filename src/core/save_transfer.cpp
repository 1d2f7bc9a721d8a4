// Save export and import, and the backups folder: snapshots through a session, before a long
// absence is paid and before another game replaces this one.
#include "core/save_transfer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "core/game_manager.h"
#include "core/save_storage.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "QUILLMOOR SAVE ";
constexpr const char* kEndMarker = "END OF QUILLMOOR SAVE ";
constexpr const char* kExportPrefix = "quillmoor-save-";
constexpr const char* kBackupsFolder = "backups";
constexpr const char* kBackupPrefix = "backup-";
constexpr const char* kBackupSuffix = ".qmf";
// Minutes of play in one session after which the game is copied aside.
constexpr std::array<double, 4> kBackupMarks = {60.0, 5 * 60.0, 20 * 60.0, 60 * 60.0};
constexpr std::int64_t kLongAwaySeconds = 60 * 60;

std::string Trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// The whole of `text` after `prefix` as a count, or -1.
long long CountAfter(const std::string& line, const std::string& prefix) {
    if (line.rfind(prefix, 0) != 0) return -1;
    const std::string digits = line.substr(prefix.size());
    if (digits.empty() || digits.size() > 12 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoll(digits);
}

struct BackupName {
    long long number = -1;
    std::string reason;
};

// "backup-000012-play.qmf"; anything else in the folder (a temporary file) is not a backup.
BackupName ParseBackupName(const std::string& name) {
    BackupName out;
    const std::string prefix = kBackupPrefix, suffix = kBackupSuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        !name.ends_with(suffix))
        return out;
    const std::string middle =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const auto dash = middle.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == middle.size()) return out;
    const std::string digits = middle.substr(0, dash);
    if (digits.size() > 12 || digits.find_first_not_of("0123456789") != std::string::npos)
        return out;
    out.number = std::stoll(digits);
    out.reason = middle.substr(dash + 1);
    return out;
}

struct BackupFile {
    fs::path path;
    BackupName name;
};

// Oldest first.
std::vector<BackupFile> BackupFiles(const fs::path& folder) {
    std::vector<BackupFile> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        BackupName name = ParseBackupName(entry.path().filename().string());
        if (name.number >= 0) files.push_back({entry.path(), std::move(name)});
    }
    std::sort(files.begin(), files.end(), [](const BackupFile& a, const BackupFile& b) {
        return a.name.number < b.name.number;
    });
    return files;
}

// The oldest beyond the cap removed.
void KeepNewestBackups(const std::vector<BackupFile>& files) {
    const std::size_t cap = GameManager::kMaxBackups;
    std::error_code ec;
    for (std::size_t i = 0; i + cap < files.size(); ++i) fs::remove(files[i].path, ec);
    if (files.size() > cap) engine::PersistDataFolder();
}

// The Base64 save read as the save file is read; false with `error` set when it is no game.
bool ReadEncodedGame(const std::string& encoded, const std::string& source, GameModel& out,
                     std::string& error) {
    const auto json = DecodeSaveText(encoded);
    if (!json) {
        error = "is not Base64";
        return false;
    }
    bool fell_back = false;
    return ReadSavedGame(*json, source, out, error, fell_back);
}

std::string DateStamp(const engine::DateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

}  // namespace

std::string WrapSaveText(const std::string& encoded) {
    return kHeader + std::to_string(kSaveTextVersion) + "\n" + encoded + "\n" + kEndMarker +
           std::to_string(encoded.size()) + "\n";
}

UnwrappedSave UnwrapSaveText(const std::string& text) {
    UnwrappedSave out;
    // A copy picks up blank lines and spaces around it, and a mail client breaks long lines.
    std::string body = Trim(text);
    if (body.rfind("\xEF\xBB\xBF", 0) == 0) body.erase(0, 3);
    const auto header_end = body.find('\n');
    const long long version = CountAfter(Trim(body.substr(0, header_end)), kHeader);
    if (version < 1) {
        // The save file itself, pasted whole: Base64 of a JSON object.
        std::string encoded;
        for (const char c : body)
            if (!std::isspace(static_cast<unsigned char>(c))) encoded += c;
        const auto json = DecodeSaveText(encoded);
        if (json && Trim(*json).starts_with('{')) {
            out.fault = SaveTextFault::None;
            out.encoded = std::move(encoded);
        }
        return out;
    }
    if (version > kSaveTextVersion) {
        out.fault = SaveTextFault::NewerVersion;
        return out;
    }
    out.fault = SaveTextFault::Cut;
    if (header_end == std::string::npos) return out;
    // The first end marker closes the copy: a copy pasted twice is its first copy. A copy cut
    // in its middle and given back its last line by hand is still a cut copy.
    const auto marker = body.find(kEndMarker, header_end);
    if (marker == std::string::npos) return out;
    const auto line_end = body.find('\n', marker);
    const long long length = CountAfter(
        Trim(body.substr(marker, line_end == std::string::npos ? line_end : line_end - marker)),
        kEndMarker);
    for (std::size_t i = header_end + 1; i < marker; ++i) {
        if (!std::isspace(static_cast<unsigned char>(body[i]))) out.encoded += body[i];
    }
    if (length < 0 || static_cast<std::size_t>(length) != out.encoded.size()) {
        out.encoded.clear();
        return out;
    }
    out.fault = SaveTextFault::None;
    return out;
}

fs::path GameManager::BackupsFolder() {
    return engine::DataFolder() / kBackupsFolder;
}

GameManager::SaveExport GameManager::ExportSave() {
    SaveExport out;
    WritePendingSave();
    out.text = WrapSaveText(EncodeSaveText(ToJsonText(game_data)));
    out.file = engine::DataFolder() / (kExportPrefix + DateStamp(engine::Clock::Now()) + ".txt");
    const auto result = engine::WriteWholeFileAtomic(out.file, out.text);
    out.ok = result.ok;
    out.error = result.error;
    if (result.ok) {
        engine::DiagnosticLog::Info("The save is exported to " + out.file.string());
    } else {
        engine::DiagnosticLog::Warning("The save cannot be exported to " + out.file.string() +
                                       " (" + result.error + ")");
    }
    return out;
}

GameManager::ImportCheck GameManager::OfferImport(const std::string& text) {
    if (Trim(text).empty()) return ImportCheck::Empty;
    const UnwrappedSave save = UnwrapSaveText(text);
    switch (save.fault) {
        case SaveTextFault::NotASave:
            return ImportCheck::NotASave;
        case SaveTextFault::NewerVersion:
            return ImportCheck::NewerVersion;
        case SaveTextFault::Cut:
            return ImportCheck::Cut;
        case SaveTextFault::None:
            break;
    }
    GameModel model;
    std::string error;
    if (!ReadEncodedGame(save.encoded, "the imported save", model, error)) {
        engine::DiagnosticLog::Warning("The imported save is refused: it " + error);
        return ImportCheck::Unreadable;
    }
    replacement_ = Replacement{false, ProgressOf(game_data), ProgressOf(model)};
    replacement_model_ = std::move(model);
    return ImportCheck::Ready;
}

GameManager::ImportCheck GameManager::OfferImportFile(const fs::path& typed) {
    // A bare name is looked for where the export put it; "~" is the home folder, as in a shell.
    fs::path file = typed;
    const std::string text_path = typed.string();
    if (const char* home = std::getenv("HOME"); home && text_path.rfind("~/", 0) == 0)
        file = fs::path(home) / text_path.substr(2);
    if (file.is_relative()) file = engine::DataFolder() / file;
    std::string error;
    const auto text = engine::ReadWholeFile(file, &error);
    if (!text) {
        engine::DiagnosticLog::Warning("The save to import cannot be read from " + file.string() +
                                       " (" + error + ")");
        return ImportCheck::NoFile;
    }
    return OfferImport(*text);
}

std::vector<GameManager::BackupEntry> GameManager::ListBackups() const {
    std::vector<BackupEntry> list;
    const auto files = BackupFiles(BackupsFolder());
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        BackupEntry entry;
        entry.file = it->path;
        entry.reason = it->name.reason;
        GameModel model;
        std::string error;
        const auto text = engine::ReadWholeFile(it->path, &error);
        entry.readable = text && ReadEncodedGame(*text, it->path.string(), model, error);
        if (entry.readable) entry.progress = ProgressOf(model);
        list.push_back(std::move(entry));
    }
    return list;
}

bool GameManager::OfferRestore(const fs::path& file) {
    std::string error;
    GameModel model;
    const auto text = engine::ReadWholeFile(file, &error);
    if (!text || !ReadEncodedGame(*text, file.string(), model, error)) {
        engine::DiagnosticLog::Warning("The backup " + file.string() + " cannot be restored (" +
                                       error + ")");
        return false;
    }
    replacement_ = Replacement{true, ProgressOf(game_data), ProgressOf(model)};
    replacement_model_ = std::move(model);
    return true;
}

bool GameManager::ConfirmReplacement() {
    if (!replacement_ || !replacement_model_) return false;
    const bool restore = replacement_->restore;
    // The game being replaced may be the only copy of its progress.
    if (!_WriteBackup(restore ? "restore" : "import")) return false;
    game_data = std::move(*replacement_model_);
    replacement_.reset();
    replacement_model_.reset();
    _RepairLoadedModel();
    engine::DiagnosticLog::Info(restore ? "A backup replaces the game"
                                        : "The imported save replaces the game");
    SaveGame();
    return true;
}

void GameManager::CancelReplacement() {
    replacement_.reset();
    replacement_model_.reset();
}

void GameManager::KeepAwayBackup(std::int64_t seconds_away) {
    if (seconds_away > kLongAwaySeconds) _WriteBackup("away");
}

void GameManager::_CountPlayTime(float dt) {
    session_play_seconds_ += dt;
    game_data.game_state.play_seconds += dt;
    if (next_backup_mark_ >= kBackupMarks.size() ||
        session_play_seconds_ < kBackupMarks[next_backup_mark_])
        return;
    // A long frame past two marks keeps one snapshot: they would hold the same game.
    while (next_backup_mark_ < kBackupMarks.size() &&
           session_play_seconds_ >= kBackupMarks[next_backup_mark_])
        ++next_backup_mark_;
    _WriteBackup("play");
}

bool GameManager::_WriteBackup(const std::string& reason) {
    const fs::path folder = BackupsFolder();
    // Never the data folder made again without its lock: a second copy could start on it.
    auto made = engine::EnsureDataFolderLocked();
    if (made.ok) made = engine::CreateFoldersDurably(folder);
    if (!made.ok) {
        engine::DiagnosticLog::Warning("No backup is kept: " + folder.string() + " (" + made.error +
                                       ")");
        return false;
    }
    auto files = BackupFiles(folder);
    const long long number = files.empty() ? 1 : files.back().name.number + 1;
    char name[64];
    std::snprintf(name, sizeof name, "%s%06lld-%s%s", kBackupPrefix, number, reason.c_str(),
                  kBackupSuffix);
    const fs::path file = folder / name;
    const auto result = engine::WriteWholeFileAtomic(file, EncodeSaveText(ToJsonText(game_data)));
    if (!result.ok) {
        engine::DiagnosticLog::Warning("No backup is kept: " + file.string() + " (" + result.error +
                                       ")");
        return false;
    }
    engine::DiagnosticLog::Info("Backup kept: " + file.string());
    files.push_back({file, ParseBackupName(name)});
    KeepNewestBackups(files);
    return true;
}

void GameManager::_TidyBackups() {
    // A snapshot killed as it was written leaves its temporary file, and one killed before the
    // oldest went leaves one backup too many.
    const fs::path folder = BackupsFolder();
    if (!engine::FileExists(folder)) return;
    engine::RemoveStrayTempFiles(folder);
    KeepNewestBackups(BackupFiles(folder));
}

void GameManager::_BindTransferOperations(OperationTable& t) {
    t.Bind("ConfirmReplacement", &GameManager::ConfirmReplacement);
    t.Bind("CancelReplacement", &GameManager::CancelReplacement);
}

}  // namespace quill
