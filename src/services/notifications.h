// Local notifications: a channel and a repeating reminder.
#pragma once

#include <chrono>
#include <string>

#include "platform/platform.h"

namespace quill::services {

enum class Importance { Low, Default, High };
enum class LockScreenVisibility { Secret, Private, Public };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool can_bypass_dnd = false;
    bool can_show_badge = false;
    bool enable_lights = false;
    bool enable_vibration = false;
    LockScreenVisibility lock_screen_visibility = LockScreenVisibility::Public;
};

struct RepeatingReminder {
    std::string channel_id;
    std::string title;
    std::string text;
    engine::DateTime fire_time;  // local wall time of the first showing
    std::chrono::seconds repeat_interval{0};
};

class Notifications {
  public:
    virtual ~Notifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the platform's id of the scheduled notification (0 when nothing was scheduled).
    virtual int ScheduleRepeating(const RepeatingReminder& reminder) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace quill::services
