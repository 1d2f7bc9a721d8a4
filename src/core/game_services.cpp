// Game services: sign-in, the cloud copy of the saved game, the achievement and leaderboard
// screens.
#include <array>
#include <string_view>

#include "core/culture.h"
#include "core/game_manager.h"
#include "core/save_storage.h"
#include "services/services.h"

namespace quill {

namespace {

const char* const kCloudSlot = "quillmoor_2";
const char* const kAuthFileName = "/google_play_auth.qmf";
const char* const kAuthResultPrefix = "Google Play Games Result: ";
const char* const kBeforeCloudSuffix = ".before-cloud";
const char* const kCloudSuffix = ".cloud";

// The failed sign-in statuses the diagnostic file names; anything else is reported as "Failed".
constexpr std::array<std::string_view, 8> kSignInStatuses = {
    "UiSignInRequired", "DeveloperError",    "NetworkError", "InternalError",
    "Canceled",         "AlreadyInProgress", "Failed",       "NotAuthenticated"};

// The match is exact and case-sensitive, so "canceled" comes back as "Failed". The view returned
// points at a literal, not into the argument, so it outlives the call.
std::string_view SignInStatusName(const std::string& status) {
    for (const auto name : kSignInStatuses) {
        if (name == status) return name;
    }
    return "Failed";
}

// Null stands both for no services object and for one without a game services client, so callers
// need a single test. The pointer is borrowed and must not be deleted.
services::GameServices* ClientOf(services::Services* s) {
    return s ? s->game_services.get() : nullptr;
}

// Later by the saved dates; a date that does not read back (another device's culture) is
// never later.
bool SavedLater(const GameProgress& a, const GameProgress& b) {
    const auto at = ParseDateTime(a.saved), bt = ParseDateTime(b.saved);
    // Strictly later, so two equal dates give false whichever way round they are passed.
    return at && bt && at->ToSeconds() > bt->ToSeconds();
}

// Not behind in days or experience, and ahead in one of them or, with both equal, saved later.
// A copy ahead in one and behind in the other is another road, not further along. A sold
// studio starts the days and the experience again, so the careers are compared first.
bool FurtherAlong(const GameProgress& a, const GameProgress& b) {
    if (a.careers != b.careers) return a.careers > b.careers;
    if (a.day < b.day || a.total_exp < b.total_exp) return false;
    return a.day > b.day || a.total_exp > b.total_exp || SavedLater(a, b);
}

}  // namespace

std::filesystem::path GameManager::GooglePlayAuthPath() {
    // The parts are joined as text, which is why the file name carries its own leading slash.
    return engine::DataFolder().string() + kAuthFileName;
}

// The suffix goes after the whole file name, so "game.dat" would give "game.dat.before-cloud" in
// the same folder.
std::filesystem::path GameManager::BeforeCloudPath() {
    return _game_data_path.string() + kBeforeCloudSuffix;
}

void GameManager::_StartServices() {
    // The client is activated before SignIn asks it to authenticate. With no client SignIn returns
    // early, and the analytics and attribution steps still run.
    if (auto* client = ClientOf(services_)) {
        services::GameServicesConfig config;
        config.saved_games = true;
        config.debug_log = true;
        client->Activate(config);
    }
    SignIn();
    _AnalyticsAppActive();
    _StartAttribution();
}

void GameManager::_PumpServices() {
    if (services_) services_->Pump();
}

void GameManager::SignIn() {
    _is_authentication_done = false;
    auto* client = ClientOf(services_);
    if (!client) return;
    const std::weak_ptr<char> alive = services_alive_;
    client->Authenticate([this, alive](bool success, const std::string& status) {
        if (!alive.expired()) _OnSignInResult(success, status);
    });
}

void GameManager::_OnSignInResult(bool success, const std::string& status) {
    if (!success) {
        google_authenticated = false;
        _is_authentication_done = false;
        const std::string result =
            std::string(kAuthResultPrefix) + std::string(SignInStatusName(status));
        // The same result as the last start's stays as it is: rewriting it would flush the disk
        // twice before the first frame of every start.
        if (engine::ReadWholeFile(GooglePlayAuthPath()) != result)
            SaveConfigs(GooglePlayAuthPath(), result, false);
        return;
    }
    _is_authentication_done = true;
    google_authenticated = true;
    if (WITH_CLOUD) LoadFromCloud();
}

void GameManager::SignOut() {
    google_authenticated = false;
    _is_authentication_done = false;
    if (auto* client = ClientOf(services_)) client->SignOut();
}

void GameManager::LoadFromCloud() {
    auto* client = ClientOf(services_);
    if (!client || !google_authenticated || !_is_authentication_done) return;
    is_saving = false;
    ++cloud_reads_pending_;
    const std::weak_ptr<char> alive = services_alive_;
    client->OpenSavedGame(
        kCloudSlot, services::DataSource::ReadCacheOrNetwork,
        services::ConflictStrategy::UseLongestPlaytime,
        [this, alive](services::RequestStatus status, const services::SavedGame& game) {
            if (!alive.expired()) SavedGameOpened(status, game, false);
        });
}

void GameManager::SaveToCloud() {
    auto* client = ClientOf(services_);
    if (!client || !google_authenticated || !_is_authentication_done) return;
    // Until the player has chosen, the cloud keeps the copy the choice is about.
    if (cloud_choice_) return;
    is_saving = true;
    if (cloud_reads_pending_ > 0) {
        cloud_write_waiting_ = true;
        return;
    }
    const std::weak_ptr<char> alive = services_alive_;
    client->OpenSavedGame(
        kCloudSlot, services::DataSource::ReadCacheOrNetwork,
        services::ConflictStrategy::UseLongestPlaytime,
        [this, alive](services::RequestStatus status, const services::SavedGame& game) {
            if (!alive.expired()) SavedGameOpened(status, game, true);
        });
}

void GameManager::SavedGameOpened(services::RequestStatus status, const services::SavedGame& game,
                                  bool for_saving) {
    auto* client = ClientOf(services_);
    if (status != services::RequestStatus::Success || !client) {
        engine::DiagnosticLog::Info("Failed to Open Saved Game");
        if (!for_saving) _CloudReadFinished();
        return;
    }
    const std::weak_ptr<char> alive = services_alive_;
    if (for_saving) {
        // An update that changes nothing: no description, picture or play time.
        client->CommitUpdate(
            game, services::SavedGameUpdate{}, ToBytes(),
            [this, alive](services::RequestStatus s, const services::SavedGame& written) {
                if (!alive.expired()) SavedGameWritten(s, written);
            });
        return;
    }
    client->ReadSavedGame(
        game, [this, alive](services::RequestStatus s, const std::vector<std::uint8_t>& data) {
            if (!alive.expired()) SavedGameLoaded(s, data);
        });
}

void GameManager::SavedGameLoaded(services::RequestStatus status,
                                  const std::vector<std::uint8_t>& data) {
    if (status == services::RequestStatus::Success) {
        // An empty slot leaves the local game in place; the next save fills it.
        const std::string text = FromBytes(data);
        if (!text.empty()) _ApplyCloudCopy(text);
    }
    // Runs on failure too, and only after the copy has been dealt with: if _ApplyCloudCopy has
    // opened a choice, SaveToCloud turns the waiting write away.
    _CloudReadFinished();
}

void GameManager::_CloudReadFinished() {
    if (cloud_reads_pending_ > 0) --cloud_reads_pending_;
    if (cloud_reads_pending_ == 0 && cloud_write_waiting_) {
        cloud_write_waiting_ = false;
        SaveToCloud();
    }
}

std::filesystem::path GameManager::CloudUnreadablePath() {
    return UnreadablePath(_game_data_path.string() + kCloudSuffix);
}

bool GameManager::_ApplyCloudCopy(const std::string& json) {
    // Read as the file is read: a field of the wrong type keeps its default, the rest loads.
    GameModel cloud;
    std::string error;
    bool fell_back = false;
    if (!ReadSavedGame(json, "the cloud copy", cloud, error, fell_back)) {
        // The next save overwrites the slot: what it held is kept here first.
        const std::filesystem::path aside = CloudUnreadablePath();
        const auto kept = engine::WriteWholeFileAtomic(aside, json);
        engine::DiagnosticLog::Warning("The cloud copy of the saved game is unreadable (" + error +
                                       "); " +
                                       (kept.ok ? "it is kept as " + aside.filename().string()
                                                : "it cannot be kept (" + kept.error + ")") +
                                       " and the local game is kept");
        return false;
    }
    if (ToJsonText(cloud) != ToJsonText(game_data) &&
        !FurtherAlong(ProgressOf(cloud), ProgressOf(game_data))) {
        // A stale copy from another device must not replace this one's game unasked.
        cloud_choice_ = CloudChoice{ProgressOf(game_data), ProgressOf(cloud)};
        cloud_offer_ = std::move(cloud);
        engine::DiagnosticLog::Info(
            "The cloud copy of the saved game is not further along than this device's game; "
            "the player is asked which to keep");
        return false;
    }
    return _ReplaceWithCloudCopy(std::move(cloud));
}

bool GameManager::_ReplaceWithCloudCopy(GameModel cloud) {
    const std::string local = ToJsonText(game_data);
    // Identical games skip the backup, so a file kept from an earlier replacement is not
    // overwritten for nothing.
    if (ToJsonText(cloud) != local) {
        // A stale copy from another device must never destroy the only record of this one.
        const std::filesystem::path kept = BeforeCloudPath();
        const auto result = engine::WriteWholeFileAtomic(kept, EncodeSaveText(local));
        if (!result.ok) {
            engine::DiagnosticLog::Warning("The local game cannot be kept as " + kept.string() +
                                           " (" + result.error +
                                           "); the cloud copy is not applied");
            // Leaves before game_data is touched, so a failed backup costs the player nothing.
            return false;
        }
        engine::DiagnosticLog::Info("The local game is kept as " + kept.string() +
                                    " before the cloud copy replaces it");
    }
    game_data = std::move(cloud);
    _RepairLoadedModel();
    engine::DiagnosticLog::Info("The cloud copy of the saved game is loaded");
    return true;
}

GameProgress GameManager::ProgressOf(const GameModel& model) {
    const auto& p = model.player_info;
    GameProgress progress;
    progress.day = p.day_number;
    progress.level = p.level;
    progress.total_exp = TotalExp(p);
    progress.money = p.money;
    progress.saved = model.game_state.latest_date;
    progress.careers = model.legacy.careers;
    return progress;
}

void GameManager::KeepLocalGame() {
    if (!cloud_choice_) return;
    // The choice is closed before SaveGame, since SaveToCloud refuses to write while one is open.
    cloud_choice_.reset();
    cloud_offer_.reset();
    engine::DiagnosticLog::Info("The player keeps this device's game; it goes to the cloud");
    SaveGame();
}

void GameManager::UseCloudCopy() {
    // With no open choice there is no offer to dereference, so a repeated call does nothing.
    if (!cloud_choice_) return;
    engine::DiagnosticLog::Info("The player takes the cloud copy of the saved game");
    // When the local game cannot be kept aside the choice stays open: the cloud copy must not
    // be overwritten by the game it was meant to replace.
    if (!_ReplaceWithCloudCopy(*cloud_offer_)) return;
    // Reached only once the cloud game is in place. _ReplaceWithCloudCopy was given a copy of the
    // offer, so after a failure the offer is still whole for another try.
    cloud_choice_.reset();
    cloud_offer_.reset();
    SaveGame();
}

void GameManager::SavedGameWritten(services::RequestStatus status,
                                   const services::SavedGame& game) {
    if (status != services::RequestStatus::Success) return;
    engine::DiagnosticLog::Info("Game " + game.description + " written");
}

// The cloud holds the plain JSON text without a terminator, not passed through EncodeSaveText as
// the file kept aside is. FromBytes is the exact reverse, and turns no bytes into the empty text
// that SavedGameLoaded takes for an empty slot.
std::vector<std::uint8_t> GameManager::ToBytes() const {
    const std::string json = ToJsonText(game_data);
    return {json.begin(), json.end()};
}

std::string GameManager::FromBytes(const std::vector<std::uint8_t>& data) {
    return {data.begin(), data.end()};
}

void GameManager::ShowLeaderboards() {
    if (auto* client = ClientOf(services_)) client->ShowLeaderboardsUI();
}

void GameManager::ShowAchievements() {
    engine::DiagnosticLog::Info("Show Achievements");
    if (auto* client = ClientOf(services_)) client->ShowAchievementsUI();
}

// False without a client, and otherwise the client's own answer; the sign-in flags kept here are
// not consulted.
bool GameManager::CanShowAchievements() const {
    const auto* client = ClientOf(services_);
    return client && client->CanShowLists();
}

// The operation names are plain strings, so renaming a method does not rename its operation.
void GameManager::_BindServicesOperations(OperationTable& t) {
    t.Bind("SignIn", &GameManager::SignIn);
    t.Bind("SignOut", &GameManager::SignOut);
    t.Bind("LoadFromCloud", &GameManager::LoadFromCloud);
    t.Bind("SaveToCloud", &GameManager::SaveToCloud);
    t.Bind("KeepLocalGame", &GameManager::KeepLocalGame);
    t.Bind("UseCloudCopy", &GameManager::UseCloudCopy);
    t.Bind("ShowLeaderboards", &GameManager::ShowLeaderboards);
    t.Bind("ShowAchievements", &GameManager::ShowAchievements);
}

}  // namespace quill
