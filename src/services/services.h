// The bundle of services handed to the game manager, and the desktop set built from configuration.
#pragma once

#include <memory>

#include "services/analytics.h"
#include "services/game_services.h"
#include "services/notifications.h"
#include "services/service_config.h"
#include "services/video_ads.h"

namespace quill::services {

struct Services {
    std::unique_ptr<GameServices> game_services;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<VideoAds> video_ads;
    std::unique_ptr<Notifications> notifications;
    ServiceConfig config;

    // Delivers every service's queued answers; the frame loop calls it once a frame.
    void Pump();
};

// The desktop set built from the configuration (desktop_services.h has the file-reading form).
Services MakeDesktopServices(ServiceConfig config = {});

}  // namespace quill::services
