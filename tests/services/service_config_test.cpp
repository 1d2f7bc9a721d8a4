// Service configuration: the example file documents every key, and broken input never throws.
#include "services/service_config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "test_support.h"

namespace quill::services {
namespace {

using quill::testing::AssetsFolder;
using quill::testing::LogCapture;

// Checks how service settings are read from JSON, from a file through LoadServiceConfig or from
// text through ParseServiceConfig. Both return a config whose fields are optional or maps, so a
// value that is absent, empty or of the wrong type shows as not configured and no exception
// reaches the caller. The captured log is the second thing under test: silent for a good file, one
// line for an unusable one.
TEST(ServiceConfig, ExampleFileConfiguresEveryIdentifier) {
    LogCapture log(LogCapture::Echo::Muted);
    const ServiceConfig config =
        LoadServiceConfig(AssetsFolder() / "data" / "services.example.json");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(config.application_id.has_value());
    EXPECT_TRUE(config.analytics_app_id.has_value());
    EXPECT_TRUE(config.attribution_app_token.has_value());
    // Compared with an optional holding false, because testing the optional itself only tells
    // whether a value is present.
    EXPECT_EQ(config.attribution_sandbox, std::optional<bool>(false));
    EXPECT_TRUE(config.video_game_id.has_value());
    // The cloud folder is left empty in the example: it reads as not configured.
    EXPECT_FALSE(config.cloud_folder.has_value());

    for (auto key : kAchievementKeys) EXPECT_TRUE(config.AchievementId(key)) << key;
    for (auto key : kLeaderboardKeys) EXPECT_TRUE(config.LeaderboardId(key)) << key;
    for (auto key : kAttributionEventKeys) {
        const auto token = config.EventToken(key);
        // Must stop here when the token is absent, as the next line dereferences it.
        ASSERT_TRUE(token) << key;
        EXPECT_EQ(token->size(), 6u) << key;
    }
    // The notes beside the identifiers are not identifiers, and nothing else slipped in.
    EXPECT_EQ(config.achievement_ids.size(), kAchievementKeys.size());
    EXPECT_EQ(config.leaderboard_ids.size(), kLeaderboardKeys.size());
    EXPECT_EQ(config.attribution_event_tokens.size(), kAttributionEventKeys.size());
}

// Each bad value is dropped alone: a number for a string, an array for an object, an empty string.
// Good neighbours survive, so "ID_GROWTH" is kept beside the rejected 7, and "APPTOKEN" beside the
// rejected "yes".
TEST(ServiceConfig, MissingOrWrongValuesReadAsNotConfigured) {
    const ServiceConfig config = ParseServiceConfig(R"({
        "game_services": {
            "application_id": "",
            "cloud_folder": 42,
            "achievements": {"achievement_growth": "ID_GROWTH", "achievement_trader": 7,
                             "achievement_idea": ""},
            "leaderboards": ["not", "an", "object"]
        },
        "analytics": "not an object",
        "attribution": {"app_token": "APPTOKEN", "sandbox": "yes",
                        "event_tokens": {"ads_boost": "abc123"}},
        "unknown_section": {"x": 1}
    })",
                                                    "inline");
    EXPECT_FALSE(config.application_id);
    EXPECT_FALSE(config.cloud_folder);
    EXPECT_EQ(config.AchievementId("achievement_growth"), std::optional<std::string>("ID_GROWTH"));
    EXPECT_FALSE(config.AchievementId("achievement_trader"));
    EXPECT_FALSE(config.AchievementId("achievement_idea"));
    EXPECT_FALSE(config.AchievementId("achievement_first_steps"));
    EXPECT_TRUE(config.leaderboard_ids.empty());
    EXPECT_FALSE(config.analytics_app_id);
    EXPECT_EQ(config.attribution_app_token, std::optional<std::string>("APPTOKEN"));
    // The text "yes" is not converted to a boolean; the setting stays unset, which is not the same
    // as false.
    EXPECT_FALSE(config.attribution_sandbox);
    EXPECT_EQ(config.EventToken("ads_boost"), std::optional<std::string>("abc123"));
    EXPECT_FALSE(config.EventToken("rocket_boost"));
    EXPECT_FALSE(config.video_game_id);
}

TEST(ServiceConfig, BrokenFilesGiveAnEmptyConfigAndNeverLeakAnIdentifier) {
    struct Case {
        const char* name;
        const char* text;
    };
    // The truncated case holds a complete identifier before the cut, yet nothing of it may be
    // kept. The array is valid JSON but has no object at the top.
    const Case cases[] = {
        {"truncated", R"({"game_services": {"application_id": "SECRET_APP_ID")"},
        {"not json", "SECRET_APP_ID"},
        {"array", R"(["SECRET_APP_ID"])"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        LogCapture log(LogCapture::Echo::Muted);
        const ServiceConfig config = ParseServiceConfig(c.text, "services.json");
        EXPECT_FALSE(config.application_id) << c.name;
        // Has to be fatal, since the lines below index the first entry.
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].text.find("services.json"), std::string::npos) << c.name;
        // Searches for the first part of the identifier only, so a message quoting a fragment of
        // the input is caught too.
        EXPECT_EQ(log.lines()[0].text.find("SECRET"), std::string::npos) << log.lines()[0].text;
    }
}

// A missing file is reported once and then behaves like an empty configuration.
TEST(ServiceConfig, MissingFileIsOneLineAndEmpty) {
    LogCapture log(LogCapture::Echo::Muted);
    const ServiceConfig config = LoadServiceConfig("/nonexistent/quill/services.json");
    EXPECT_FALSE(config.application_id);
    EXPECT_TRUE(config.achievement_ids.empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace quill::services
