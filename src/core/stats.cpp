// Lifetime statistics and the achievements and leaderboards they report to the game services.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/game_manager.h"
#include "services/services.h"

namespace quill {

namespace {

// Adds to lifetime counters and passes the progress on to leaderboards and achievements.
// SetPlayerGlobalStats finds the row of kStatRows for a statistic, updates its counter, and this
// kind then decides whether an achievement is left out, advanced by steps or unlocked once.
// Reports are dropped when the service or the identifier is missing, but the counter has been
// updated by then. Answers arrive in callbacks, which first check report_token_ so that they do
// not touch a manager that is gone. What was already reported is kept in the engine preferences
// and not in the save.
enum class Kind { Counter, Incremental, Once };

// What one statistic feeds. An empty key means the row has no such report.
struct StatRow {
    std::string_view state;
    // A pointer to member, so one piece of code can update whichever counter the row names.
    double player_stats::*counter;
    std::string_view leaderboard;
    std::string_view achievement;
    Kind kind;
    // The total number of steps, read for Incremental rows only; the others carry 0.
    int goal;
    std::string_view text;
};

// State names are matched exactly and the first match is used, so they must stay unique. A row
// with a leaderboard but no achievement sends its text with the leaderboard report instead.
constexpr StatRow kStatRows[] = {
    {"contract_complete", &player_stats::contract_complete, "", "achievement_freelancer",
     Kind::Incremental, 200, "200 contracts achievement"},
    {"education_complete", &player_stats::education_complete, "", "", Kind::Counter, 0, ""},
    {"research_complete", &player_stats::research_complete, "", "achievement_researcher",
     Kind::Incremental, 20, "20 research achievement"},
    {"project_complete", &player_stats::project_complete, "leaderboard_productivity", "",
     Kind::Counter, 0, "Project Complete Achievement"},
    {"day_ended", &player_stats::day_ended, "leaderboard_days", "achievement_a_long_life",
     Kind::Incremental, 50, "50 days achievement"},
    {"work_speedup", &player_stats::work_speedup, "", "", Kind::Counter, 0, ""},
    {"money_earn", &player_stats::money_earn, "leaderboard_rich", "achievement_money_time",
     Kind::Once, 0, "50000$ earned achievement"},
    {"eat_purchased", &player_stats::eat_purchased, "", "achievement_big_eater", Kind::Incremental,
     200, "200 pts. food achievement"},
    {"happy_purchased", &player_stats::happy_purchased, "", "", Kind::Counter, 0, ""},
    {"sleep_purchased", &player_stats::sleep_purchased, "", "", Kind::Counter, 0, ""},
    {"heal_purchased", &player_stats::heal_purchased, "", "", Kind::Counter, 0, ""},
    {"comm_purchased", &player_stats::comm_purchased, "", "", Kind::Counter, 0, ""},
    {"add_player_perk", &player_stats::add_player_perk, "", "", Kind::Counter, 0, ""},
    {"pc_upgraded", &player_stats::pc_upgraded, "", "", Kind::Counter, 0, ""},
    {"pc_tuned", &player_stats::pc_tuned, "", "achievement_tune_your_pc", Kind::Incremental, 20,
     "20x tunes of PC achievement"},
    {"pc_broken", &player_stats::pc_broken, "", "", Kind::Counter, 0, ""},
    {"pc_fixed", &player_stats::pc_fixed, "", "", Kind::Counter, 0, ""},
    {"quests_complete", &player_stats::quests_complete, "", "achievement_quest_maker",
     Kind::Incremental, 50, "50 quests achievement"},
    {"bar_item_purchased", &player_stats::bar_item_purchased, "", "", Kind::Counter, 0, ""},
    {"level_up", &player_stats::level_up, "leaderboard_smartest", "achievement_not_a_baby",
     Kind::Incremental, 20, "20 level achievement"},
    {"bonuses_used", &player_stats::bonuses_used, "", "achievement_bonus_time", Kind::Once, 0,
     "Bonus Usage achievement"},
    {"rpoints_taked", &player_stats::rpoints_taked, "", "achievement_idea", Kind::Once, 0,
     "Research points achievement"},
    {"events_completed", &player_stats::events_completed, "", "achievement_events",
     Kind::Incremental, 5, "5 events complete achievement"},
    {"team_hired", &player_stats::team_hired, "", "achievement_great_team", Kind::Once, 0,
     "New team member achievement"},
    {"energizers_used", &player_stats::energizers_used, "", "achievement_energizer", Kind::Once, 0,
     "Energizer Used achievement"},
    {"fights_complete", &player_stats::fights_complete, "", "achievement_spambusinessman",
     Kind::Once, 0, "Fight achievement"},
    {"viruses_killed", &player_stats::viruses_killed, "", "", Kind::Counter, 0, ""},
    {"wait_new_quests", &player_stats::wait_new_quests, "", "", Kind::Counter, 0, ""},
    {"ads_launched", &player_stats::ads_launched, "", "achievement_marketolog", Kind::Incremental,
     15, "15 ad campaings achievement"},
};

constexpr double kMoneyTimeThreshold = 50000;

// A report goes nowhere without the service or without the identifier it is sent to.
services::GameServices* ClientOf(services::Services* s) {
    return s ? s->game_services.get() : nullptr;
}

// The stored number means different things by kind: for a one-time achievement 1 means reported,
// for an incremental one it is the count of steps. Changing a row's kind would make old values be
// read in the other sense.
std::string GuardKey(const std::string& id) {
    return "A_" + id;
}

// Truncated toward zero and kept inside an int, whatever a caller passes.
long long WholeSteps(double value) {
    // Converting a NaN, an infinity or an out-of-range double to an integer is undefined in C++,
    // hence this test and the clamp. 3.9 gives 3 and -2.5 gives -2.
    if (!std::isfinite(value)) return 0;
    const double t = std::trunc(value);
    return static_cast<long long>(std::clamp(t,
                                             static_cast<double>(std::numeric_limits<int>::min()),
                                             static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

// An unknown name is ignored. The leaderboard receives the new total, while an incremental
// achievement receives only the `value` of this call.
void GameManager::SetPlayerGlobalStats(const std::string& state, double value) {
    const auto row = std::find_if(std::begin(kStatRows), std::end(kStatRows),
                                  [&](const StatRow& r) { return r.state == state; });
    if (row == std::end(kStatRows)) return;

    double& counter = game_data.stats.*(row->counter);
    // The level statistic starts from the level reached by the first level-up.
    if (row->state == "level_up" && counter == 0) {
        // The first level-up takes the player to level 2, so the counter goes from 0 to 2 whatever
        // `value` is; later calls add `value` as usual.
        counter += 2;
    } else {
        counter += value;
    }

    if (!row->leaderboard.empty()) {
        // The text is passed on only when the row has no achievement, as with project_complete.
        // Otherwise the achievement report logs it, and passing it here too would log the event
        // twice.
        _ReportLeaderboard(std::string(row->leaderboard), counter,
                           row->achievement.empty() ? std::string(row->text) : std::string());
    }
    const std::string achievement(row->achievement);
    const std::string text(row->text);
    switch (row->kind) {
        case Kind::Counter:
            break;
        case Kind::Incremental:
            _IncrementAchievement(achievement, row->goal, value, text);
            break;
        case Kind::Once:
            // Strictly greater: a total of exactly 50000 does not unlock it yet.
            if (row->state == "money_earn" && !(counter > kMoneyTimeThreshold)) break;
            _UnlockAchievementOnce(achievement, text);
            break;
    }
}

void GameManager::UnlockFirstRunAchievement() {
    _UnlockAchievement("achievement_first_steps", "First run achievement");
}

void GameManager::UnlockGrowthAchievement() {
    _UnlockAchievement("achievement_growth", "Business growth achievement");
}

void GameManager::UnlockBusinessmanAchievement() {
    _UnlockAchievement("achievement_big_boss", "Businessman achievement");
}

void GameManager::UnlockTraderAchievement() {
    _UnlockAchievement("achievement_trader", "Trader achievement");
}

// Keeps no guard of its own, so each call sends a report and logs the event when the answer
// arrives. Callers that need it once use _UnlockAchievementOnce.
void GameManager::_UnlockAchievement(const std::string& key, const std::string& analytics_text) {
    auto* client = ClientOf(services_);
    const auto id = services_ ? services_->config.AchievementId(key) : std::nullopt;
    if (!client || !id) return;
    // The callback may run after this manager is destroyed. It holds the token weakly, so it does
    // not keep it alive, and must test it before using `this`.
    std::weak_ptr<char> alive = report_token_;
    client->ReportProgress(*id, 100, [this, alive, analytics_text](bool) {
        if (alive.expired()) return;
        LogUnlockAchievementEvent(analytics_text);
    });
}

void GameManager::_UnlockAchievementOnce(const std::string& key,
                                         const std::string& analytics_text) {
    auto* client = ClientOf(services_);
    const auto id = services_ ? services_->config.AchievementId(key) : std::nullopt;
    if (!client || !id) return;
    const std::string guard = GuardKey(*id);
    if (engine::Preferences::GetInt(guard, 0) == 1) return;
    std::weak_ptr<char> alive = report_token_;
    // The answer's success flag is ignored: a failed report is not retried either.
    client->ReportProgress(*id, 100, [this, alive, guard, analytics_text](bool) {
        if (alive.expired()) return;
        // The guard is written when the answer arrives, not when the report is sent. A report that
        // never gets an answer is therefore sent again by a later call.
        engine::Preferences::SetInt(guard, 1);
        LogUnlockAchievementEvent(analytics_text);
    });
}

// Sends no more steps than the goal still has room for. With a goal of 20, 15 reported and 3 in
// flight, the room is 2, so a value of 5 sends 2 and the next call sends nothing until those are
// answered.
void GameManager::_IncrementAchievement(const std::string& key, int goal, double value,
                                        const std::string& analytics_text) {
    auto* client = ClientOf(services_);
    const auto id = services_ ? services_->config.AchievementId(key) : std::nullopt;
    if (!client || !id) return;
    // The guard holds the steps reported so far, so the goal is reached exactly once and
    // never overshot. Steps still in flight count as reported.
    const std::string guard = GuardKey(*id);
    const long long reported = engine::Preferences::GetInt(guard, 0);
    auto& in_flight = achievement_steps_in_flight_[guard];
    const long long room = static_cast<long long>(goal) - reported - in_flight;
    const long long steps = std::min(WholeSteps(value), room);
    // Covers a reached goal as well as a zero, negative or fractional value below 1.
    if (steps <= 0) return;
    const int n = static_cast<int>(steps);
    // Counted before the request goes out, so that an answer arriving during the call finds its
    // steps here and can take them off again.
    in_flight += n;
    std::weak_ptr<char> alive = report_token_;
    client->IncrementAchievement(*id, n, [this, alive, guard, goal, n, analytics_text](bool) {
        if (alive.expired()) return;
        auto& pending = achievement_steps_in_flight_[guard];
        // The steps move from in flight to reported within one callback, so the room left for
        // other calls stays the same. The lower bound of 0 and the cap at the goal keep both
        // figures in range.
        pending = std::max(0, pending - n);
        const int total = std::min(goal, engine::Preferences::GetInt(guard, 0) + n);
        engine::Preferences::SetInt(guard, total);
        LogUnlockAchievementEvent(analytics_text);
    });
}

void GameManager::_ReportLeaderboard(const std::string& key, double counter,
                                     const std::string& analytics_text) {
    auto* client = ClientOf(services_);
    const auto id = services_ ? services_->config.LeaderboardId(key) : std::nullopt;
    if (!client || !id) return;
    const double t = std::trunc(counter);
    // The limit of 9.2e18 lies just below the largest 64-bit integer, about 9.22e18, so the
    // conversion cannot overflow. A total that is not finite is reported as 0.
    const auto score = std::isfinite(t) ? static_cast<std::int64_t>(std::clamp(t, -9.2e18, 9.2e18))
                                        : std::int64_t{0};
    std::weak_ptr<char> alive = report_token_;
    client->ReportScore(*id, score, [this, alive, analytics_text](bool) {
        if (alive.expired() || analytics_text.empty()) return;
        LogUnlockAchievementEvent(analytics_text);
    });
}

void GameManager::_BindStatsOperations(OperationTable& t) {
    t.Bind("SetPlayerGlobalStats", &GameManager::SetPlayerGlobalStats);
    t.Bind("UnlockFirstRunAchievement", &GameManager::UnlockFirstRunAchievement);
    t.Bind("UnlockGrowthAchievement", &GameManager::UnlockGrowthAchievement);
    t.Bind("UnlockBusinessmanAchievement", &GameManager::UnlockBusinessmanAchievement);
    t.Bind("UnlockTraderAchievement", &GameManager::UnlockTraderAchievement);
}

}  // namespace quill
