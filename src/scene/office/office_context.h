// What the office lends each of its features: the sounds, the funds panel, the running-job rule,
// the tutorial's advance and the way to the office's own windows. A feature gets this, never the
// controller.
#pragma once

#include <functional>

#include "scene/widgets/purchase_feedback.h"
#include "scene/widgets/sfx.h"

namespace quill::office {

// The office's own windows a feature may open.
enum class OfficeWindow { Contracts, Courses, PCStore, PCRepair };

struct OfficeContext {
    const SfxSources* sounds = nullptr;
    std::function<void()> show_funds;
    std::function<bool()> funds_shown;
    // True when a job runs: its skip dialog opened instead of what was asked for.
    std::function<bool()> job_running_rule;
    std::function<void()> tutorial_next;
    // Opens the window as its own button would, the running-job rule included.
    std::function<void(OfficeWindow)> open;

    void Play(Sfx sfx) const;
    void Stop(Sfx sfx) const;
    bool FundsShown() const { return funds_shown && funds_shown(); }
    void Open(OfficeWindow window) const {
        if (open) open(window);
    }
    void NextTutorial() const {
        if (tutorial_next) tutorial_next();
    }
    // The office's reaction to a purchase: its sounds, the funds panel, and `flash` on success.
    ui::PurchaseFeedback Feedback(ui::FlashNotice* flash = nullptr) const;
};

}  // namespace quill::office
