// Save storage: the encoded save and settings files, the error log and the start-up load.
#include "core/save_storage.h"

#include <unistd.h>

#include <algorithm>

#include "core/base64.h"
#include "core/culture.h"
#include "core/game_manager.h"
#include "frontend/localization_manager.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

constexpr int kTeamPlaces = 14;

// Keeps the file about to be replaced as "<file>.bak": a hard link costs no copy.
void KeepBackup(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    const fs::path bak = BackupPath(path);
    fs::remove(bak, ec);
    if (::link(path.c_str(), bak.c_str()) != 0) fs::copy_file(path, bak, ec);
}

}  // namespace

fs::path BackupPath(const fs::path& path) { return path.string() + ".bak"; }
fs::path UnreadablePath(const fs::path& path) { return path.string() + ".unreadable"; }

std::string EncodeSaveText(const std::string& json) { return Base64Encode(json); }

std::optional<std::string> DecodeSaveText(const std::string& content) {
    return Base64Decode(content);
}

bool GameManager::SaveConfigs(const fs::path& path, const std::string& data, bool encode) {
    if (encode) {
        KeepBackup(path);
        Base64EncodeInto(data, save_file_text_);
    }
    const auto result = engine::WriteWholeFileAtomic(path, encode ? save_file_text_ : data);
    if (!result.ok) {
        // Warning, not error: a failed write must not feed back into the error log.
        engine::DiagnosticLog::Warning("Не удалось сохранить файл конфигураций в: " +
                                       path.string() + " (" + result.error + ")");
        return false;
    }
    engine::DiagnosticLog::Info("Файл конфигураций успешно сохранен в: " + path.string());
    return true;
}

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

void GameManager::SaveGame() {
    game_data.game_state.latest_date = FormatDateTime(engine::Clock::Now());
    save_pending_ = true;
    if (save_batches_ == 0) WritePendingSave();
}

void GameManager::WritePendingSave() {
    if (!save_pending_) return;
    save_pending_ = false;
    save_json_.clear();
    AppendJsonText(save_json_, game_data);
    SaveConfigs(_game_data_path, save_json_, true);
    SaveToCloud();
}

void GameManager::SaveSettings() { SaveConfigs(_game_settings_path, ToJsonText(game_settings), true); }

void GameManager::HandleLog(const std::string& message, const std::string& stack,
                            engine::LogKind kind) {
    const char* kind_name = nullptr;
    switch (kind) {
        case engine::LogKind::Exception: kind_name = "Script Exception"; break;
        case engine::LogKind::Assert: kind_name = "Script Assert"; break;
        case engine::LogKind::Error: kind_name = "Script Error"; break;
        case engine::LogKind::Warning:
        case engine::LogKind::Log: return;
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

void GameManager::_QuarantineUnreadable(const fs::path& path, const std::string& reason) {
    std::error_code ec;
    const fs::path aside = UnreadablePath(path);
    fs::remove_all(aside, ec);
    fs::rename(path, aside, ec);
    engine::DiagnosticLog::Warning("Файл конфигураций \"" + path.string() + "\" не читается (" +
                                   reason + "), отложен как " + aside.filename().string());
}

template <class T>
bool GameManager::_LoadRecordFile(const fs::path& path, T& out) {
    std::string error;
    auto json = LoadConfigs(path, true, &error);
    if (json) {
        try {
            out = FromJsonText<T>(*json);
            return true;
        } catch (const RecordFormatError& e) {
            error = e.what();
        }
    }
    if (error.empty()) return false;  // missing: the starting values stay
    _QuarantineUnreadable(path, error);

    const fs::path bak = BackupPath(path);
    if (!engine::FileExists(bak)) return false;
    std::string bak_error;
    if (auto bak_json = LoadConfigs(bak, true, &bak_error)) {
        try {
            out = FromJsonText<T>(*bak_json);
            engine::DiagnosticLog::Warning("Загружена резервная копия: " + bak.string());
            return true;
        } catch (const RecordFormatError& e) {
            bak_error = e.what();
        }
    }
    engine::DiagnosticLog::Warning("Резервная копия \"" + bak.string() + "\" не читается (" +
                                   bak_error + ")");
    return false;
}

void GameManager::_InitializeSettings() {
    SettingsModel settings;
    if (_LoadRecordFile(_game_settings_path, settings)) game_settings = settings;
    GameModel model;
    if (_LoadRecordFile(_game_data_path, model)) game_data = std::move(model);
    _RepairLoadedModel();
    _InitializeLocalization();
    _InitializeQuality();
}

void GameManager::_RepairLoadedModel() {
    auto& members = game_data.team.members;
    if (members.size() < kTeamPlaces) {
        members.assign(kTeamPlaces, TeamMemeber{});
        for (auto& m : members) m.has_employer = false;
    }
    if (!game_data.companies.generated) UpdateCompanies();
    _RepairIndices();
    game_data.game_state.has_kitty = true;
    game_data.game_state.has_posters = true;
    OnRoomObjectsChanged.raise();
}

void GameManager::_InitializeLocalization() {
    if (game_settings.current_language_id == -1) {
        game_settings.current_language_id =
            engine::Device::Language() == engine::SystemLanguage::Russian ? 1 : 0;
    }
    if (locale) locale->SetLocalizationID(game_settings.current_language_id);
}

void GameManager::_InitializeQuality() {
    switch (game_settings.quality_mode) {
        case -1:
        case 0: engine::Device::SetQualityLevel(2); break;
        case 1: engine::Device::SetQualityLevel(1); break;
        case 2: engine::Device::SetQualityLevel(0); break;
        default: break;
    }
}

void GameManager::_BindStorageOperations(OperationTable& t) {
    t.Bind("SaveGame", &GameManager::SaveGame);
    t.Bind("SaveSettings", &GameManager::SaveSettings);
}

}  // namespace quill
