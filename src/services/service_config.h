// The service identifiers, read from a configuration file so none is ever built into the code.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quill::services {

// The configuration keys the game looks identifiers up by.
inline constexpr std::array<std::string_view, 19> kAchievementKeys = {
    "achievement_first_steps",  "achievement_growth",      "achievement_big_boss",
    "achievement_trader",       "achievement_freelancer",  "achievement_researcher",
    "achievement_a_long_life",  "achievement_money_time",  "achievement_big_eater",
    "achievement_tune_your_pc", "achievement_quest_maker", "achievement_not_a_baby",
    "achievement_bonus_time",   "achievement_idea",        "achievement_events",
    "achievement_great_team",   "achievement_energizer",   "achievement_spambusinessman",
    "achievement_marketolog"};
inline constexpr std::array<std::string_view, 4> kLeaderboardKeys = {
    "leaderboard_productivity", "leaderboard_days", "leaderboard_rich", "leaderboard_smartest"};
// One attribution token per reporting operation (two operations share an analytics event
// name but never a token).
inline constexpr std::array<std::string_view, 18> kAttributionEventKeys = {
    "achieve_level",    "complete_registration", "complete_tutorial",
    "spend_credits",    "unlock_achievement",    "character_selected",
    "project_started",  "project_ended",         "work_started",
    "work_ended",       "edu_started",           "edu_ended",
    "research_started", "research_ended",        "ads_boost",
    "rocket_boost",     "days_in_game",          "quest_complete"};

// Every value is optional: a missing file, section or key, a value that is not a string, or
// an empty string all read as "not configured", and the service concerned stays off.
struct ServiceConfig {
    std::optional<std::string> application_id;  // game services
    std::optional<std::string> cloud_folder;    // where the desktop keeps the cloud slot
    std::map<std::string, std::string, std::less<>> achievement_ids;
    std::map<std::string, std::string, std::less<>> leaderboard_ids;
    std::optional<std::string> analytics_app_id;
    std::optional<std::string> attribution_app_token;
    std::optional<bool> attribution_sandbox;
    std::map<std::string, std::string, std::less<>> attribution_event_tokens;
    std::optional<std::string> video_game_id;

    std::optional<std::string> AchievementId(std::string_view key) const;
    std::optional<std::string> LeaderboardId(std::string_view key) const;
    std::optional<std::string> EventToken(std::string_view key) const;
};

// Never throws. A file that is not JSON yields an empty configuration and one log line that
// names the file and the byte position, never a value.
ServiceConfig ParseServiceConfig(std::string_view json_text, std::string_view source);
ServiceConfig LoadServiceConfig(const std::filesystem::path& file);

}  // namespace quill::services
