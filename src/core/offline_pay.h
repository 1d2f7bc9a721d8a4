// What the time away pays when the office opens: the bands and their amounts by level.
#pragma once

#include <cstdint>

namespace quill {

// The parts of the time away that the offline payment is chosen by.
struct OfflineAway {
    std::int64_t days = 0;
    std::int64_t hours = 0;    // -23..23
    std::int64_t minutes = 0;  // within the hour, -59..59
    double total_minutes = 0;
    static OfflineAway From(std::int64_t seconds);
};

struct OfflinePay {
    enum class Rule { WelcomeBack, LongAway, Nothing, ByMinute };
    Rule rule = Rule::Nothing;
    double amount = 0;
    static OfflinePay For(const OfflineAway& away, int level);
};

}  // namespace quill
