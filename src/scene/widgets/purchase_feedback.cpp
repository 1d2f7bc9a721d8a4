// What a panel shows for a purchase's result.
#include "scene/widgets/purchase_feedback.h"

#include "scene/widgets/ui_kit.h"

namespace quill::ui {

void FlashNotice::Flash() {
    left_ = seconds;
    ShowAndPlay(&object());
}

void FlashNotice::Update() {
    // With the default 2 seconds and frames of 0.5, the fourth update reaches zero and hides the
    // notice.
    left_ -= DeltaTime();
    if (left_ <= 0.0f) object().SetActive(false);
}

// Only Done returns early, so a success plays `feedback.sound` without the tap. The other results
// open their panel, if one is set, then play the tap and return false.
bool React(Purchase result, const PurchaseFeedback& feedback) {
    const auto run = [](const std::function<void()>& panel) {
        if (panel) panel();
    };
    const auto play = [&feedback](Sfx sfx) {
        if (feedback.sounds) feedback.sounds->Play(sfx);
    };
    switch (result) {
        case Purchase::Done:
            play(feedback.sound);
            if (feedback.flash) feedback.flash->Flash();
            return true;
        case Purchase::NoMoney:
        case Purchase::NoRockets:
            run(feedback.funds);
            break;
        case Purchase::TooTired:
            run(feedback.tired);
            break;
        case Purchase::NoPoints:
            run(feedback.no_points);
            break;
        // A result with no panel of its own still gets the tap.
        default:
            break;
    }
    play(Sfx::Tap);
    return false;
}

}  // namespace quill::ui
