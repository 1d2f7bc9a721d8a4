// The game-services client as the game uses it: sign-in, cloud saved games, achievements,
// leaderboards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quill::services {

// Everything asynchronous below is answered on the main thread: an implementation queues its
// results and delivers them from Pump(), which the frame loop calls once a frame. A callback is
// therefore never run from inside the request that started it. Every request is answered once.

struct GameServicesConfig {
    bool saved_games = true;
    bool debug_log = true;
};

enum class RequestStatus { Success, NotAuthenticated, NetworkError, Timeout, InternalError };
const char* RequestStatusName(RequestStatus status);

// Which copy to read when opening a slot.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
// How two diverging copies of a slot are resolved by the platform.
enum class ConflictStrategy { UseLongestPlaytime, UseLastKnownGood, UseMostRecentlySaved };

// The metadata of an opened slot; `handle` is the implementation's own reference to it.
struct SavedGame {
    std::string name;
    std::string description;
    std::uint64_t handle = 0;
};

// A metadata change sent with a commit; the game sends one that changes nothing.
struct SavedGameUpdate {
    bool change_description = false;
    std::string description;
};

class GameServices {
  public:
    // `status` is the platform's name for the outcome ("Success", "Canceled", "NetworkError"...).
    using AuthCallback = std::function<void(bool success, const std::string& status)>;
    using OpenCallback = std::function<void(RequestStatus, const SavedGame&)>;
    using ReadCallback = std::function<void(RequestStatus, const std::vector<std::uint8_t>&)>;
    using CommitCallback = std::function<void(RequestStatus, const SavedGame&)>;
    using ReportCallback = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    virtual void Activate(const GameServicesConfig& config) = 0;
    // The platform may show its sign-in prompt at most once for this request.
    virtual void Authenticate(AuthCallback done) = 0;
    virtual void SignOut() = 0;
    virtual bool IsAuthenticated() const = 0;

    virtual void OpenSavedGame(const std::string& slot, DataSource source,
                               ConflictStrategy strategy, OpenCallback done) = 0;
    virtual void ReadSavedGame(const SavedGame& game, ReadCallback done) = 0;
    virtual void CommitUpdate(const SavedGame& game, const SavedGameUpdate& update,
                              const std::vector<std::uint8_t>& data, CommitCallback done) = 0;

    // Identifiers are the service's own, looked up from the configuration by the caller.
    virtual void ReportProgress(const std::string& achievement_id, double progress,
                                ReportCallback done) = 0;
    virtual void IncrementAchievement(const std::string& achievement_id, int steps,
                                      ReportCallback done) = 0;
    virtual void ReportScore(const std::string& leaderboard_id, std::int64_t score,
                             ReportCallback done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardsUI() = 0;
    // False when the lists cannot be shown at all (nothing is configured), so the game can
    // say so instead of doing nothing.
    virtual bool CanShowLists() const { return true; }

    virtual void Pump() = 0;
};

}  // namespace quill::services
