// Save storage: the encoded save and settings files, the error log and the start-up load.
#include "core/save_storage.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/base64.h"
#include "core/culture.h"
#include "core/game_manager.h"
#include "core/offline_pay.h"
#include "text/localization_manager.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

// Writes the game and the settings as Base64 of JSON and reads them back at start-up, falling back
// to the backup that an encoded write leaves behind. SaveGame stamps the model and marks a save as
// pending; WritePendingSave then serializes and writes it, at once unless a batch is open. At
// start-up _InitializeSettings loads the settings and then the game, repairs the model, and keeps
// the file as it was if loading or repairing changed its content. Language and quality are applied
// after that, since they come from the loaded settings.
constexpr int kTeamPlaces = 14;

}  // namespace

// The suffix goes after the whole name, so "a.dat" becomes "a.dat.bak" in the same folder. The
// other two siblings are named the same way, which keeps the renames and hard links below within
// one folder.
fs::path BackupPath(const fs::path& path) {
    return path.string() + ".bak";
}
fs::path UnreadablePath(const fs::path& path) {
    return path.string() + ".unreadable";
}
fs::path BeforeRepairPath(const fs::path& path) {
    return path.string() + ".before-repair";
}

// Expects the errno of a real failure: 0 would come out as Other, so both callers test for success
// first.
SaveFailure SaveFailureOf(int error_code) {
    switch (error_code) {
        // A used-up disk quota is told to the player as a full disk.
        case ENOSPC:
        case EDQUOT:
            return SaveFailure::DiskFull;
        case EROFS:
            return SaveFailure::ReadOnly;
        case EACCES:
        case EPERM:
            return SaveFailure::NotAllowed;
        case ENOENT:
        case ENOTDIR:
            return SaveFailure::FolderGone;
        default:
            return SaveFailure::Other;
    }
}

std::string EncodeSaveText(const std::string& json) {
    return Base64Encode(json);
}

// Tries the text exactly as it stands and pays for a compacted copy only when that fails.
std::optional<std::string> DecodeSaveText(const std::string& content) {
    if (auto json = Base64Decode(content)) return json;
    // What the import takes, the load takes too: a byte-order mark an editor added, and the
    // Base64 broken into lines or with spaces around it.
    std::string_view text = content;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    // Nothing was stripped, so a second attempt would repeat the one that just failed. The
    // comparison is with the original content, so a removed byte-order mark counts as a change.
    if (compact.size() == content.size()) return std::nullopt;
    return Base64Decode(compact);
}

// Copies the good stretch before each bad byte, then the replacement. For "a", 0xFF, "b" it
// appends "a" and U+FFFD, moves `copied` to 2, and the tail after the loop adds "b"; the result is
// 1.
std::size_t ReplaceInvalidUtf8(std::string_view text, std::string& out) {
    std::size_t replaced = 0;
    std::size_t i = 0, copied = 0;
    const auto byte = [text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The bounds test comes first, so a sequence cut off by the end of the text counts as
    // malformed and nothing past the end is read.
    const auto continuation = [&](std::size_t k) {
        return k < text.size() && (byte(k) & 0xC0) == 0x80;
    };
    while (i < text.size()) {
        const unsigned char b = byte(i);
        // Stays 0 for a byte that cannot start a sequence: a stray continuation byte 0x80 to 0xBF,
        // 0xC0 and 0xC1 (only overlong forms), and 0xF5 upwards.
        std::size_t length = 0;
        if (b < 0x80) {
            length = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = continuation(i + 1) ? 2 : 0;
        } else if (b >= 0xE0 && b <= 0xEF) {
            // No overlong forms and no surrogates.
            const bool ok = continuation(i + 1) && continuation(i + 2) &&
                            !(b == 0xE0 && byte(i + 1) < 0xA0) &&
                            !(b == 0xED && byte(i + 1) >= 0xA0);
            length = ok ? 3 : 0;
        } else if (b >= 0xF0 && b <= 0xF4) {
            // The second byte rules out overlong forms after 0xF0 and code points above U+10FFFF
            // after 0xF4.
            const bool ok = continuation(i + 1) && continuation(i + 2) && continuation(i + 3) &&
                            !(b == 0xF0 && byte(i + 1) < 0x90) &&
                            !(b == 0xF4 && byte(i + 1) >= 0x90);
            length = ok ? 4 : 0;
        }
        if (length > 0) {
            i += length;
            continue;
        }
        // Cleared at the first bad byte only, which is why well-formed text leaves `out` alone and
        // the caller must look at the count before using it.
        if (replaced == 0) out.clear();
        out.append(text.substr(copied, i - copied));
        out += "\xEF\xBF\xBD";  // U+FFFD
        ++replaced;
        // Moves on by one byte, not by the length the lead byte promised, so the rest is judged
        // afresh: 0xE2 0x82 at the end of the text gives two replacements.
        copied = ++i;
    }
    if (replaced > 0) out.append(text.substr(copied));
    return replaced;
}

bool GameManager::SaveConfigs(const fs::path& path, const std::string& data, bool encode) {
    return _WriteConfigs(path, data, encode).ok;
}

// `encode` chooses two things together: the Base64 form and the backup of the replaced file. The
// result is handed back whole because WritePendingSave needs its error code.
engine::FileResult GameManager::_WriteConfigs(const fs::path& path, const std::string& data,
                                              bool encode) {
    // A data folder removed under the game is made and locked again, never written unlocked.
    auto result = engine::EnsureDataFolderLocked();
    if (result.ok) {
        // An encoded file keeps the one it replaces as "<file>.bak".
        if (encode) Base64EncodeInto(data, save_file_text_);
        result = engine::WriteWholeFileAtomic(path, encode ? save_file_text_ : data,
                                              encode ? BackupPath(path) : fs::path());
    }
    if (!result.ok) {
        // Warning, not error: a failed write must not feed back into the error log.
        engine::DiagnosticLog::Warning("Не удалось сохранить файл конфигураций в: " +
                                       path.string() + " (" + result.error + ")");
        return result;
    }
    engine::DiagnosticLog::Info("Файл конфигураций успешно сохранен в: " + path.string());
    return result;
}

// A missing file returns nothing and leaves `error` alone; a file that cannot be read or decoded
// sets it. _LoadRecordFile tells the two cases apart by that.
std::optional<std::string> GameManager::LoadConfigs(const fs::path& path, bool encoded,
                                                    std::string* error) {
    if (!engine::FileExists(path)) {
        engine::DiagnosticLog::Info("Файл конфигураций \"" + path.string() +
                                    "\" не найден. Будут использованы настройки из инспектора "
                                    "или по-умолчанию.");
        return std::nullopt;
    }
    std::string read_error;
    auto content = engine::ReadWholeFile(path, &read_error);
    if (!content) {
        if (error) *error = "cannot be read: " + read_error;
        return std::nullopt;
    }
    if (encoded) {
        auto json = DecodeSaveText(*content);
        if (!json && error) *error = "is not Base64";
        return json;
    }
    engine::DiagnosticLog::Info("Файл конфигураций \"" + path.string() +
                                "\" был успешно загружен с устройства.");
    return content;
}

// Stamps the model and asks for a write. With a batch open the request only stays pending, so
// several calls can end in one write of the model as it stands by then.
void GameManager::SaveGame() {
    const engine::DateTime now = engine::Clock::Now();
    const std::int64_t now_utc = engine::Clock::NowUtcSeconds();
    GameState& state = game_data.game_state;
    // The clock behind the last save by more than a correction: the time away that follows
    // may be time already paid for (ClaimAwayPay).
    if (const auto saved = SavedUtcSeconds(game_data);
        saved && *saved - now_utc > kClockCorrectionSeconds)
        state.clock_set_back = true;
    // Many saves a second stamp the same second: no need to format it again.
    if (now.ToSeconds() != stamp_seconds_ || stamp_text_.empty()) {
        // The text and the second it belongs to change together; the test above relies on the
        // pair.
        stamp_text_ = FormatDateTime(now);
        stamp_seconds_ = now.ToSeconds();
    }
    state.latest_date = stamp_text_;
    // Has to follow the clock check above, which compares the present time with the stamp of the
    // previous save.
    state.latest_date_utc = static_cast<double>(now_utc);
    save_pending_ = true;
    if (save_batches_ == 0) WritePendingSave();
}

// Does nothing unless SaveGame asked for a write, so it can be called at any time, as ExportSave
// does before it exports.
void GameManager::WritePendingSave() {
    if (!save_pending_) return;
    // Cleared before the write: a failed one is remembered in save_failure_ and is tried again
    // only after the next SaveGame.
    save_pending_ = false;
    save_json_.clear();
    AppendJsonText(save_json_, game_data);
    const auto result = _WriteConfigs(_game_data_path, save_json_, true);
    save_failure_ = result.ok ? SaveFailure::None : SaveFailureOf(result.code);
    // Runs whether or not the write to disk succeeded.
    SaveToCloud();
}

// A failed write of the game is reported first; only without one does the data folder's own error
// count, where 0 means none.
SaveFailure GameManager::LastSaveFailure() const {
    if (save_failure_ != SaveFailure::None) return save_failure_;
    const int store_error = engine::DataFolderStoreError();
    return store_error == 0 ? SaveFailure::None : SaveFailureOf(store_error);
}

// Written at once, outside the batches, and a failure here does not show in LastSaveFailure.
void GameManager::SaveSettings() {
    SaveConfigs(_game_settings_path, ToJsonText(game_settings), true);
}

// Writes the report as plain text over the previous one, so the file holds the latest error and
// has no backup.
void GameManager::HandleLog(const std::string& message, const std::string& stack,
                            engine::LogKind kind) {
    const char* kind_name = nullptr;
    switch (kind) {
        case engine::LogKind::Exception:
            kind_name = "Script Exception";
            break;
        case engine::LogKind::Assert:
            kind_name = "Script Assert";
            break;
        case engine::LogKind::Error:
            kind_name = "Script Error";
            break;
        case engine::LogKind::Warning:
        // Leaving here also stops a loop: a failed write of the report is itself logged as a
        // warning.
        case engine::LogKind::Log:
            return;
    }
    std::string report = "Game Error Type: ";
    report += kind_name;
    report += "\n\n";
    report += "================================== \n\n";
    report += message;
    report += ". \n\n Stack Trace: ";
    report += stack;
    SaveConfigs(_game_log_path, report, false);
    engine::DiagnosticLog::Info("Возникло исключение при работе скрипта. Лог ошибки записан в: " +
                                _game_log_path.string());
}

// Only the latest unreadable file is kept under this name, since an earlier one is removed first.
// remove_all also clears a folder that has the name.
void GameManager::_QuarantineUnreadable(const fs::path& path, const std::string& reason) {
    std::error_code ec;
    const fs::path aside = UnreadablePath(path);
    fs::remove_all(aside, ec);
    fs::rename(path, aside, ec);
    engine::DiagnosticLog::Warning("Файл конфигураций \"" + path.string() + "\" не читается (" +
                                   reason + "), отложен как " + aside.filename().string());
}

namespace {

// One line per field that kept its default, naming it.
template <class T>
std::optional<T> ReadRecord(const fs::path& path, const std::string& json, std::string& error,
                            bool& fell_back) {
    // Collects the fields that kept their defaults. Any entry, or any replaced byte, sets
    // `fell_back`, which later makes the start-up load keep the original file.
    Fallbacks fallbacks;
    // A byte that is not UTF-8 (a name typed on another system) costs that letter, not the game.
    std::string repaired;
    const std::size_t replaced = ReplaceInvalidUtf8(json, repaired);
    try {
        // `repaired` holds text only when something was replaced, hence the choice.
        T record = FromJsonText<T>(replaced > 0 ? repaired : json, &fallbacks);
        for (const auto& f : fallbacks)
            engine::DiagnosticLog::Warning("\"" + path.string() + "\": " + f +
                                           "; its default is used");
        if (replaced > 0)
            engine::DiagnosticLog::Warning("\"" + path.string() +
                                           "\": " + std::to_string(replaced) +
                                           " byte(s) that are not UTF-8 are replaced by U+FFFD");
        fell_back = !fallbacks.empty() || replaced > 0;
        return record;
    } catch (const RecordFormatError& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace

// `out` is assigned only on success, so a refused save leaves the caller's model as it was.
bool ReadSavedGame(const std::string& json, const std::string& source, GameModel& out,
                   std::string& error, bool& fell_back) {
    auto record = ReadRecord<GameModel>(source, json, error, fell_back);
    if (!record) return false;
    out = std::move(*record);
    return true;
}

// Returns the file the record really came from, the main one or its backup, so that
// _KeepBeforeRepair can preserve the right one. With no result, `out` is untouched.
template <class T>
std::optional<fs::path> GameManager::_LoadRecordFile(const fs::path& path, T& out,
                                                     bool& fell_back) {
    std::string error;
    if (auto json = LoadConfigs(path, true, &error)) {
        if (auto record = ReadRecord<T>(path, *json, error, fell_back)) {
            out = std::move(*record);
            return path;
        }
    }
    // A missing file with a backup beside it is a recovery that ended before its first save.
    const fs::path bak = BackupPath(path);
    // An empty `error` here means the main file is missing. Without a backup too, this is a first
    // start and there is nothing to set aside.
    if (error.empty() && !engine::FileExists(bak)) return std::nullopt;
    // Must come before the backup is written back, because that write goes to this same path and
    // would replace the unreadable file.
    if (!error.empty()) _QuarantineUnreadable(path, error);
    if (!engine::FileExists(bak)) return std::nullopt;
    std::string bak_error;
    if (auto bak_json = LoadConfigs(bak, true, &bak_error)) {
        if (auto record = ReadRecord<T>(bak, *bak_json, bak_error, fell_back)) {
            out = std::move(*record);
            engine::DiagnosticLog::Warning("Загружена резервная копия: " + bak.string());
            // Written back at once: a start that ends before its first save must find it again,
            // and the next saves must not turn the only good copy into their backup.
            const auto written = engine::WriteWholeFileAtomic(path, EncodeSaveText(*bak_json));
            if (!written.ok)
                engine::DiagnosticLog::Warning("Не удалось сохранить файл конфигураций в: " +
                                               path.string() + " (" + written.error + ")");
            // Returned even if writing back failed, as the record in memory is complete.
            return bak;
        }
    }
    // Set aside too: the new game's second save would make its own backup over it.
    _QuarantineUnreadable(bak, bak_error);
    return std::nullopt;
}

// `path` gives the kept copy its name, while `read` is the file that was loaded and may be the
// backup.
void GameManager::_KeepBeforeRepair(const fs::path& path, const fs::path& read) {
    const fs::path kept = BeforeRepairPath(path);
    std::error_code ec;
    // link() fails when the target name exists, so the copy from an earlier repair has to go
    // first.
    fs::remove(kept, ec);
    // A hard link costs no copy; the next save renames a new file over `path`, not into it.
    if (::link(read.c_str(), kept.c_str()) != 0) fs::copy_file(read, kept, ec);
    if (engine::FileExists(kept)) {
        engine::DiagnosticLog::Warning("\"" + path.string() +
                                       "\" was changed by the start-up load; the file as it was is "
                                       "kept as " +
                                       kept.filename().string());
    } else {
        engine::DiagnosticLog::Warning("\"" + path.string() +
                                       "\" was changed by the start-up load and could not be kept "
                                       "as " +
                                       kept.filename().string());
    }
}

void GameManager::_InitializeSettings() {
    SettingsModel settings;
    bool settings_fell_back = false;
    if (auto read = _LoadRecordFile(_game_settings_path, settings, settings_fell_back)) {
        game_settings = settings;
        if (settings_fell_back) _KeepBeforeRepair(_game_settings_path, *read);
    }
    GameModel model;
    bool model_fell_back = false;
    const auto read = _LoadRecordFile(_game_data_path, model, model_fell_back);
    if (read) game_data = std::move(model);
    // The model as text before the repair. Comparing it with the text afterwards reveals any
    // change without the repair steps having to report one.
    const std::string as_read = read ? ToJsonText(game_data) : std::string();
    _RepairLoadedModel();
    // Must happen before the first save, which replaces the file. When the load already fell back,
    // the second serialization is skipped.
    if (read && (model_fell_back || ToJsonText(game_data) != as_read))
        _KeepBeforeRepair(_game_data_path, *read);
    _InitializeLocalization();
    _InitializeQuality();
    _TidyBackups();
}

// Also run by ConfirmReplacement on an imported or restored game, so it cannot assume that the
// model came from the save file.
void GameManager::_RepairLoadedModel() {
    auto& members = game_data.team.members;
    // A shorter list is replaced whole, not padded: one with 10 entries loses them and becomes 14
    // empty places. A longer list stays as it is.
    if (members.size() < kTeamPlaces) {
        members.assign(kTeamPlaces, TeamMemeber{});
        for (auto& m : members) m.has_employer = false;
    }
    _RepairCompanies();
    _RepairIndices();
    game_data.game_state.has_kitty = true;
    game_data.game_state.has_posters = true;
    OnRoomObjectsChanged.raise();
}

void GameManager::_InitializeLocalization() {
    // -1 means no language has been chosen yet. The system language then picks 1 for Russian and 0
    // for any other, and the choice stays in memory until the settings are saved.
    if (game_settings.current_language_id == -1) {
        game_settings.current_language_id =
            engine::Device::Language() == engine::SystemLanguage::Russian ? 1 : 0;
    }
    if (locale) locale->SetLocalizationID(game_settings.current_language_id);
}

// The setting counts down where the device level counts up: mode 0 gives level 2, mode 2 gives
// level 0. The unset -1 acts as mode 0 without being changed, and an unknown mode leaves the
// device's level alone.
void GameManager::_InitializeQuality() {
    switch (game_settings.quality_mode) {
        case -1:
        case 0:
            engine::Device::SetQualityLevel(2);
            break;
        case 1:
            engine::Device::SetQualityLevel(1);
            break;
        case 2:
            engine::Device::SetQualityLevel(0);
            break;
        default:
            break;
    }
}

void GameManager::_BindStorageOperations(OperationTable& t) {
    t.Bind("SaveGame", &GameManager::SaveGame);
    t.Bind("SaveSettings", &GameManager::SaveSettings);
}

}  // namespace quill
