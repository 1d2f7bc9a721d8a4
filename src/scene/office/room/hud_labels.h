// HUD value labels: money and rockets, level and experience, needs, perks, day and time,
// the PC; the general state's button and the HUD's own pictures.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/office/room/room_objects.h"

namespace quill {

// Money ("$" N0) or rockets (N0), refreshed on their change event.
class CurrencyUI final : public engine::Component {
  public:
    explicit CurrencyUI(bool money) : is_money(money) {}
    bool is_money;

  protected:
    void Start() override;

  private:
    void Refresh();
    engine::Text* _text = nullptr;
    Subscription sub_;
};

class LevelUI final : public engine::Component {
  protected:
    void Start() override;

  private:
    void Refresh();
    engine::Text* _text = nullptr;
    Subscription sub_;
};

// "exp / level*200 XP".
class ExpValue final : public engine::Component {
  protected:
    void Start() override;

  private:
    void Refresh();
    engine::Text* _text = nullptr;
    Subscription sub_;
};

// Fills its own image to experience / the experience the level needs.
class ExpBar final : public engine::Component {
  protected:
    void Start() override;
    void OnEnable() override { Refresh(); }

  private:
    void Refresh();
    Subscription sub_;
};

// One need, coloured low, middling or good by its value in the chosen palette (0 warm red,
// orange, green; 1 vermilion, yellow-orange, blue, apart for red-green colour blindness), in
// the shade that reads on its field: light on the HUD's dark rings, deep on a light panel. A
// low need also carries a "!", so its state reads without colour at all.
class StateValue final : public engine::Component {
  public:
    StateValue(std::string need, bool dark_field) : state(std::move(need)), on_dark(dark_field) {}
    std::string state = "happy";
    bool on_dark = false;
    static engine::Color ColourFor(int value, int palette = 0, bool on_dark = false);
    static std::string TextFor(int value);
    // Also when the player picks the other need colours.
    void Refresh();

  protected:
    void Start() override;

  private:
    engine::Text* _text = nullptr;
    Subscription sub_;
};

// One perk's value in N0.
class PerkValue final : public engine::Component {
  public:
    explicit PerkValue(std::string name) : perk(std::move(name)) {}
    std::string perk = "speed";

  protected:
    void Start() override;

  private:
    void Refresh();
    engine::Text* _text = nullptr;
    Subscription sub_;
};

// Shows the indicator of the general state (0 bad, 1 middling, 2 good) and opens or closes
// the needs panel.
class StateButton final : public engine::Component {
  public:
    std::array<engine::SceneObject*, 3> StateIndicators{};
    PanelToggler* StatePanel = nullptr;  // the needs panel's toggle
    engine::AudioSource* TapSound = nullptr;
    void toggleStatePanel();

  protected:
    void Start() override;

  private:
    void Refresh();
    Subscription sub_;
};

// The PC's power or graphics times (tune + 1).
class PCValue final : public engine::Component {
  public:
    explicit PCValue(bool power) : is_power(power) {}
    bool is_power;

  protected:
    void Start() override;

  private:
    void Refresh();
    engine::Text* _text = nullptr;
    Subscription details_, tune_;
};

// "12 Day".
class DayNightValue final : public engine::Component {
  protected:
    void Start() override;

  private:
    void Refresh();
    engine::Text* _text = nullptr;
    Subscription sub_;
};

// The time of day as a clock face reading (the 240-second day mapped onto 24 hours) and a
// sun or moon; polled, since the day's seconds change every frame.
class DayTimeValue final : public engine::Component {
  public:
    engine::Image* sun = nullptr;
    static std::string ClockText(float seconds_into_day);

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Text* _text = nullptr;
    int shown_minute_ = -1;
};

// The HUD's own pictures: the avatar, and each need's arrow, pointing down while it falls.
class HudViews final : public engine::Component {
  public:
    engine::Image* avatar = nullptr;
    std::vector<std::string> avatars;  // sprites by avatar index
    std::array<engine::Image*, 5> trends{};
    std::array<std::string, 2> trend_sprites{};  // steady, falling

    void ShowAvatar();

  protected:
    void Update() override;
};

}  // namespace quill
