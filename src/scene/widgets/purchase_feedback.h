// What a panel shows for a purchase's result: one reaction for every shop of the game.
#pragma once

#include <functional>

#include "core/purchase.h"
#include "engine/scene.h"
#include "scene/widgets/sfx.h"

namespace quill::ui {

// A notice shown for a moment after a purchase; each showing starts its time again.
class FlashNotice final : public engine::Component {
  public:
    float seconds = 2.0f;
    void Flash();

  protected:
    void Update() override;

  private:
    float left_ = 0.0f;
};

// The panels a result may open and the sounds it plays; each part is optional.
struct PurchaseFeedback {
    const SfxSources* sounds = nullptr;
    Sfx sound = Sfx::Coin;         // on success; a refusal plays the tap
    FlashNotice* flash = nullptr;  // the "purchased" notice, on success
    std::function<void()> funds;   // short of money or rockets: the funds panel
    std::function<void()> tired;   // too tired: the energizer panel
    std::function<void()> no_points;
};

// Plays and shows what `result` asks for; true when the purchase was made.
bool React(Purchase result, const PurchaseFeedback& feedback);

}  // namespace quill::ui
