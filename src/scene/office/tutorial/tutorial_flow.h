// The tutorial of a new game: eighteen steps over the office, from the first PC to the first meal.
#pragma once

#include <array>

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

}  // namespace quill
