// Rewarded videos by placement, with the listener notices the game reacts to.
#pragma once

#include <functional>
#include <string>

namespace quill::services {

enum class ShowResult { Finished, Skipped, Failed };
const char* ShowResultName(ShowResult result);

// Notices from the service, delivered on the main thread from Pump(). Any may be left empty.
struct VideoAdsListener {
    std::function<void(const std::string& placement)> on_ready;
    std::function<void(const std::string& placement)> on_start;
    std::function<void(const std::string& placement, ShowResult result)> on_finish;
    std::function<void(const std::string& message)> on_error;
};

class VideoAds {
  public:
    virtual ~VideoAds() = default;

    // Replaces the listener; an empty one silences the notices (the owner going away).
    virtual void SetListener(VideoAdsListener listener) = 0;
    virtual void Initialize(const std::string& game_id, bool test_mode) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;
    virtual void Pump() = 0;
};

}  // namespace quill::services
