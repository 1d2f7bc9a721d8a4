// The offline payment's bands.
#include "core/offline_pay.h"

#include "core/culture.h"
#include "core/game_manager.h"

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

std::optional<std::int64_t> GameManager::SavedUtcSeconds(const GameModel& model) {
    const GameState& state = model.game_state;
    if (state.latest_date_utc > 0) return static_cast<std::int64_t>(state.latest_date_utc);
    // A save from before the UTC stamp: its local date, taken in the zone of now.
    const auto local = ParseDateTime(state.latest_date);
    if (!local) return std::nullopt;
    const std::int64_t zone = engine::Clock::Now().ToSeconds() - engine::Clock::NowUtcSeconds();
    return local->ToSeconds() - zone;
}

std::optional<std::int64_t> GameManager::SecondsAway() const {
    const auto saved = SavedUtcSeconds(game_data);
    if (!saved) return std::nullopt;
    return engine::Clock::NowUtcSeconds() - *saved;
}

bool GameManager::ClaimAwayPay() {
    GameState& state = game_data.game_state;
    const bool played_a_day =
        state.play_seconds - state.away_paid_at_play >= kPlayBetweenPaymentsAfterClockBack;
    if (state.clock_set_back && !played_a_day) {
        state.clock_set_back = false;
        engine::DiagnosticLog::Info(
            "The clock was set back since the time away was last paid: this time away is not "
            "paid, the next one is");
        SaveGame();
        return false;
    }
    state.clock_set_back = false;
    state.away_paid_at_play = state.play_seconds;
    return true;
}

}  // namespace quill
