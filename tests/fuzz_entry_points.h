// The loaders the fuzz targets attack, as one set of entry points: the libFuzzer programs in
// fuzz/ and the corpus replay in core_tests feed their inputs through exactly these.
//
// Each entry returns what went wrong ("" when the input was handled soundly): a crash or a
// sanitizer report stops the program anyway; a broken promise (a bad file not kept aside, a
// loaded model that does not save back the same) is named in the text.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_manager.h"
#include "core/manager_access.h"
#include "core/save_storage.h"
#include "model/record_json.h"
#include "platform/platform.h"
#include "services/game_services.h"
#include "text/localization_manager.h"

namespace quill::fuzzing {

// The target names; each has a corpus folder fuzz/corpus/<name>.
inline constexpr const char* kSaveTarget = "fuzz_save_file";
inline constexpr const char* kSettingsTarget = "fuzz_settings_file";
inline constexpr const char* kCloudTarget = "fuzz_cloud_copy";
inline constexpr const char* kStringTableTarget = "fuzz_string_table";

#ifdef QUILL_FUZZ_ASSETS
inline constexpr const char* kDefaultAssets = QUILL_FUZZ_ASSETS;
#else
inline constexpr const char* kDefaultAssets = "assets";
#endif

// A data folder of the process's own, and a game started on it with the shipped data once:
// each input runs the start-up load (or the cloud load) again on it, so an input costs the
// load it attacks, not the catalogue's parse. The replay in core_tests ends the game after
// its run, so no manager or string table stays registered behind it.
class Harness final {
  public:
    static Harness& Get() {
        // Reachable for the process's life; its folder goes at exit.
        static Harness* harness = new Harness();
        return *harness;
    }

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& assets() const { return assets_; }

    void ClearFolder() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }

  private:
    Harness() {
        const char* env = std::getenv("QUILL_ASSETS");
        assets_ = env && *env ? std::filesystem::path(env) : std::filesystem::path(kDefaultAssets);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quill-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        // Nothing in the folder outlives the process: no flush is wanted.
        engine::SetFlushWrites(false);
        static std::filesystem::path* removed_at_exit = &folder_;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*removed_at_exit, ec);
        });
    }

    std::filesystem::path assets_;
    std::filesystem::path folder_;
};

// A fuzz program keeps one string-table manager for its whole run, so each input pays only
// for the load it attacks.
inline void KeepStringTables() {
    static LocalizationManager* tables = [] {
        auto* t = new LocalizationManager();
        t->LoadTables(LocalizationManager::ShippedTableFiles(Harness::Get().assets()));
        return t;
    }();
    (void)tables;
}

// The app as it starts: string tables (unless some are registered already), then the manager
// reading the files of the harness's folder.
class Game final {
  public:
    Game() {
        Harness& h = Harness::Get();
        engine::SetDataFolder(h.folder());
        engine::DiagnosticLog::SetEcho(false);
        if (!LocalizationManager::Instance()) {
            tables_ = std::make_unique<LocalizationManager>();
            tables_->LoadTables(LocalizationManager::ShippedTableFiles(h.assets()));
        }
        GameManagerSetup setup;
        setup.assets = h.assets();
        manager_ = std::make_unique<GameManager>(setup);
    }
    ~Game() {
        manager_.reset();
        tables_.reset();
        engine::DiagnosticLog::SetEcho(true);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    GameManager& manager() { return *manager_; }

  private:
    std::unique_ptr<LocalizationManager> tables_;
    std::unique_ptr<GameManager> manager_;
};

// The one game the inputs share, started on the harness's empty folder the first time it is
// asked for; End drops it (the replay's test does, so that the next test starts clean).
class SharedGame final {
  public:
    static GameManager& Get() {
        auto& game = Slot();
        if (!game) {
            Harness::Get().ClearFolder();
            game = std::make_unique<Game>();
        }
        engine::SetDataFolder(Harness::Get().folder());
        engine::SetFlushWrites(false);
        engine::DiagnosticLog::SetEcho(false);
        return game->manager();
    }
    static void End() { Slot().reset(); }

  private:
    static std::unique_ptr<Game>& Slot() {
        static std::unique_ptr<Game> game;
        return game;
    }
};

// The start-up load again, as a new start runs it: the starting values, then the files.
inline void Reload(GameManager& gm) {
    ManagerAccess::game_data(gm) = GameModel{};
    ManagerAccess::game_settings(gm) = SettingsModel{};
    ManagerAccess::_InitializeSettings(gm);
}

// A plain write: the input needs no flush to the disk.
inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A loaded model must write and read back as itself, or the next start loses something.
// The text names every value of the model, so a text already checked is the same model again:
// most inputs load to a model some earlier input had (the starting game, above all), and only
// a new one is checked. The texts checked are remembered by hash in a table made once, so an
// input allocates nothing that outlives it (the fuzzer would take that for a leak and run the
// input again to look); a text pushed out of it is checked again.
inline std::string RoundTrips(const GameModel& model, const std::string& text) {
    static std::vector<std::size_t> checked(std::size_t{1} << 20);
    const std::size_t key = std::hash<std::string>{}(text);
    std::size_t& slot = checked[key & (checked.size() - 1)];
    if (slot == key) return {};
    if (text != ToJson(model).dump()) return "the writer's text is not the JSON library's";
    try {
        if (ToJsonText(FromJsonText<GameModel>(text)) != text)
            return "the model does not save back the same";
    } catch (const RecordFormatError& e) {
        return std::string("the model's own save is unreadable: ") + e.what();
    }
    slot = key;
    return {};
}

inline std::string RoundTrips(const GameModel& model) {
    return RoundTrips(model, ToJsonText(model));
}

// How the start-up load reads a file: not at all, whole, or with fields that kept their
// defaults.
enum class Read { Unreadable, Whole, WithDefaults };

// A text read as the loader reads it: a byte that is not UTF-8 replaced, fields of the wrong
// type defaulted.
template <class T>
Read ReadsAsJson(std::string_view json) {
    std::string repaired;
    const bool replaced = ReplaceInvalidUtf8(json, repaired) > 0;
    try {
        Fallbacks fallbacks;
        (void)FromJsonText<T>(replaced ? std::string_view(repaired) : json, &fallbacks);
        return fallbacks.empty() && !replaced ? Read::Whole : Read::WithDefaults;
    } catch (const RecordFormatError&) {
        return Read::Unreadable;
    }
}

// Readable at all, as the loader reads with defaults: JSON, an object, nested no deeper than it
// allows. Only checked, not built into a record.
inline bool ReadableAsJson(std::string_view json) {
    std::string repaired;
    if (ReplaceInvalidUtf8(json, repaired) > 0) json = repaired;
    if (!NestingWithin(json, kMaxJsonDepth)) return false;
    const auto start = json.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && json[start] == '{' &&
           Json::accept(json.begin(), json.end());
}

template <class T>
Read ReadsAsA(std::string_view bytes) {
    auto json = DecodeSaveText(std::string(bytes));
    if (!json) return Read::Unreadable;
    return ReadsAsJson<T>(*json);
}

// Start-up with a bad file must keep it aside, byte for byte, and never leave it where the
// next save would overwrite it; a file read with defaults is kept as it was beside it.
inline std::string KeptAsideWhenUnreadable(const std::filesystem::path& path,
                                           std::string_view bytes, Read read) {
    if (read == Read::WithDefaults) {
        const auto kept = engine::ReadWholeFile(BeforeRepairPath(path));
        if (!kept || *kept != bytes) return "a file read with defaults was not kept as it was";
    }
    if (read != Read::Unreadable) return {};
    if (engine::FileExists(path)) return "an unreadable file was left in place";
    const auto aside = engine::ReadWholeFile(UnreadablePath(path));
    if (!aside || *aside != bytes) return "the unreadable file was not kept aside intact";
    return {};
}

// The saved game as the start-up load reads it: Base64, JSON, the record, the repairs.
inline std::string FeedSaveFile(std::string_view bytes) {
    Harness& h = Harness::Get();
    GameManager& gm = SharedGame::Get();
    h.ClearFolder();
    WriteBytes(h.folder() / "game_datas.qmf", bytes);
    Reload(gm);
    const auto loaded = ReadsAsA<GameModel>(bytes);
    if (auto e = KeptAsideWhenUnreadable(GameManager::GameDataPath(), bytes, loaded); !e.empty())
        return e;
    if (ManagerAccess::game_data(gm).team.members.size() < 14)
        return "fewer than 14 team places after the load";
    if (ManagerAccess::game_data(gm).companies.list.size() < 20)
        return "fewer than 20 companies after the load";
    return RoundTrips(ManagerAccess::game_data(gm));
}

// The settings file, the same way; the language and quality it holds are applied.
inline std::string FeedSettingsFile(std::string_view bytes) {
    Harness& h = Harness::Get();
    GameManager& gm = SharedGame::Get();
    h.ClearFolder();
    WriteBytes(h.folder() / "game_settings.qmf", bytes);
    Reload(gm);
    const auto loaded = ReadsAsA<SettingsModel>(bytes);
    if (auto e = KeptAsideWhenUnreadable(GameManager::GameSettingsPath(), bytes, loaded);
        !e.empty())
        return e;
    if (ManagerAccess::game_settings(gm).current_language_id == -1) return "no language was chosen";
    const std::string text = ToJsonText(ManagerAccess::game_settings(gm));
    if (text != ToJson(ManagerAccess::game_settings(gm)).dump())
        return "the writer's text is not the JSON library's";
    try {
        if (ToJsonText(FromJsonText<SettingsModel>(text)) != text)
            return "the settings do not save back the same";
    } catch (const RecordFormatError& e) {
        return std::string("the settings' own save is unreadable: ") + e.what();
    }
    return {};
}

// The cloud slot's bytes arriving after sign-in: either a sound model replaces the local
// one, or the local one stays exactly as it was.
inline std::string FeedCloudCopy(std::string_view bytes) {
    GameManager& gm = SharedGame::Get();
    Harness::Get().ClearFolder();
    // The local game every input meets, repaired as a loaded one is; the repair depends on
    // nothing but the catalogue, so it and its text are made once.
    static const auto [local, before] = [&gm] {
        GameModel model;
        model.player_info.name = "Local";
        model.player_info.money = 1234;
        ManagerAccess::game_data(gm) = model;
        ManagerAccess::_RepairLoadedModel(gm);
        return std::pair(ManagerAccess::game_data(gm), ToJsonText(ManagerAccess::game_data(gm)));
    }();
    ManagerAccess::game_data(gm) = local;
    gm.SavedGameLoaded(services::RequestStatus::Success,
                       std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const std::string after = ToJsonText(ManagerAccess::game_data(gm));
    const bool readable = ReadableAsJson(bytes);
    if (!readable && !bytes.empty()) {
        if (after != before) return "an unreadable cloud copy changed the local game";
        if (engine::ReadWholeFile(GameManager::CloudUnreadablePath()) != bytes)
            return "an unreadable cloud copy was not kept aside";
    }
    const bool answered = gm.PendingCloudChoice().has_value();
    if (answered) {
        if (!readable) return "an unreadable cloud copy was offered to the player";
        if (after != before) return "a copy offered to the player changed the game unasked";
        // Either answer must leave a sound game; the inputs take turns.
        if (bytes.size() % 2 == 0) {
            gm.KeepLocalGame();
            // The save it makes stamps the date; nothing else may change.
            GameModel kept = ManagerAccess::game_data(gm);
            kept.game_state.latest_date = local.game_state.latest_date;
            kept.game_state.latest_date_utc = local.game_state.latest_date_utc;
            if (ToJsonText(kept) != before) return "keeping this device's game changed it";
        } else {
            gm.UseCloudCopy();
        }
        if (gm.PendingCloudChoice()) return "the player's answer left the choice open";
    }
    if (ManagerAccess::game_data(gm).team.members.size() < 14)
        return "fewer than 14 team places after the cloud load";
    // An answer of the player's has changed the game since `after` was written.
    return answered ? RoundTrips(ManagerAccess::game_data(gm))
                    : RoundTrips(ManagerAccess::game_data(gm), after);
}

// A string table as the start-up reads it, then the lookups the game makes.
inline std::string FeedStringTable(std::string_view bytes) {
    // A manager of its own: the game's registered tables stay as they are.
    LocalizationManager table;
    const bool loaded = table.LoadTable(bytes, "fuzz.xml");
    if (loaded != (table.languages().size() == 1)) return "a table was half loaded";
    for (const Language& l : table.languages()) {
        table.SetLocalizationID(l.languageID);
        for (const auto& entry : l.textKeyValueList) {
            // The first entry of a key wins.
            const std::string got = table.GetText(entry.key);
            bool first = false;
            for (const auto& e : l.textKeyValueList) {
                if (e.key == entry.key) {
                    first = e.value == got;
                    break;
                }
            }
            if (!first) return "GetText(\"" + entry.key + "\") is not its first entry";
        }
    }
    // A key no entry carries: longer than every key of the table.
    std::string missing = "?";
    for (const Language& l : table.languages())
        for (const auto& entry : l.textKeyValueList)
            if (entry.key.size() >= missing.size()) missing.assign(entry.key.size() + 1, '?');
    if (table.GetText(missing) != LocalizationManager::kUndefined)
        return "a missing key is not Undefined";
    return {};
}

inline std::string Feed(std::string_view target, std::string_view bytes) {
    if (target == kSaveTarget) return FeedSaveFile(bytes);
    if (target == kSettingsTarget) return FeedSettingsFile(bytes);
    if (target == kCloudTarget) return FeedCloudCopy(bytes);
    if (target == kStringTableTarget) return FeedStringTable(bytes);
    return "no such target";
}

}  // namespace quill::fuzzing
