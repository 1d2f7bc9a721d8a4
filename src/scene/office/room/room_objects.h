// Room objects and their action panels: the boombox, the lamp, the sofa, the fridge and the PC,
// and the small helpers many panels share: the delayed hider, the panel toggle and the link.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/animator.h"
#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill {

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

// One action of a room object's panel: its button, when it is offered and what it does.
struct ObjectAction {
    std::string name{};  // of its button
    std::string caption_key{};
    engine::RectTransform rect{};
    std::string sprite = "button";
    int font = 36;
    std::function<bool()> shown{};    // unset: always
    std::function<bool()> enabled{};  // unset: always
    std::function<void()> run{};
};

// A room object's action panel: a tap on the object opens it beside the object with the
// actions that apply now; an action closes it and runs.
class ObjectPanel final : public engine::Component {
  public:
    engine::SceneObject* ActionUI = nullptr;
    // Runs instead of opening the panel when it says so (the empty desk opens the PC shop).
    std::function<bool()> instead;
    std::vector<ObjectAction> actions;
    std::vector<engine::Button*> buttons;  // one per action

    void ShowActionPanel();
    void DoAction(std::size_t index);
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

// A desk's worker figure: its child "Worker" and the skin is told whether he is away on holiday
// and whether a job runs, and its animator picks the look.
class TeamMemberController final : public engine::Component {
  public:
    int place_id = 0;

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
