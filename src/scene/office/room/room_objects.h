// Room objects and their action panels: the boombox, the lamp, the sofa, the fridge and the PC,
// and the small helpers many panels share: the delayed hider, the panel toggle and the link.
#pragma once

#include <string>

#include "core/event.h"
#include "engine/animator.h"
#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill {

class GameController;

// Hides its panel while the pointer is held outside it, as a tap elsewhere does.
class TapOutsideCloser final : public engine::Component {
  protected:
    void Update() override;
};

// Mirror the saved on/off state in the object's animator ("Enabled").
class BoomBoxController final : public engine::Component {
  public:
    engine::Animator* _anim = nullptr;

  protected:
    void Start() override;

  private:
    Subscription changed_;
};

class LampController final : public engine::Component {
  public:
    engine::Animator* _anim = nullptr;

  protected:
    void Start() override;

  private:
    Subscription changed_;
};

class BoomBoxUIController final : public engine::Component {
  public:
    engine::SceneObject* ActionUI = nullptr;
    engine::SceneObject* EnableBTN = nullptr;
    engine::SceneObject* DisableBTN = nullptr;
    void ShowActionPanel();
    void DoAction(bool enable);
};

class LampUIController final : public engine::Component {
  public:
    engine::SceneObject* ActionUI = nullptr;
    engine::SceneObject* EnableBTN = nullptr;
    engine::SceneObject* DisableBTN = nullptr;
    void ShowActionPanel();
    void DoAction(bool enable);
};

// Hides its own object `destroy_time` seconds after it is asked, or after each showing when
// `autodestroy`.
class ObjectDestroyer final : public engine::Component {
  public:
    bool autodestroy = false;
    float destroy_time = 1.0f;
    void DestroyObject();

  protected:
    void OnEnable() override;
};

// Shows its panel when hidden and hides it when shown, from one button.
class PanelToggler final : public engine::Component {
  public:
    engine::SceneObject* Panel = nullptr;
    void TogglePanel();
};

// Opens the designer's link when asked, never by itself.
class URLGo final : public engine::Component {
  public:
    std::string url_address;
    void GoURL();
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
    // The empty place on the desk, drawn until a first part of the PC is bought.
    engine::SceneObject* Spot = nullptr;

  protected:
    void Start() override;

  private:
    void RefreshParts();
    void RefreshDamage();
    quill::engine::Subscription details_, damage_;
};

}  // namespace quill
