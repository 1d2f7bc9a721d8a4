// The tutorial of a new game: eighteen steps over the office, from the first PC to the first meal.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/audio.h"
#include "engine/scene.h"

namespace quill {

// A page either asks for its Continue or for one thing done in the office (buy the PC, take
// the job, buy food): such a page stays up through the step that waits for it, so what the
// player does on reading it always counts, and it offers no Continue to skip past it.
class TutorialManager final : public engine::Component {
  public:
    static constexpr int kPages = 14;
    std::array<engine::SceneObject*, kPages> TutorialPages{};
    // Clips of pages 0, 1, 2, 4, 6 and 8; a missing one is silent.
    std::array<engine::AudioSource*, kPages> PageClips{};
    engine::SceneObject* PC_UI = nullptr;
    // The question the first page's skip asks.
    engine::SceneObject* SkipDialog = nullptr;

    // The page a step shows, or -1 (the wait for the first job's end shows none).
    static int PageOf(int step);
    // False for the pages that ask for something done in the office instead.
    static bool AsksForContinue(int page);

    void GoToNextTutorial();
    void GetTutorialState();
    // The skip's confirmation: the tutorial ends at once with every gift it gives.
    void SkipTutorial();

    // The page shown now, or null.
    engine::SceneObject* ShownPage() const;
    // Keeps the shown page clear of what the player is asked to look at and of the window he
    // has open: at the foot of the screen, else under the HUD, else out of the way until the
    // window closes.
    void PlacePage(const engine::SceneObject* target, const engine::SceneObject* open);

  protected:
    void Start() override;

  private:
    void ShowPage(int page);
    void HidePage(int page);
    void StopClip(int page);
    static bool PcComplete();

    int shown_ = -1;
    Subscription pc_details_;
    Subscription contract_started_;
};

// Points at what the tutorial's current page names or its step waits for (a HUD figure, the PC
// spot, the contracts button, the work bar, the fridge, or the button that comes next in the
// panel they open) with a pulsing ring on the tutorial layer. It hides while a window is open
// that the target is not in, and when the page names nothing in the office.
class TutorialPointer final : public engine::Component {
  public:
    engine::SceneObject* ring = nullptr;
    // The object pointed at in this frame, or null.
    engine::SceneObject* target() const { return target_; }
    // The paths tried for a step, the first shown one wins; "A+B" frames both together.
    static std::vector<std::string> TargetsOf(int step);

  protected:
    void LateUpdate() override;

  private:
    engine::SceneObject* target_ = nullptr;
    engine::RectF frame_{};
};

}  // namespace quill
