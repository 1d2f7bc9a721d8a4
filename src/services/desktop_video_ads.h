// Rewarded videos on the desktop: a "sponsored break", an in-game modal with a countdown and a
// close button. Watched to the end it finishes; closed early it is skipped.
#pragma once

#include <optional>
#include <string>

#include "services/unconfigured_services.h"
#include "services/video_ads.h"

namespace quill::services {

// The break shown right now, as the modal draws it.
struct SponsoredBreak {
    std::string placement;
    float remaining = 0;  // seconds
    float duration = 0;
};

class DesktopVideoAds final : public VideoAds {
  public:
    static constexpr float kBreakSeconds = 15.0f;
    // A frame longer than this counts as this much: a stalled or hidden window does not
    // watch the break for the player.
    static constexpr float kLongestFrame = 0.25f;

    // `placement` is the one placement this service serves.
    explicit DesktopVideoAds(std::string placement);

    void SetListener(VideoAdsListener listener) override { listener_ = std::move(listener); }
    // Ready is reported from the next Pump (the game id only has to be there).
    void Initialize(const std::string& game_id, bool test_mode) override;
    bool IsReady(const std::string& placement) const override;
    // Opens the break; an unknown placement, a service not ready or a break already open
    // answers with an error and a failed finish instead.
    void Show(const std::string& placement) override;
    void Pump() override { answers_.Deliver(); }

    // The modal's side: the open break, the countdown and the close button.
    const std::optional<SponsoredBreak>& active_break() const { return break_; }
    void Advance(float dt);
    void Close();

  private:
    void Answer(const std::string& placement, ShowResult result);
    void Fail(const std::string& placement, const std::string& why);

    std::string placement_;
    bool ready_ = false;
    std::optional<SponsoredBreak> break_;
    VideoAdsListener listener_;
    AnswerQueue answers_;
};

}  // namespace quill::services
