// Building and pumping the service bundle.
#include "services/services.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/number_text.h"
#include "platform/platform.h"
#include "services/desktop_analytics.h"
#include "services/desktop_game_services.h"
#include "services/desktop_services.h"
#include "services/desktop_video_ads.h"
#include "services/page_notifications.h"
#include "services/unconfigured_services.h"

namespace quill::services {

// Turns a service configuration into a bundle with a game-service, analytics, attribution, video
// and notification object in place, real or unconfigured. LoadDesktopServices reads one file for
// two results, the ServiceConfig and the DesktopOptions, and passes both to MakeDesktopServices,
// which chooses each implementation and logs what is off. After that the frame loop calls Pump,
// which delivers queued answers for game services, then analytics, then videos. Pump tests each
// pointer because a default-built Services holds null ones. The functions at the end turn results
// and event parameters into text.
void Services::Pump() {
    if (game_services) game_services->Pump();
    if (analytics) analytics->Pump();
    if (video_ads) video_ads->Pump();
}

namespace {

// The one placement the sponsored break serves, as a video service's dashboard would list it.
const char* const kDesktopPlacement = "rewardedVideo";

}  // namespace

Services MakeDesktopServices(ServiceConfig config) {
    // This form looks at no options file: it takes the engine's data folder and leaves analytics
    // on.
    return MakeDesktopServices(std::move(config), DesktopOptions{engine::DataFolder(), true});
}

Services MakeDesktopServices(ServiceConfig config, const DesktopOptions& options) {
    Services services;
    std::vector<std::string> off;
    if (config.cloud_folder) {
        std::filesystem::path folder(*config.cloud_folder);
        // A relative cloud folder is anchored to the data folder, not to the working directory:
        // "cloud" with data folder "/data" becomes "/data/cloud". An absolute one is used as it
        // stands.
        if (folder.is_relative()) folder = options.data_folder / folder;
        services.game_services = std::make_unique<DesktopGameServices>(folder, config);
    } else {
        services.game_services = std::make_unique<UnconfiguredGameServices>();
        off.push_back("game services (sign-in, cloud save, achievements, leaderboards)");
    }

    // Turned off is a different case from not configured: it is decided first, ignores the app ID
    // and token, and is not added to the "Not configured" list because it logs its own line.
    if (!options.analytics_enabled) {
        engine::DiagnosticLog::Info(
            "Analytics are turned off in the service configuration: no event is written");
        services.analytics = std::make_unique<DesktopAnalytics>(std::filesystem::path());
        services.attribution = std::make_unique<DesktopAttribution>(std::filesystem::path());
    } else {
        // Analytics and attribution are decided separately, so one can write its file while the
        // other is unconfigured.
        if (config.analytics_app_id) {
            services.analytics = std::make_unique<DesktopAnalytics>(options.data_folder /
                                                                    std::string(kAnalyticsFile));
        } else {
            services.analytics = std::make_unique<UnconfiguredAnalytics>();
            off.push_back("analytics");
        }
        if (config.attribution_app_token) {
            services.attribution = std::make_unique<DesktopAttribution>(
                options.data_folder / std::string(kAttributionFile));
        } else {
            services.attribution = std::make_unique<UnconfiguredAttribution>();
            off.push_back("attribution");
        }
    }

    if (config.video_game_id) {
        services.video_ads = std::make_unique<DesktopVideoAds>(kDesktopPlacement);
    } else {
        services.video_ads = std::make_unique<UnconfiguredVideoAds>();
        off.push_back("rewarded videos");
    }
#ifdef __EMSCRIPTEN__
    services.notifications = std::make_unique<PageNotifications>();
    const std::string reminders = "reminders through the page's notifications";
#else
    // The desktop has no local notifications.
    services.notifications = std::make_unique<UnconfiguredNotifications>();
    const std::string reminders = "reminders are not available on the desktop";
#endif
    // One line for all that is off, however much of it is.
    std::string line = reminders;
    // The reminder text starts in lower case because it normally follows "; ". When it is the
    // whole line its first letter, an "r" in both builds, becomes a capital.
    line[0] = 'R';
    if (!off.empty()) {
        line = "Not configured: ";
        // The separator goes before each name but the first, giving for example "Not configured:
        // analytics, attribution; reminders are not available on the desktop".
        for (std::size_t i = 0; i < off.size(); ++i) line += (i ? ", " : "") + off[i];
        line += "; " + reminders;
    }
    engine::DiagnosticLog::Info(line);
    // The move comes last because the branches above still read config.
    services.config = std::move(config);
    return services;
}

// Falls back to the default options at each step that does not fit.
// {"analytics":{"enabled":false}} turns analytics off, while {"analytics":{"enabled":0}} changes
// nothing because 0 is not a boolean.
DesktopOptions ParseDesktopOptions(std::string_view json_text,
                                   const std::filesystem::path& data_folder) {
    DesktopOptions options;
    options.data_folder = data_folder;
    const auto root = nlohmann::json::parse(json_text, nullptr, /*allow_exceptions=*/false);
    // With exceptions disabled, malformed JSON yields a discarded value, which is not an object,
    // so it leaves here too.
    if (!root.is_object()) return options;
    const auto analytics = root.find("analytics");
    if (analytics == root.end() || !analytics->is_object()) return options;
    const auto enabled = analytics->find("enabled");
    if (enabled != analytics->end() && enabled->is_boolean()) {
        options.analytics_enabled = enabled->get<bool>();
    }
    return options;
}

Services LoadDesktopServices(const std::filesystem::path& data_folder) {
    const std::filesystem::path file = data_folder / std::string(kServiceConfigFile);
    ServiceConfig config = LoadServiceConfig(file);
    // These options stand when the file is absent or cannot be read.
    DesktopOptions options{data_folder, true};
    if (engine::FileExists(file)) {
        if (const auto text = engine::ReadWholeFile(file)) {
            options = ParseDesktopOptions(*text, data_folder);
        }
    }
    return MakeDesktopServices(std::move(config), options);
}

const char* RequestStatusName(RequestStatus status) {
    switch (status) {
        case RequestStatus::Success:
            return "Success";
        case RequestStatus::NotAuthenticated:
            return "NotAuthenticated";
        case RequestStatus::NetworkError:
            return "NetworkError";
        case RequestStatus::Timeout:
            return "Timeout";
        case RequestStatus::InternalError:
            return "InternalError";
    }
    // Reached only by a value outside the enumerators. The switch has no default case, so a
    // compiler can warn when a new status lacks a name.
    return "InternalError";
}

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            return "Finished";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Failed:
            return "Failed";
    }
    return "Failed";
}

// Tries the alternatives in turn and takes double as the last one left. An alternative added to
// ParamValue needs its own branch, or std::get throws std::bad_variant_access.
std::string ParamText(const ParamValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    // Shortest text that reads back to the same double, never the locale's decimal comma.
    return ShortestText(std::get<double>(value));
}

}  // namespace quill::services
