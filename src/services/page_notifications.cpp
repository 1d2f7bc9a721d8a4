// The reminder handed to the page, whose clock counts from 1970 in UTC: the first showing goes
// as the time from now, which both clocks agree on.
#include "services/page_notifications.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

namespace quill::services {

namespace {

// web/pre.js keeps the reminder; the times are milliseconds of the page's clock.
EM_JS(void, PageScheduleReminder,
      (const char* title, const char* text, double in_ms, double every_ms), {
          if (Module.quillScheduleReminder)
              Module.quillScheduleReminder(UTF8ToString(title), UTF8ToString(text),
                                           Date.now() + in_ms, every_ms);
      });

EM_JS(void, PageCancelReminder, (), {
    if (Module.quillCancelReminder) Module.quillCancelReminder();
});

}  // namespace

int PageNotifications::ScheduleRepeating(const RepeatingReminder& reminder) {
    const std::int64_t in_seconds = std::max<std::int64_t>(
        0, reminder.fire_time.ToSeconds() - engine::Clock::Now().ToSeconds());
    PageScheduleReminder(reminder.title.c_str(), reminder.text.c_str(),
                         static_cast<double>(in_seconds) * 1000.0,
                         static_cast<double>(reminder.repeat_interval.count()) * 1000.0);
    return 1;
}

void PageNotifications::CancelAll() {
    PageCancelReminder();
}

}  // namespace quill::services

#endif
