// Building and pumping the service bundle.
#include "services/services.h"

#include <charconv>

#include "services/unconfigured_services.h"

namespace quill::services {

void Services::Pump() {
    if (game_services) game_services->Pump();
    if (analytics) analytics->Pump();
    if (video_ads) video_ads->Pump();
}

Services MakeDesktopServices(ServiceConfig config) {
    Services services;
    services.game_services = std::make_unique<UnconfiguredGameServices>();
    services.analytics = std::make_unique<UnconfiguredAnalytics>();
    services.attribution = std::make_unique<UnconfiguredAttribution>();
    services.video_ads = std::make_unique<UnconfiguredVideoAds>();
    services.notifications = std::make_unique<UnconfiguredNotifications>();
    services.config = std::move(config);
    return services;
}

const char* RequestStatusName(RequestStatus status) {
    switch (status) {
        case RequestStatus::Success: return "Success";
        case RequestStatus::NotAuthenticated: return "NotAuthenticated";
        case RequestStatus::NetworkError: return "NetworkError";
        case RequestStatus::Timeout: return "Timeout";
        case RequestStatus::InternalError: return "InternalError";
    }
    return "InternalError";
}

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Finished: return "Finished";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Failed: return "Failed";
    }
    return "Failed";
}

std::string ParamText(const ParamValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    // Shortest text that reads back to the same double, never the locale's decimal comma.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(value));
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

}  // namespace quill::services
