// The engine core: one frame loop shared by the window and the headless backends.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "platform/event.h"

namespace quill::engine {

class Animator;
class Button;
class Camera;
class Collider2D;
class InputField;

// The least target a finger hits surely is 44 points of a screen (a page's CSS pixels): on a
// screen of this many points that letterboxes the canvas, so many canvas pixels.
float FingerTapSize(float screen_width, float screen_height);

struct FrameTime {
    float delta = 0.0f;       // seconds of this frame
    double time = 0.0;        // seconds since the engine started
    std::uint64_t frame = 0;  // frames stepped so far
};

// Owns the scenes, input, audio and sequences. A frame: input, UI events, the frame
// hook, Start, Update, sequences, LateUpdate (animators), destroys and scene loads, audio,
// the end hook.
class Engine final {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    SceneManager& scenes() { return *scenes_; }
    const SceneManager& scenes() const { return *scenes_; }
    Input& input() { return input_; }
    AudioSystem& audio() { return audio_; }
    SequenceRunner& sequences() { return sequences_; }
    const FrameTime& time() const { return time_; }

    // Runs every frame after the UI events and before the components' updates.
    void SetFrameHook(std::function<void(float dt)> hook) { hook_ = std::move(hook); }
    // Runs last in every frame, after the scene loads and destroys.
    void SetFrameEndHook(std::function<void()> hook) { end_hook_ = std::move(hook); }
    void Step(float dt);
    bool InFrame() const { return in_frame_; }

    // ----- UI and world queries, screen positions in canvas pixels
    // The topmost active UI object that takes pointer hits at this point.
    SceneObject* UiHitTest(Vec2 screen) const;
    // The button a press here goes to: the one on or above the topmost hit object.
    Button* ButtonAt(Vec2 screen) const;
    bool IsPointerOverUi(Vec2 screen) const { return UiHitTest(screen) != nullptr; }
    // A finger is broader than its point: on a touch screen a press on no button goes to the
    // nearest one whose reach, its rectangle widened to the least tap size each way about its
    // middle, holds the point; a press on a panel's bare part reaches only that panel's
    // buttons. The least size is in canvas pixels, set by the backend from the screen's; 0 (a
    // mouse's, and until it is set) reaches only the button under the point.
    Button* ButtonInReach(Vec2 screen) const;
    void SetMinTapSize(float canvas_pixels) { min_tap_size_ = std::max(0.0f, canvas_pixels); }
    Button* pressed_button() const { return pressed_; }
    InputField* focused_field() const { return focused_; }
    void Focus(InputField* field);
    // A hidden button or field lets go of the pointer.
    void Release(const Component* widget);

    // The first enabled camera marked main, else the first enabled camera (in the order
    // they were enabled); cameras report themselves, so no frame walks the tree for it.
    Camera* MainCamera() const;
    // The topmost enabled collider containing the world point.
    Collider2D* OverlapPoint(Vec2 world) const;
    // Where an object is on screen: the centre of a UI rectangle, or a world object's
    // position through the main camera.
    Vec2 ScreenCentreOf(const SceneObject& object) const;

    // Called as a component goes; drops every reference the engine keeps to it.
    void ForgetComponent(Component* component);

    // The system's clipboard in a window (its backend sets the two calls); a text kept here
    // otherwise, so headless runs and scripts copy and paste too.
    std::string ClipboardText() const;
    void SetClipboardText(const std::string& text);
    void SetClipboardBackend(std::function<std::string()> get,
                             std::function<void(const std::string&)> set);

    // ----- what a loop that sleeps between frames needs to know
    // Something moves on its own: a playing animation, a held button, a focused field.
    bool Animating() const;
    // Game seconds until the earliest wait of a running sequence ends (0 when one checks a
    // condition every frame); a large number when no sequence runs.
    float NextTimerIn() const { return sequences_.NextWakeIn(); }

    // Whether a tap on the middle of `button` would click it now: shown, interactable, the
    // topmost there and not under a panel that has only just appeared. A key that stands for
    // a button presses it only then, so it does nothing a tap could not.
    bool TapWouldReach(const Button& button) const;
    // The next key pressed (not a modifier alone) goes to `taker` and to nothing else, for
    // choosing a hotkey; a new call replaces the waiting one, an empty one stops waiting.
    void CaptureNextKey(std::function<void(KeyPress)> taker) { key_taker_ = std::move(taker); }
    bool capturing_key() const { return static_cast<bool>(key_taker_); }

    // Full screen or a window: the one state the window follows, its key (F11 unless the
    // player chose another) and Alt+Enter toggle it.
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreenKey(Key key) { fullscreen_key_ = key; }
    Key fullscreen_key() const { return fullscreen_key_; }
    void SetFullscreen(bool on);
    Event<bool> on_fullscreen;  // raised on every change

    // How much larger than laid out the canvas's panels are drawn, 1 to 2: each panel grows
    // about its anchor point as far as it stays inside the canvas (SceneObject::PanelZoom).
    float ui_scale() const { return ui_scale_; }
    void SetUiScale(float scale) { ui_scale_ = std::clamp(scale, 1.0f, 2.0f); }

    // The player asked to leave the game; the window's loop ends after this frame.
    void RequestQuit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // ----- the window as its backend reports it; a headless run is always shown and focused
    bool window_shown() const { return window_shown_; }
    bool window_focused() const { return window_focused_; }
    void SetWindowShown(bool shown);
    void SetWindowFocused(bool focused);
    Event<bool> on_window_shown;    // false when minimised or hidden, true when back
    Event<bool> on_window_focused;  // true when the window gains the focus, false when it loses it

    // Animators and cameras report themselves while they are enabled.
    void Track(Animator* animator, bool live);
    void Track(Camera* camera, bool live);

  private:
    void DispatchPointer();
    Button* ReachFrom(Vec2 screen, SceneObject* hit) const;
    void HandKeyToTaker();

    Input input_;
    AudioSystem audio_;
    SequenceRunner sequences_;
    FrameTime time_;
    std::function<void(float)> hook_;
    std::function<void()> end_hook_;
    bool in_frame_ = false;
    Button* pressed_ = nullptr;
    InputField* focused_ = nullptr;
    InputField* dragging_ = nullptr;  // the field a held press selects in
    Vec2 scroll_from_{};              // where the held press began, and where it was last
    Vec2 scroll_last_{};
    bool may_scroll_ = false;  // it began over a window that scrolls
    bool scrolling_ = false;   // it scrolls a window instead of tapping
    std::string clipboard_;
    std::function<std::string()> clipboard_get_;
    std::function<void(const std::string&)> clipboard_set_;
    std::vector<Animator*> animators_;
    std::vector<Camera*> cameras_;
    bool quit_requested_ = false;
    bool fullscreen_ = false;
    Key fullscreen_key_ = Key::F11;
    std::function<void(KeyPress)> key_taker_;
    float ui_scale_ = 1.0f;
    float min_tap_size_ = 0.0f;
    bool window_shown_ = true;
    bool window_focused_ = true;
    std::unique_ptr<SceneManager> scenes_;  // last, so scenes go before what they use
};

}  // namespace quill::engine
