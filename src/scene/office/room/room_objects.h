// Room objects and their action panels: the sofa, the fridge and the PC.
#pragma once

#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill {

class GameController;

// Hides its panel while the pointer is held outside it, as a tap elsewhere does.
class TapOutsideCloser final : public engine::Component {
  protected:
    void Update() override;
};

class SofaUIController final : public engine::Component {
  public:
    engine::SceneObject* ActionUI = nullptr;
    engine::SceneObject* EnableBTN = nullptr;   // go to sleep
    engine::SceneObject* DisableBTN = nullptr;  // wake up
    void ShowActionPanel();
    void DoAction(bool enable);
};

class FridgeUIController final : public engine::Component {
  public:
    engine::SceneObject* ActionUI = nullptr;
    engine::SceneObject* EnableBTN = nullptr;
    engine::SceneObject* FridgeUI = nullptr;
    void ShowActionPanel();
    void DoAction(bool enable);
};

class PCUIController final : public engine::Component {
  public:
    engine::SceneObject* ActionUI = nullptr;
    GameController* Controller = nullptr;
    engine::Button* UpgradePC = nullptr;
    engine::Button* ChatPC = nullptr;
    engine::Button* GamesPC = nullptr;
    engine::Button* EduPC = nullptr;
    engine::Button* FixPC = nullptr;
    void ShowActionPanel();
    void DoAction(int index);
};

// Keeps the day backdrop's animation in step with the day clock.
class DayNight final : public engine::Component {
  protected:
    void Update() override;
};

// Mirrors the installed PC parts and the broken state.
class PCController final : public engine::Component {
  public:
    engine::Image* PCBlock = nullptr;
    engine::Image* PCMonitor = nullptr;
    engine::SceneObject* Damaged = nullptr;

  protected:
    void Start() override;

  private:
    void RefreshParts();
    void RefreshDamage();
    quill::engine::Subscription details_, damage_;
};

}  // namespace quill
