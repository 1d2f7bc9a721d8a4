// The offline payment's bands.
#include "core/offline_pay.h"

namespace quill {

OfflineAway OfflineAway::From(std::int64_t seconds) {
    OfflineAway a;
    a.days = seconds / 86400;  // integer division truncates toward zero, as the parts must
    a.hours = (seconds / 3600) % 24;
    a.minutes = (seconds / 60) % 60;
    a.total_minutes = static_cast<double>(seconds) / 60.0;
    return a;
}

OfflinePay OfflinePay::For(const OfflineAway& away, int level) {
    if (away.days >= 1) return {OfflinePay::Rule::WelcomeBack, level * 10000.0};
    if (away.hours >= 3) return {OfflinePay::Rule::LongAway, level * 1200.0};
    // The total minutes, not the minutes within the hour: 1 h 3 min away pays like 63 minutes.
    if (away.total_minutes < 6) return {OfflinePay::Rule::Nothing, 0.0};
    return {OfflinePay::Rule::ByMinute, level * 50.0 * (away.total_minutes / 5.0)};
}

}  // namespace quill
