// Reading the service configuration JSON into optional values.
#include "services/service_config.h"

#include <nlohmann/json.hpp>

#include "platform/platform.h"

namespace quill::services {

namespace {

using nlohmann::json;
using IdMap = std::map<std::string, std::string, std::less<>>;

// Turns configuration JSON into optional values and identifier maps, treating whatever is absent
// or of the wrong type as not configured instead of failing. LoadServiceConfig reads the file and
// passes its text to ParseServiceConfig, which picks out sections and hands them to the Text and
// Ids helpers. A missing section travels as a null pointer that both helpers accept, so callers
// need no checks of their own. Section pointers refer into the parsed document and are valid only
// while it lives.
const json* Section(const json& parent, const char* name) {
    if (!parent.is_object()) return nullptr;
    const auto it = parent.find(name);
    return it != parent.end() && it->is_object() ? &*it : nullptr;
}

std::optional<std::string> Text(const json* section, const char* name) {
    if (section == nullptr) return std::nullopt;
    const auto it = section->find(name);
    if (it == section->end() || !it->is_string()) return std::nullopt;
    std::string value = it->get<std::string>();
    // An empty string counts as absent, so a blank entry in the file leaves its value unset.
    if (value.empty()) return std::nullopt;
    return value;
}

// Keys starting with '_' document the file and are not identifiers.
IdMap Ids(const json* section, const char* name) {
    IdMap ids;
    if (section == nullptr) return ids;
    const json* map = Section(*section, name);
    if (map == nullptr) return ids;
    for (const auto& [key, value] : map->items()) {
        // Bad entries are skipped one by one without losing the rest: {"_note": "x", "first":
        // "A1", "second": 5, "third": ""} yields only "first".
        if (key.empty() || key.front() == '_' || !value.is_string()) continue;
        std::string id = value.get<std::string>();
        if (!id.empty()) ids.emplace(key, std::move(id));
    }
    return ids;
}

std::optional<std::string> Find(const IdMap& ids, std::string_view key) {
    // The map's transparent std::less<> lets the string_view be looked up without building a
    // string.
    const auto it = ids.find(key);
    if (it == ids.end()) return std::nullopt;
    return it->second;
}

}  // namespace

std::optional<std::string> ServiceConfig::AchievementId(std::string_view key) const {
    return Find(achievement_ids, key);
}
std::optional<std::string> ServiceConfig::LeaderboardId(std::string_view key) const {
    return Find(leaderboard_ids, key);
}
std::optional<std::string> ServiceConfig::EventToken(std::string_view key) const {
    return Find(attribution_event_tokens, key);
}

ServiceConfig ParseServiceConfig(std::string_view json_text, std::string_view source) {
    ServiceConfig config;
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // catches together with valid JSON that is not an object, such as "[]".
    const json root = json::parse(json_text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        // No parser message here: it quotes the text around the fault, which may be an identifier.
        engine::DiagnosticLog::Warning(std::string("Service configuration ") + std::string(source) +
                                       " is not a JSON object; every service stays off");
        return config;
    }
    const json* game = Section(root, "game_services");
    config.application_id = Text(game, "application_id");
    config.cloud_folder = Text(game, "cloud_folder");
    config.achievement_ids = Ids(game, "achievements");
    config.leaderboard_ids = Ids(game, "leaderboards");

    config.analytics_app_id = Text(Section(root, "analytics"), "app_id");

    const json* attribution = Section(root, "attribution");
    config.attribution_app_token = Text(attribution, "app_token");
    if (attribution != nullptr) {
        // Read by hand because only a real boolean may change the default; "sandbox": "true" is a
        // string and is ignored.
        const auto it = attribution->find("sandbox");
        if (it != attribution->end() && it->is_boolean())
            config.attribution_sandbox = it->get<bool>();
    }
    config.attribution_event_tokens = Ids(attribution, "event_tokens");

    config.video_game_id = Text(Section(root, "video_ads"), "game_id");
    return config;
}

ServiceConfig LoadServiceConfig(const std::filesystem::path& file) {
    // A missing file is a normal setup and logged as information, while one that exists but cannot
    // be read gets a warning. Both return an empty configuration.
    if (!engine::FileExists(file)) {
        engine::DiagnosticLog::Info("No service configuration at " + file.string() +
                                    "; every service stays off");
        return {};
    }
    std::string error;
    const auto text = engine::ReadWholeFile(file, &error);
    if (!text) {
        engine::DiagnosticLog::Warning("Service configuration " + file.string() +
                                       " cannot be read (" + error + "); every service stays off");
        return {};
    }
    return ParseServiceConfig(*text, file.string());
}

}  // namespace quill::services
