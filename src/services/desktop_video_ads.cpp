// The sponsored break's countdown and the notices it sends.
#include "services/desktop_video_ads.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quill::services {

// Runs one sponsored break at a time as a countdown and turns its outcome into notices put on a
// shared answer queue, which reach the listener through Pump. The answer to Initialize has to be
// delivered before Show can open a break. An open break then ends through Advance or Close, and
// both report by way of Answer.
DesktopVideoAds::DesktopVideoAds(std::string placement) : placement_(std::move(placement)) {}

void DesktopVideoAds::Initialize(const std::string& game_id, bool) {
    if (game_id.empty()) {
        answers_.Push([this] {
            if (listener_.on_error) listener_.on_error("no game id: sponsored breaks stay off");
        });
        return;
    }
    // The flag is set inside the queued answer, so Show still fails with "not ready" until that
    // answer is delivered.
    answers_.Push([this] {
        ready_ = true;
        if (listener_.on_ready) listener_.on_ready(placement_);
    });
}

bool DesktopVideoAds::IsReady(const std::string& placement) const {
    return ready_ && placement == placement_;
}

void DesktopVideoAds::Show(const std::string& placement) {
    if (placement != placement_) return Fail(placement, "unknown placement " + placement);
    if (!ready_) return Fail(placement, "not ready");
    if (break_) return Fail(placement, "a sponsored break is already open");
    break_ = SponsoredBreak{placement, kBreakSeconds, kBreakSeconds};
    answers_.Push([this, placement] {
        if (listener_.on_start) listener_.on_start(placement);
    });
}

void DesktopVideoAds::Advance(float dt) {
    if (!break_ || !std::isfinite(dt) || dt <= 0) return;
    // A 3 second frame takes off only 0.25, so the 15 second break needs at least 60 calls.
    break_->remaining -= std::min(dt, kLongestFrame);
    if (break_->remaining > 0) return;
    // Copied first, because the reset destroys the string it comes from.
    const std::string placement = break_->placement;
    break_.reset();
    Answer(placement, ShowResult::Finished);
}

void DesktopVideoAds::Close() {
    if (!break_) return;
    const std::string placement = break_->placement;
    break_.reset();
    Answer(placement, ShowResult::Skipped);
}

void DesktopVideoAds::Answer(const std::string& placement, ShowResult result) {
    answers_.Push([this, placement, result] {
        if (listener_.on_finish) listener_.on_finish(placement, result);
    });
}

void DesktopVideoAds::Fail(const std::string& placement, const std::string& why) {
    answers_.Push([this, why] {
        if (listener_.on_error) listener_.on_error(why);
    });
    Answer(placement, ShowResult::Failed);
}

}  // namespace quill::services
