// Game services on the desktop: the "cloud" is a folder (any synced folder serves), holding the
// saved-game slots and a small record of achievements and leaderboard scores.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/game_services.h"
#include "services/service_config.h"
#include "services/unconfigured_services.h"

namespace quill::services {

// Which of the platform's screens the game asked for; the scene layer's window shows it.
enum class ServicesScreen { None, Achievements, Leaderboards };

// One achievement as the window lists it. Text keys are those of the string tables.
struct AchievementView {
    std::string key;              // "achievement_first_steps"
    std::string name_key;         // "ACH_first_steps"
    std::string description_key;  // "ACH_DESC_first_steps"
    int steps = 0;                // incremental ones: steps reached so far
    int goal = 0;                 // 0: a one-time achievement
    bool unlocked = false;
};

struct LeaderboardView {
    std::string key;                   // "leaderboard_days"
    std::string name_key;              // "LB_DAYS"
    std::optional<std::int64_t> best;  // nothing until a score was reported
};

class DesktopGameServices final : public GameServices {
  public:
    // Only the identifiers of `config` are used; the folder is taken as given.
    DesktopGameServices(std::filesystem::path cloud_folder, const ServiceConfig& config);

    void Activate(const GameServicesConfig&) override {}
    // Succeeds when the folder is reachable; "NetworkError" when it is not.
    void Authenticate(AuthCallback done) override;
    void SignOut() override { authenticated_ = false; }
    bool IsAuthenticated() const override { return authenticated_; }

    void OpenSavedGame(const std::string& slot, DataSource source, ConflictStrategy strategy,
                       OpenCallback done) override;
    // An empty slot reads as no bytes.
    void ReadSavedGame(const SavedGame& game, ReadCallback done) override;
    void CommitUpdate(const SavedGame& game, const SavedGameUpdate& update,
                      const std::vector<std::uint8_t>& data, CommitCallback done) override;

    void ReportProgress(const std::string& achievement_id, double progress,
                        ReportCallback done) override;
    void IncrementAchievement(const std::string& achievement_id, int steps,
                              ReportCallback done) override;
    // Keeps the best score of each leaderboard.
    void ReportScore(const std::string& leaderboard_id, std::int64_t score,
                     ReportCallback done) override;
    void ShowAchievementsUI() override { requested_ = ServicesScreen::Achievements; }
    void ShowLeaderboardsUI() override { requested_ = ServicesScreen::Leaderboards; }

    void Pump() override { answers_.Deliver(); }

    // The screen asked for since the last call, which clears it.
    ServicesScreen TakeRequestedScreen();
    ServicesScreen requested_screen() const { return requested_; }

    // Every configured achievement and leaderboard, in the game's order, with what the
    // folder records for them.
    std::vector<AchievementView> ListAchievements() const;
    std::vector<LeaderboardView> ListLeaderboards() const;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path SlotPath(const std::string& slot) const;
    std::filesystem::path RecordsPath() const;

  private:
    struct AchievementRecord {
        int steps = 0;
        bool unlocked = false;
    };
    struct Records {
        std::map<std::string, AchievementRecord> achievements;  // by service identifier
        std::map<std::string, std::int64_t> scores;             // by service identifier
    };

    bool Reachable() const;
    // nullopt when the file exists but cannot be read or parsed.
    std::optional<Records> ReadRecords() const;
    bool WriteRecords(const Records& records) const;
    // Queues `change` to the records; `done` learns whether it was kept. A damaged record
    // file is moved aside first, so it is never silently overwritten.
    void UpdateRecords(std::function<void(Records&)> change, ReportCallback done);
    int GoalOf(const std::string& achievement_id) const;

    std::filesystem::path folder_;
    std::map<std::string, std::string> achievement_keys_;            // identifier -> key
    std::vector<std::pair<std::string, std::string>> achievements_;  // key, identifier
    std::vector<std::pair<std::string, std::string>> leaderboards_;  // key, identifier
    bool authenticated_ = false;
    ServicesScreen requested_ = ServicesScreen::None;
    std::map<std::uint64_t, std::string> open_slots_;  // handle -> slot name
    std::uint64_t next_handle_ = 1;
    AnswerQueue answers_;
};

}  // namespace quill::services
