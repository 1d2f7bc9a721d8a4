// The windowed runner: a resizable window showing the 1920x1080 canvas letterboxed,
// with vsync, sound, and the same frames as the headless harness. It draws only a changed
// picture and sleeps on the event queue in between.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace quill::engine {

class Renderer;

// Where a window is on the desktop, in screen coordinates.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowOptions {
    std::string title = "Quillmoor";
    // The window as it was left last time; none (or one on no display now) opens the largest
    // 16:9 window that fits the display's usable area.
    std::optional<WindowPlacement> placement;
    bool vsync = true;
    bool sound = true;
};

// The largest 16:9 size inside `usable` (a display's area without its panels) with a margin
// for the window's frame, centred in it.
WindowPlacement FitWindow(const WindowPlacement& usable);

class WindowApp final {
  public:
    explicit WindowApp(WindowOptions options = {});
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    Engine& engine() { return engine_; }
    SceneManager& scenes() { return engine_.scenes(); }

    // Opens the window and the sound device; false (logged) when there is no display.
    bool Open();
    // Frames until the window is closed or Quit is asked; `per_frame` runs in each frame
    // after the UI events and before the components' updates. Returns the exit status.
    // The game advances in steps of 1/60 s of the time that passed, however seldom it draws.
    // In a browser the page's animation frames drive the same turns, and Run never returns.
    int Run(std::function<void(float dt)> per_frame = {});
    void Quit() { quit_ = true; }
    // Before Open: where the window opens (kept only when it lies on a display).
    void SetPlacement(const WindowPlacement& at) { options_.placement = at; }
    // Called when the game comes back to the foreground: the window regains the focus or is
    // restored, or the platform brings the app back. Minimised or unfocused, the game runs on.
    void SetForegroundHook(std::function<void()> hook) { foreground_hook_ = std::move(hook); }
    // Called in a browser when the page is hidden or closed: a closed tab says nothing more, so
    // this is the last word the game gets. A desktop window never calls it.
    void SetLeaveHook(std::function<void()> hook) { leave_hook_ = std::move(hook); }
    // The page's own word in a browser: hidden, closed or frozen, the game saves (the leave
    // hook) and stands still; shown again, it goes on as back in the foreground, the time
    // away not played.
    void PageHidden();
    void PageShown();
    // In a browser the sounds come after the first frame: the device opens once they are here.
    void SoundsArrived();
    // The window's place when it was last a window (not full screen, not maximised).
    const WindowPlacement& placement() const { return placement_; }

  private:
    double Now() const;
    void StartLoop();
    // The steps of the time that passed and a look at the picture; the seconds until the next
    // turn can change what is shown.
    double Turn();
    static void BrowserTurn(void* app);
    // Waits up to `seconds` for the first event, then takes every queued one.
    void PumpEvents(double seconds);
    void HandleEvent(const SDL_Event& e);
    void OpenAudio();
    void Away() { away_ = true; }
    void Back();

    WindowOptions options_;
    Engine engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_renderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool quit_ = false;
    bool text_input_ = false;
    bool woken_ = false;
    std::function<void()> foreground_hook_;
    std::function<void()> leave_hook_;
    WindowPlacement placement_;
    void RememberPlacement();
    Subscription fullscreen_sub_;
    bool frame_at_position_ = false;  // the window manager places frames, not insides
    bool away_ = false;               // the first focus of a new window is no return
    struct OpenedAudio {
        std::unique_ptr<AudioBackend> backend;
        std::string error;
    };
    std::future<OpenedAudio> audio_opening_;

    // The loop's clock and what it last saw, kept from one turn to the next.
    std::uint64_t origin_ = 0;
    double frequency_ = 1.0;
    double last_ = 0.0;
    double banked_ = 0.0;
    double last_frame_ = -1.0;
    bool first_frame_ = true;
    bool moving_ = true;    // the picture changed lately or animates: keep the frame rate
    bool draw_due_ = true;  // steps ran since the last look at the picture
};

// A message box for a player who started the game from the desktop and sees no terminal;
// false when no display can show it.
bool ShowErrorBox(const std::string& title, const std::string& message);
// Links open in the desktop's default browser (done by Open).
void InstallSdlDesktopHooks();
// The system language from the user's preferred locales; the caller decides whether a
// command-line choice wins.
void ApplySdlSystemLanguage();

}  // namespace quill::engine
