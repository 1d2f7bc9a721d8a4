// The SDL window backend: events in, frames out, paced by vsync.
#include "engine/window_app.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/renderer.h"
#include "platform/platform.h"

namespace quill::engine {

namespace {

#ifdef __EMSCRIPTEN__
WindowApp* g_page_app = nullptr;  // the page's one game, for the page's own events

// web/pre.js: the sounds' package, fetched behind the first frame; SoundsArrived follows.
EM_JS(void, PageFetchSounds, (), { Module.quillFetchSounds(); });
#endif

constexpr double kStep = 1.0 / 60.0;   // the game's step, as in the headless runs
constexpr double kFrame = 1.0 / 60.0;  // the frame cap, for when vsync does not pace us
constexpr double kUnfocusedFrame = 1.0 / 10.0;
constexpr double kSlack = 0.002;      // so the cap never halves a real vsync's rate
constexpr double kIdlePoll = 0.1;     // a still picture looks for changes this often
constexpr double kHiddenPoll = 0.25;  // minimised: the clock and the audio only
constexpr double kMaxCatchUp = 1.0;   // a longer stall is dropped, not replayed

// The engine's named keys are SDL's keycodes.
static_assert(static_cast<SDL_Keycode>(Key::Backspace) == SDLK_BACKSPACE);
static_assert(static_cast<SDL_Keycode>(Key::Tab) == SDLK_TAB);
static_assert(static_cast<SDL_Keycode>(Key::Enter) == SDLK_RETURN);
static_assert(static_cast<SDL_Keycode>(Key::Escape) == SDLK_ESCAPE);
static_assert(static_cast<SDL_Keycode>(Key::Space) == SDLK_SPACE);
static_assert(static_cast<SDL_Keycode>(Key::Delete) == SDLK_DELETE);
static_assert(static_cast<SDL_Keycode>(Key::F11) == SDLK_F11);
static_assert(static_cast<SDL_Keycode>(Key::Home) == SDLK_HOME);
static_assert(static_cast<SDL_Keycode>(Key::End) == SDLK_END);
static_assert(static_cast<SDL_Keycode>(Key::Right) == SDLK_RIGHT);
static_assert(static_cast<SDL_Keycode>(Key::Left) == SDLK_LEFT);
static_assert(static_cast<SDL_Keycode>(Key::Down) == SDLK_DOWN);
static_assert(static_cast<SDL_Keycode>(Key::Up) == SDLK_UP);
static_assert(static_cast<SDL_Keycode>(Key::Back) == SDLK_AC_BACK);

// Whether the machine has a graphics device. Without one, OpenGL is drawn by the CPU too: it
// takes a third of a second and 36 MB to start, and SDL would put even its software
// renderer's frames through it.
bool HasGpu() {
#if defined(__linux__)
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return fs::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

}  // namespace

WindowApp::WindowApp(WindowOptions options) : options_(std::move(options)) {
#ifdef __EMSCRIPTEN__
    // The page fetches them behind the first frame (Turn); the game's first scenes come before.
    engine_.audio().SetClipsArriving(true);
#endif
}

WindowApp::~WindowApp() {
    if (audio_opening_.valid()) audio_opening_.get();  // closed here, on the thread that uses it
    engine_.scenes().UnloadAll();
    engine_.audio().SetBackend(nullptr);
    renderer_.reset();
    if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

WindowPlacement FitWindow(const WindowPlacement& usable) {
    // Room for the frame and title bar the window manager adds around the window.
    constexpr int kMargin = 40;
    constexpr int kTitle = 36;
    const int w_room = std::max(320, usable.width - 2 * kMargin);
    const int h_room = std::max(180, usable.height - 2 * kMargin - kTitle);
    int w = std::min(w_room, h_room * 16 / 9);
    int h = w * 9 / 16;
    WindowPlacement fit;
    fit.width = w;
    fit.height = h;
    fit.x = usable.x + (usable.width - w) / 2;
    fit.y = usable.y + (usable.height - h + kTitle) / 2;
    return fit;
}

namespace {

WindowPlacement Usable(int display) {
    SDL_Rect r{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0) SDL_GetDisplayBounds(display, &r);
    return {r.x, r.y, r.w, r.h};
}

// The saved place when its middle is on a display now, shrunk to fit it; else the fit of the
// first display.
WindowPlacement Placement(const std::optional<WindowPlacement>& saved) {
    if (saved && saved->width > 0 && saved->height > 0) {
        const int cx = saved->x + saved->width / 2, cy = saved->y + saved->height / 2;
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            const WindowPlacement u = Usable(d);
            if (cx < u.x || cy < u.y || cx >= u.x + u.width || cy >= u.y + u.height) continue;
            WindowPlacement p = *saved;
            p.width = std::min(p.width, u.width);
            p.height = std::min(p.height, u.height);
            p.x = std::clamp(p.x, u.x, u.x + u.width - p.width);
            p.y = std::clamp(p.y, u.y, u.y + u.height - p.height);
            return p;
        }
    }
    return FitWindow(Usable(0));
}

}  // namespace

bool WindowApp::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        DiagnosticLog::Error(std::string("No display: ") + SDL_GetError());
        return false;
    }
    placement_ = Placement(options_.placement);
    const char* driver = SDL_GetCurrentVideoDriver();
    frame_at_position_ = driver && std::strcmp(driver, "x11") == 0;
    Uint32 window_flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (engine_.fullscreen()) window_flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), placement_.x, placement_.y, placement_.width,
                               placement_.height, window_flags);
    if (!window_) {
        DiagnosticLog::Error(std::string("Window not opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // The player's own choice (SDL_RENDER_DRIVER) stands.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !HasGpu()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (options_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    sdl_renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!sdl_renderer_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_renderer_) {
        DiagnosticLog::Error(std::string("Renderer not made: ") + SDL_GetError());
        return false;
    }
    // Letterboxed: the canvas keeps its shape at any window size, mouse events in canvas pixels.
    SDL_RenderSetLogicalSize(sdl_renderer_, static_cast<int>(kCanvasWidth),
                             static_cast<int>(kCanvasHeight));
    renderer_ = std::make_unique<Renderer>(sdl_renderer_);
    fullscreen_sub_ = engine_.on_fullscreen.Add([this](bool on) {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            DiagnosticLog::Warning(std::string("Full screen not switched: ") + SDL_GetError());
        renderer_->Invalidate();
    });
    engine_.SetClipboardBackend(
        [] {
            char* text = SDL_GetClipboardText();
            std::string copied = text ? text : "";
            SDL_free(text);
            return copied;
        },
        [](const std::string& text) {
            if (SDL_SetClipboardText(text.c_str()) != 0)
                DiagnosticLog::Warning(std::string("Nothing copied: ") + SDL_GetError());
        });
    InstallSdlDesktopHooks();
    return true;
}

void WindowApp::HandleEvent(const SDL_Event& e) {
    Input& in = engine_.input();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Away();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Back();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_RESTORED:
                    Back();
                    [[fallthrough]];
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    engine_.SetWindowShown(true);
                    renderer_->Invalidate();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Away();
                    [[fallthrough]];
                case SDL_WINDOWEVENT_HIDDEN:
                    engine_.SetWindowShown(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine_.SetWindowFocused(true);
                    Back();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine_.SetWindowFocused(false);
                    Away();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RememberPlacement();
                    renderer_->Invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    renderer_->Invalidate();
                    break;
                default:
                    return;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Already in canvas units of 0 to 1, the letterbox taken off.
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            in.SetTouchSupported(true);
            // At the window's size of the moment, in its points (a page's CSS pixels).
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            engine_.SetMinTapSize(FingerTapSize(static_cast<float>(w), static_cast<float>(h)));
            in.InjectTouch(static_cast<int>(e.tfinger.fingerId), phase,
                           {e.tfinger.x * kCanvasWidth, e.tfinger.y * kCanvasHeight});
            break;
        }
        case SDL_MOUSEMOTION:
            // A finger's copy as a mouse: the finger itself came first.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            in.InjectMouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                     : 2;
            in.InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                 {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        }
        case SDL_MOUSEWHEEL:
            in.InjectWheel(e.wheel.preciseY);
            break;
        case SDL_TEXTINPUT:
            in.InjectText(e.text.text);
            break;
        case SDL_KEYDOWN: {
            // Every key goes on as its keycode; the keypad's Enter is the Enter key.
            const SDL_Keycode sym =
                e.key.keysym.sym == SDLK_KP_ENTER ? SDLK_RETURN : e.key.keysym.sym;
            if (sym == SDLK_UNKNOWN) return;
            const Uint16 m = e.key.keysym.mod;
            const unsigned mods = ((m & KMOD_SHIFT) ? kModShift : 0u) |
                                  ((m & KMOD_CTRL) ? kModCtrl : 0u) |
                                  ((m & KMOD_ALT) ? kModAlt : 0u);
            in.InjectKey(static_cast<Key>(sym), mods, e.key.repeat != 0);
            break;
        }
        default:
            return;
    }
    woken_ = true;
}

void WindowApp::RememberPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
    SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
    // An X window manager puts its frame's corner where a window asks to open, while SDL
    // reports the inside's corner: kept as the frame's, the next start opens where this one
    // was instead of a title bar lower.
    int top = 0, left = 0;
    if (frame_at_position_ &&
        SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        placement_.x -= left;
        placement_.y -= top;
    }
}

void WindowApp::PumpEvents(double seconds) {
    SDL_Event e;
    const int ms = static_cast<int>(std::ceil(seconds * 1000.0));
    if (ms > 0 ? SDL_WaitEventTimeout(&e, ms) : SDL_PollEvent(&e)) {
        HandleEvent(e);
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    // The on-screen keyboard and IME only while a field has focus.
    const bool want_text = engine_.focused_field() != nullptr;
    if (want_text != text_input_) {
        text_input_ = want_text;
        if (want_text) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void WindowApp::Back() {
    // Restoring a window also gives it the focus: one return, one call.
    if (!away_) return;
    away_ = false;
    if (foreground_hook_) foreground_hook_();
}

double WindowApp::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - origin_) / frequency_;
}

void WindowApp::StartLoop() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    engine_.SetWindowShown((flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0);
    engine_.SetWindowFocused((flags & SDL_WINDOW_INPUT_FOCUS) != 0);
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    origin_ = SDL_GetPerformanceCounter();
    last_ = Now();
    banked_ = kStep;  // the first frame steps at once
    last_frame_ = -1.0;
    first_frame_ = true;
    moving_ = true;
    draw_due_ = true;
}

double WindowApp::Turn() {
    const double t = Now();
    banked_ = std::min(kMaxCatchUp, banked_ + (t - last_));
    last_ = t;
    // Whole steps of the time that passed, so the day clock runs as in every other run.
    while (banked_ >= kStep && !quit_) {
        engine_.Step(static_cast<float>(kStep));
        banked_ -= kStep;
        draw_due_ = true;
    }
    if (engine_.quit_requested()) quit_ = true;
    if (quit_) return 0.0;
    const bool shown = engine_.window_shown();
    const double interval = engine_.window_focused() ? kFrame : kUnfocusedFrame;
    const bool may_draw = t - last_frame_ >= interval - kSlack;
    if (shown && draw_due_ && may_draw) {
        draw_due_ = false;
        moving_ = renderer_->DrawIfChanged(engine_.scenes(), engine_.MainCamera());
        if (moving_) {
            SDL_RenderPresent(sdl_renderer_);
            last_frame_ = t;
        }
        if (first_frame_) {
            first_frame_ = false;
            DiagnosticLog::Info("First frame shown");
#if defined(__EMSCRIPTEN__)
            PageFetchSounds();
#else
            OpenAudio();
#endif
        }
        moving_ = moving_ || engine_.Animating();
    }
    if (audio_opening_.valid() &&
        audio_opening_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout) {
        OpenedAudio opened = audio_opening_.get();
        if (!opened.backend) DiagnosticLog::Warning("No audio device: " + opened.error);
        engine_.audio().SetBackend(std::move(opened.backend));
    }
    // Sleep until the next step that can change what is shown, or an event.
    const double next_step = t + (kStep - banked_);
    double wake = 0.0;
    if (!shown) {
        wake = t + kHiddenPoll;
    } else if (moving_ || woken_ || draw_due_) {
        wake = std::max(next_step, last_frame_ + interval - kSlack);
    } else {
        const double timer =
            t + std::max(0.0, static_cast<double>(engine_.NextTimerIn()) - banked_);
        wake = std::max(next_step, std::min(t + kIdlePoll, timer));
    }
    woken_ = false;
    return wake - Now();
}

void WindowApp::OpenAudio() {
    if (!options_.sound) return;
    // Opening the device, or failing to, takes a tenth of a second: beside the game.
    const auto open = [] {
        OpenedAudio opened;
        opened.backend = OpenMixerBackend(opened.error);
        return opened;
    };
#if defined(__EMSCRIPTEN__)
    // A page may have no threads: there it opens in its turn.
    audio_opening_ = std::async(std::launch::deferred, open);
#else
    audio_opening_ = std::async(std::launch::async, open);
#endif
}

void WindowApp::SoundsArrived() {
    DiagnosticLog::Info("Sounds arrived");
    engine_.audio().SetClipsArriving(false);
    OpenAudio();
}

void WindowApp::PageHidden() {
    engine_.SetWindowShown(false);
    Away();
    if (leave_hook_) leave_hook_();
}

void WindowApp::PageShown() {
    // The time away is not played: the page's clock went on, the game's stood still.
    last_ = Now();
    engine_.SetWindowShown(true);
    renderer_->Invalidate();
    moving_ = true;
    Back();
}

// The browser paces the turns by its animation frames and pauses them in a hidden tab; the
// events are only taken, never waited for.
void WindowApp::BrowserTurn(void* app) {
    auto& self = *static_cast<WindowApp*>(app);
    self.PumpEvents(0.0);
    if (self.woken_) self.moving_ = true;
    self.Turn();
}

int WindowApp::Run(std::function<void(float dt)> per_frame) {
    if (!renderer_ && !Open()) return 1;
    if (per_frame) engine_.SetFrameHook(std::move(per_frame));
    StartLoop();
#ifdef __EMSCRIPTEN__
    // A hidden page gets no more turns and a closing one none at all: the page's own events
    // (web/pre.js) call in as the browser reports them.
    g_page_app = this;
    // Never returns; the caller keeps what the turns use off its stack.
    emscripten_set_main_loop_arg(&WindowApp::BrowserTurn, this, 0, 1);
#endif
    while (!quit_) {
        const double wait = Turn();
        if (quit_) break;
        PumpEvents(wait);
        if (woken_) moving_ = true;  // input or a window change: look at the picture again
    }
    return 0;
}

bool ShowErrorBox(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

void InstallSdlDesktopHooks() {
    Device::SetOpenLinkHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) DiagnosticLog::Warning("Link not opened: " + url);
    });
}

void ApplySdlSystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            Device::SetLanguage(std::strncmp(locales[0].language, "ru", 2) == 0
                                    ? SystemLanguage::Russian
                                    : SystemLanguage::English);
        }
        SDL_free(locales);
    }
}

}  // namespace quill::engine

#ifdef __EMSCRIPTEN__
// The page's lifecycle, called by web/pre.js: hidden, closed or frozen, and shown again; and
// the sounds, there once the page has fetched them.
extern "C" {
EMSCRIPTEN_KEEPALIVE void quill_page_hidden() {
    if (quill::engine::g_page_app) quill::engine::g_page_app->PageHidden();
}
EMSCRIPTEN_KEEPALIVE void quill_page_shown() {
    if (quill::engine::g_page_app) quill::engine::g_page_app->PageShown();
}
EMSCRIPTEN_KEEPALIVE void quill_sounds_arrived() {
    if (quill::engine::g_page_app) quill::engine::g_page_app->SoundsArrived();
}
}
#endif
