// What the time away pays when the office opens: the bands and their amounts by level.
#pragma once

#include <cstdint>

namespace quill {

// A clock set back by no more than this is a correction, not a jump: it pays for nothing
// twice, as the payment by the minute starts at six.
inline constexpr std::int64_t kClockCorrectionSeconds = 5 * 60;
// After the clock was set back, the next time away is paid only once the office has been open
// this long since the last payment: cycling the clock pays once per real day of play.
inline constexpr double kPlayBetweenPaymentsAfterClockBack = 24 * 3600;

// The parts of the time away that the offline payment is chosen by.
struct OfflineAway {
    std::int64_t days = 0;
    std::int64_t hours = 0;    // -23..23
    std::int64_t minutes = 0;  // within the hour, -59..59
    double total_minutes = 0;
    static OfflineAway From(std::int64_t seconds);
};

// What a time away changed, for the welcome-back report. The payment is all the rules move
// while the game is closed, and the long-away band finishes a running job; days, salaries,
// sales and dividends only go on with the office open.
struct AwayReport {
    std::int64_t seconds = 0;
    double earned = 0;  // the balance's change: the cat's doubling is in it
    double pay = 0;     // the pay for the time away before any doubling
    bool job_finished = false;
};

struct OfflinePay {
    enum class Rule { WelcomeBack, LongAway, Nothing, ByMinute };
    Rule rule = Rule::Nothing;
    double amount = 0;
    static OfflinePay For(const OfflineAway& away, int level);
};

}  // namespace quill
