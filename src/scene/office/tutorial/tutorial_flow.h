// The tutorial of a new game: eighteen steps over the office, from the first PC to the first meal.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/audio.h"
#include "engine/scene.h"

namespace quill {

class TutorialManager final : public engine::Component {
  public:
    static constexpr int kPages = 14;
    std::array<engine::SceneObject*, kPages> TutorialPages{};
    // Clips of pages 0, 1, 2, 4, 6 and 8; a missing one is silent.
    std::array<engine::AudioSource*, kPages> PageClips{};
    engine::SceneObject* PC_UI = nullptr;

    void GoToNextTutorial();
    void GetTutorialState();

  protected:
    void Start() override;

  private:
    void ShowPage(int page, bool with_clip);
    void HidePage(int page);
    void StopClip(int page);
    static bool PcComplete();

    Subscription pc_details_;
    Subscription contract_started_;
};

// Points at what the tutorial's current step waits for (the PC spot, the contracts button,
// the work bar, the fridge, or the button that comes next in the panel they open) with a
// pulsing ring on the tutorial layer. It hides while a window is open that the target is not
// in, and when the step waits for nothing in the office.
class TutorialPointer final : public engine::Component {
  public:
    engine::SceneObject* ring = nullptr;
    // The object pointed at in this frame, or null.
    engine::SceneObject* target() const { return target_; }
    // The paths tried for a step, the first shown one wins.
    static std::vector<std::string> TargetsOf(int step);

  protected:
    void LateUpdate() override;

  private:
    engine::SceneObject* target_ = nullptr;
};

}  // namespace quill
