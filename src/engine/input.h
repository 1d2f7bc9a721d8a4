// Pointer, touch and keyboard state of the current frame, fed by a backend or by tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace quill::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger_id = 0;
    Vec2 position{};  // canvas pixels
    Vec2 delta{};
    TouchPhase phase = TouchPhase::Began;
};

// A key by its SDL keycode, so every key SDL knows can be pressed, by a player or by name in
// a script; the ones the game reacts to are named here.
enum class Key : std::int32_t {
    Unknown = 0,
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = 32,
    Delete = 127,
    F11 = (1 << 30) | 68,
    Home = (1 << 30) | 74,
    End = (1 << 30) | 77,
    Right = (1 << 30) | 79,
    Left = (1 << 30) | 80,
    Down = (1 << 30) | 81,
    Up = (1 << 30) | 82,
    Back = (1 << 30) | 270,  // the platform's back key (a phone's, a browser's)
};
// The modifiers held with a key press, as bits.
enum KeyMod : unsigned { kModNone = 0, kModShift = 1, kModCtrl = 2, kModAlt = 4 };

struct KeyPress {
    Key key = Key::Unknown;
    unsigned mods = kModNone;
    bool repeat = false;  // sent again by a key held down
};
// Shift, Ctrl, Alt and the system keys alone: never a hotkey of their own.
bool IsModifierKey(Key key);

// SDL's key names ("Escape", "F11", "Return", "A", "Keypad Enter"), either case; nullopt for
// a name SDL does not know.
std::optional<Key> KeyFromName(std::string_view name);
std::string KeyName(Key key);

// Positions are canvas pixels, origin top-left. Events injected between frames take
// effect at the start of the next frame, in the order they came.
class Input final {
  public:
    static constexpr int kButtons = 3;

    // ----- what components read
    int touch_count() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    bool touch_supported() const { return touch_supported_; }
    void SetTouchSupported(bool supported) { touch_supported_ = supported; }

    bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
    Vec2 mouse_position() const { return mouse_; }
    float mouse_wheel() const { return wheel_; }

    const std::string& text_typed() const { return text_; }
    bool GetKeyDown(Key key) const;
    // Every key press of the frame in order, repeats included.
    const std::vector<KeyPress>& keys_pressed() const { return keys_; }
    // The first press of `key` this frame, taken so that no later reader acts on it too.
    std::optional<KeyPress> TakeKeyDown(Key key);
    // The same, for a press with at least the modifiers `mods` held.
    std::optional<KeyPress> TakeKeyDown(Key key, unsigned mods);
    // Every press of the frame, taken.
    std::vector<KeyPress> TakeAllKeys();

    // The primary pointer: the first touch, else the left mouse button.
    bool PointerPressedThisFrame(Vec2* at = nullptr) const;
    bool PointerReleasedThisFrame(Vec2* at = nullptr) const;
    bool PointerHeld(Vec2* at = nullptr) const;

    // ----- what backends and tests inject
    void InjectMouseMove(Vec2 position);
    void InjectMouseButton(int button, bool down, Vec2 position);
    void InjectWheel(float amount);
    void InjectTouch(int finger_id, TouchPhase phase, Vec2 position);
    void InjectText(const std::string& utf8);
    void InjectKey(Key key, unsigned mods = kModNone, bool repeat = false);

    // ----- frame boundaries, run by the engine
    void BeginFrame();
    void Clear();

  private:
    static bool Valid(int b) { return b >= 0 && b < kButtons; }
    struct Pending {
        enum class Kind { Move, Button, Wheel, Touch, Text, Key } kind = Kind::Move;
        Vec2 position{};
        int button = 0;
        bool down = false;
        float amount = 0.0f;
        TouchPhase phase = TouchPhase::Began;
        std::string text;
        KeyPress key;
    };

    std::vector<Pending> pending_;
    std::vector<Touch> touches_;
    bool touch_supported_ = false;
    bool down_[kButtons] = {};
    bool held_[kButtons] = {};
    bool up_[kButtons] = {};
    Vec2 mouse_{};
    float wheel_ = 0.0f;
    std::string text_;
    std::vector<KeyPress> keys_;
};

}  // namespace quill::engine
