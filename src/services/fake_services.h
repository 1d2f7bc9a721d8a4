// Recording fakes of every service for tests: each call is listed in order, and the test
// delivers the asynchronous answers by hand, oldest request first.
#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/services.h"

namespace quill::services {

class FakeGameServices final : public GameServices {
  public:
    // One readable line per call, e.g. "ReportProgress CgkIach1 100" (Pump is only counted).
    std::vector<std::string> calls;
    int pump_count = 0;
    bool authenticated = false;
    std::vector<std::vector<std::uint8_t>> committed;  // data of each CommitUpdate

    void Activate(const GameServicesConfig& config) override;
    void Authenticate(AuthCallback done) override;
    void SignOut() override;
    bool IsAuthenticated() const override { return authenticated; }
    void OpenSavedGame(const std::string& slot, DataSource source, ConflictStrategy strategy,
                       OpenCallback done) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback done) override;
    void CommitUpdate(const SavedGame& game, const SavedGameUpdate& update,
                      const std::vector<std::uint8_t>& data, CommitCallback done) override;
    void ReportProgress(const std::string& achievement_id, double progress,
                        ReportCallback done) override;
    void IncrementAchievement(const std::string& achievement_id, int steps,
                              ReportCallback done) override;
    void ReportScore(const std::string& leaderboard_id, std::int64_t score,
                     ReportCallback done) override;
    void ShowAchievementsUI() override { calls.emplace_back("ShowAchievementsUI"); }
    void ShowLeaderboardsUI() override { calls.emplace_back("ShowLeaderboardsUI"); }
    void Pump() override { ++pump_count; }

    // Each answers the oldest pending request of its kind; false when none is pending.
    // A successful sign-in also makes IsAuthenticated() true.
    bool CompleteAuthenticate(bool success, const std::string& status);
    bool CompleteOpen(RequestStatus status, const SavedGame& game);
    bool CompleteRead(RequestStatus status, const std::vector<std::uint8_t>& data);
    bool CompleteCommit(RequestStatus status, const SavedGame& game);
    // Reports (progress, increment, score) share one queue in request order.
    bool CompleteReport(bool success);
    std::size_t PendingAuthentications() const { return auth_.size(); }
    std::size_t PendingOpens() const { return open_.size(); }
    std::size_t PendingReads() const { return read_.size(); }
    std::size_t PendingCommits() const { return commit_.size(); }
    std::size_t PendingReports() const { return report_.size(); }

  private:
    std::deque<AuthCallback> auth_;
    std::deque<OpenCallback> open_;
    std::deque<ReadCallback> read_;
    std::deque<CommitCallback> commit_;
    std::deque<ReportCallback> report_;
};

struct LoggedEvent {
    std::string name;
    Parameters parameters;
    std::optional<double> value;
};

class FakeAnalytics final : public Analytics {
  public:
    std::vector<std::string> calls;  // "Initialize APPID", "ActivateApp", "LogEvent name"
    std::vector<LoggedEvent> events;
    bool initialized = false;

    bool IsInitialized() const override { return initialized; }
    void Initialize(const std::string& app_id, std::function<void()> done) override;
    void ActivateApp() override { calls.emplace_back("ActivateApp"); }
    void LogEvent(const std::string& name, const Parameters& parameters,
                  std::optional<double> value) override;
    void Pump() override {}

    // Finishes the oldest pending initialisation: the SDK becomes initialised, then `done` runs.
    bool CompleteInitialize();
    std::size_t PendingInitializations() const { return init_.size(); }

  private:
    std::deque<std::function<void()>> init_;
};

class FakeAttribution final : public Attribution {
  public:
    std::vector<std::string> calls;  // "Start TOKEN Production", "TrackEvent TOKEN"
    std::vector<AttributionEvent> events;

    void Start(const std::string& app_token, AttributionEnvironment environment) override;
    void TrackEvent(const AttributionEvent& event) override;
};

class FakeVideoAds final : public VideoAds {
  public:
    std::vector<std::string> calls;  // "SetListener", "Initialize GAMEID false", "Show placement"
    std::set<std::string> ready;     // placements IsReady answers true for

    void SetListener(VideoAdsListener listener) override;
    void Initialize(const std::string& game_id, bool test_mode) override;
    bool IsReady(const std::string& placement) const override { return ready.count(placement) > 0; }
    void Show(const std::string& placement) override;
    void Pump() override {}

    // Notices as the service would send them; SendReady also marks the placement ready.
    void SendReady(const std::string& placement);
    void SendStart(const std::string& placement);
    void SendFinish(const std::string& placement, ShowResult result);
    void SendError(const std::string& message);

  private:
    VideoAdsListener listener_;
};

class FakeNotifications final : public Notifications {
  public:
    std::vector<std::string>
        calls;  // "RegisterChannel id", "ScheduleRepeating channel", "CancelAll"
    std::vector<NotificationChannel> channels;
    std::vector<RepeatingReminder> scheduled;  // cleared by CancelAll

    void RegisterChannel(const NotificationChannel& channel) override;
    int ScheduleRepeating(const RepeatingReminder& reminder) override;
    void CancelAll() override;

  private:
    int next_id_ = 1;
};

// A bundle of fakes plus pointers to them that stay valid after `services` is moved into
// the game manager (for as long as the manager keeps it).
struct FakeServices {
    Services services;
    FakeGameServices* game_services = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeAttribution* attribution = nullptr;
    FakeVideoAds* video_ads = nullptr;
    FakeNotifications* notifications = nullptr;
};

FakeServices MakeFakeServices(ServiceConfig config = {});

}  // namespace quill::services
