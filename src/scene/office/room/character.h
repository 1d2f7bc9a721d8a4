// The player's figure at the desk: the idle, work and sleep looks, their effects and sounds.
#pragma once

#include <vector>

#include "core/event.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/scene.h"

namespace quill {

// Follows the player's activity flags whenever an event may have changed them.
class CharacterController final : public engine::Component {
  public:
    enum class Look { Idle, Work, Sleep };

    engine::SceneObject* IdlePlayer = nullptr;
    engine::SceneObject* WorkPlayer = nullptr;  // at the desk: work, play, chat and sleep
    engine::AudioSource* KeyboardSound = nullptr;
    engine::AudioSource* SnoreSounds = nullptr;
    engine::SceneObject* FaderObject = nullptr;
    engine::SceneObject* WorkFX = nullptr;
    engine::SceneObject* PlayFX = nullptr;
    engine::SceneObject* SleepFX = nullptr;
    engine::SceneObject* ChatFX = nullptr;
    engine::Animator* _anim = nullptr;

    // The look the saved flags ask for, and the one shown.
    static Look WantedLook();
    Look look() const { return look_; }
    void CheckState();

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowLook(Look look);

    Look look_ = Look::Idle;
    std::vector<Subscription> subs_;
};

}  // namespace quill
