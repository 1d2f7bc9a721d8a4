// Desktop defaults for services that have no configuration: they say so once and answer every
// request as failed, so a caller waiting on an answer always gets one.
#pragma once

#include <functional>
#include <vector>

#include "services/analytics.h"
#include "services/game_services.h"
#include "services/notifications.h"
#include "services/video_ads.h"

namespace quill::services {

// Answers queued by a request and delivered by Pump(), never from inside the request.
class AnswerQueue final {
  public:
    void Push(std::function<void()> answer) { pending_.push_back(std::move(answer)); }
    // Answers queued while delivering wait for the next call.
    void Deliver();
    bool Empty() const { return pending_.empty(); }

  private:
    std::vector<std::function<void()>> pending_;
};

class UnconfiguredGameServices final : public GameServices {
  public:
    void Activate(const GameServicesConfig&) override {}
    void Authenticate(AuthCallback done) override;
    void SignOut() override {}
    bool IsAuthenticated() const override { return false; }
    void OpenSavedGame(const std::string& slot, DataSource, ConflictStrategy,
                       OpenCallback done) override;
    void ReadSavedGame(const SavedGame& game, ReadCallback done) override;
    void CommitUpdate(const SavedGame& game, const SavedGameUpdate&,
                      const std::vector<std::uint8_t>&, CommitCallback done) override;
    void ReportProgress(const std::string&, double, ReportCallback done) override;
    void IncrementAchievement(const std::string&, int, ReportCallback done) override;
    void ReportScore(const std::string&, std::int64_t, ReportCallback done) override;
    void ShowAchievementsUI() override {}
    void ShowLeaderboardsUI() override {}
    bool CanShowLists() const override { return false; }
    void Pump() override { answers_.Deliver(); }

  private:
    void Fail(ReportCallback done);
    AnswerQueue answers_;
};

class UnconfiguredAnalytics final : public Analytics {
  public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(const std::string&, std::function<void()> done) override;
    void ActivateApp() override {}
    void LogEvent(const std::string&, const Parameters&, std::optional<double>) override {}
    void Pump() override { answers_.Deliver(); }

  private:
    bool initialized_ = false;
    AnswerQueue answers_;
};

class UnconfiguredAttribution final : public Attribution {
  public:
    void Start(const std::string&, AttributionEnvironment) override {}
    void TrackEvent(const AttributionEvent&) override {}
};

// Never ready; a video shown anyway finishes as failed, which grants nothing.
class UnconfiguredVideoAds final : public VideoAds {
  public:
    void SetListener(VideoAdsListener listener) override { listener_ = std::move(listener); }
    void Initialize(const std::string&, bool) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string& placement) override;
    void Pump() override { answers_.Deliver(); }

  private:
    VideoAdsListener listener_;
    AnswerQueue answers_;
};

class UnconfiguredNotifications final : public Notifications {
  public:
    void RegisterChannel(const NotificationChannel&) override {}
    int ScheduleRepeating(const RepeatingReminder&) override { return 0; }
    void CancelAll() override {}
};

}  // namespace quill::services
