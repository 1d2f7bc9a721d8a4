// Building the desktop services from the configuration file in the data folder.
#pragma once

#include <filesystem>
#include <string_view>

#include "services/services.h"

namespace quill::services {

// Desktop settings beside the identifiers.
struct DesktopOptions {
    // Where the analytics and attribution lines are written; relative cloud folders are
    // taken from here too.
    std::filesystem::path data_folder;
    // "analytics": {"enabled": false} turns off both event files.
    bool analytics_enabled = true;
};

// Never throws; anything but an explicit false leaves analytics on.
DesktopOptions ParseDesktopOptions(std::string_view json_text,
                                   const std::filesystem::path& data_folder);

// Each service is the desktop one when its identifiers are configured, else its quiet
// default (one log line each, never naming an identifier).
Services MakeDesktopServices(ServiceConfig config, const DesktopOptions& options);

// What the app calls: reads "<data_folder>/services.json"; a missing file leaves every
// service off.
Services LoadDesktopServices(const std::filesystem::path& data_folder);

// The file names inside the data folder.
inline constexpr std::string_view kServiceConfigFile = "services.json";
inline constexpr std::string_view kAnalyticsFile = "analytics.jsonl";
inline constexpr std::string_view kAttributionFile = "attribution.jsonl";

}  // namespace quill::services
