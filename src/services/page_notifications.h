// The reminder in a browser: handed to the page (web/pre.js), which shows it through its
// notifications while the game is away, where the player allows them. The browser build's only.
#pragma once

#ifdef __EMSCRIPTEN__

#include "services/notifications.h"

namespace quill::services {

class PageNotifications final : public Notifications {
  public:
    // The page's notifications have no channels: each is tagged with the channel's id.
    void RegisterChannel(const NotificationChannel&) override {}
    int ScheduleRepeating(const RepeatingReminder& reminder) override;
    void CancelAll() override;
};

}  // namespace quill::services

#endif
