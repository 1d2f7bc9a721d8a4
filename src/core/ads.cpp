// Rewarded videos that speed up the running job, and the reminder notification.
#include <chrono>

#include "core/game_manager.h"
#include "services/services.h"
#include "text/localization_manager.h"

namespace quill {

namespace {

// Names the one placement this code deals in: it is passed to Show, and the ready and finish
// callbacks compare against it, so an event for another placement neither opens the offer nor
// grants anything.
const char* const kPlacement = "rewardedVideo";
// Preference that remembers the reminder was set up: 0 or absent means not yet, any other value
// stops _ScheduleReminder at its first line.
const char* const kNotificationsPreference = "notifications";
// In seconds, since it is added to Clock::Now().ToSeconds(): 30 * 60 = 1800. The repeat interval
// below carries its own unit.
constexpr std::int64_t kFirstReminderDelay = 30 * 60;
constexpr std::chrono::hours kReminderInterval{10};

services::NotificationChannel ReminderChannel() {
    services::NotificationChannel c;
    c.id = "quillmoor2";
    c.name = "Quillmoor";
    c.description = "Quillmoor 2 Notifications Channel";
    c.importance = services::Importance::High;
    c.can_bypass_dnd = false;
    c.can_show_badge = false;
    c.enable_lights = false;
    c.enable_vibration = true;
    c.lock_screen_visibility = services::LockScreenVisibility::Public;
    return c;
}

// With no localization manager the key itself comes back, so the reminder still gets a title and a
// text.
std::string LocalizedText(const std::string& key) {
    return GameManager::Locale() ? GameManager::Locale()->GetText(key) : key;
}

}  // namespace

void GameManager::_InitializeAds() {
    if (!services_ || !services_->video_ads) return;
    services::VideoAds& ads = *services_->video_ads;

    // The callbacks hold a bare `this`, which the ads service may outlive. Each one first asks
    // whether this token has expired and does nothing if so, which keeps a late callback from
    // touching a destroyed manager. A new callback needs the same test.
    const std::weak_ptr<int> alive = ads_listener_alive_;
    services::VideoAdsListener listener;
    listener.on_ready = [this, alive](const std::string& placement) {
        if (!alive.expired()) _OnVideoReady(placement);
    };
    listener.on_start = [this, alive](const std::string& placement) {
        if (!alive.expired()) _OnVideoStart(placement);
    };
    // Only ShowResult::Finished becomes true; every other result reaches _OnVideoFinish as not
    // watched to the end.
    listener.on_finish = [this, alive](const std::string& placement, services::ShowResult result) {
        if (!alive.expired()) _OnVideoFinish(placement, result == services::ShowResult::Finished);
    };
    listener.on_error = [this, alive](const std::string& message) {
        if (!alive.expired()) _OnVideoError(message);
    };
    // The listener goes in before Initialize, so a callback raised while the service starts
    // already has somewhere to go.
    ads.SetListener(std::move(listener));
    ads.Initialize(services_->config.video_game_id.value_or(""), false);
}

void GameManager::_ScheduleReminder() {
    if (engine::Preferences::GetInt(kNotificationsPreference, 0) != 0) return;
    // A phone's reminder: Android's own, or a page's on a phone's browser.
    const engine::RuntimePlatform platform = engine::Device::Platform();
    if (platform != engine::RuntimePlatform::Android &&
        platform != engine::RuntimePlatform::Browser)
        return;
    // Without a notification service nothing could be scheduled; a later start with one will.
    if (!services_ || !services_->notifications) return;

    // Set only after the platform and service checks, so a start that returned early above leaves
    // the preference at 0 and can try again.
    engine::Preferences::SetInt(kNotificationsPreference, 1);
    const services::NotificationChannel channel = ReminderChannel();
    // The channel is registered before the reminder is scheduled, because the reminder refers to
    // it by id.
    services_->notifications->RegisterChannel(channel);

    services::RepeatingReminder reminder;
    reminder.channel_id = channel.id;
    reminder.title = LocalizedText("NOTY_TITLE");
    reminder.text = LocalizedText("NOTY_TEXT");
    reminder.fire_time =
        engine::DateTime::FromSeconds(engine::Clock::Now().ToSeconds() + kFirstReminderDelay);
    reminder.repeat_interval = kReminderInterval;
    services_->notifications->ScheduleRepeating(reminder);
}

void GameManager::_ShowRewardedVideo(const std::string& action) {
    // Show is given only the placement, so the action waits here until _OnVideoFinish reads it. It
    // is stored first, in case the service calls back from within Show.
    ads_action = action;
    if (services_ && services_->video_ads) services_->video_ads->Show(kPlacement);
}

void GameManager::_OnVideoReady(const std::string& placement) {
    if (placement == kPlacement) ads_is_ready = true;
}

void GameManager::_OnVideoStart(const std::string& placement) {
    engine::DiagnosticLog::Info("Rewarded video started: " + placement);
}

void GameManager::_OnVideoFinish(const std::string& placement, bool watched_to_end) {
    // A skipped or failed video grants nothing, and the offer stays open today.
    if (!watched_to_end || placement != kPlacement) return;
    // Marks the day's offer as used. With day_number at 12, _IsSkipVideoOffered answers false
    // until the number changes to 13.
    game_data.game_state.latest_ads_day = game_data.player_info.day_number;
    // ads_action picks the job to complete. A string outside these four completes nothing, though
    // the day is already marked.
    if (ads_action == "skip_contract") _CompleteSkipContract(false);
    if (ads_action == "skip_education") _CompleteSkipEducation(false);
    if (ads_action == "skip_research") _CompleteSkipResearch(false);
    if (ads_action == "skip_project") _CompleteSkipProject(false);
}

void GameManager::_OnVideoError(const std::string& message) {
    engine::DiagnosticLog::Info("Rewarded video error: " + message);
}

bool GameManager::_IsSkipVideoOffered() const {
    // Needs both a loaded video and a day on which no reward was granted. Starting a video and
    // leaving it early does not change latest_ads_day, so the offer remains.
    return ads_is_ready && game_data.game_state.latest_ads_day != game_data.player_info.day_number;
}

void GameManager::_BindAdsOperations(OperationTable& t) {
    t.Bind("_InitializeAds", &GameManager::_InitializeAds);
    t.Bind("_ScheduleReminder", &GameManager::_ScheduleReminder);
    t.Bind("_OnVideoReady", &GameManager::_OnVideoReady);
    t.Bind("_OnVideoStart", &GameManager::_OnVideoStart);
    t.Bind("_OnVideoFinish", &GameManager::_OnVideoFinish);
    t.Bind("_OnVideoError", &GameManager::_OnVideoError);
    t.Bind("_IsSkipVideoOffered", &GameManager::_IsSkipVideoOffered);
}

}  // namespace quill
