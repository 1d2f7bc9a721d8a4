// The SDL window backend: events in, frames out, paced by vsync.
#include "engine/window_app.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/platform.h"
#include "engine/renderer.h"

namespace quill::engine {

WindowApp::WindowApp(WindowOptions options) : options_(std::move(options)) {}

WindowApp::~WindowApp() {
    engine_.scenes().UnloadAll();
    engine_.audio().SetBackend(nullptr);
    renderer_.reset();
    if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowApp::Open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        DiagnosticLog::Error(std::string("No display: ") + SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        DiagnosticLog::Error(std::string("Window not opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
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
    SDL_RenderSetLogicalSize(sdl_renderer_, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
    renderer_ = std::make_unique<Renderer>(sdl_renderer_);
    if (options_.sound) engine_.audio().SetBackend(CreateMixerBackend());
    InstallSdlDesktopHooks();
    return true;
}

void WindowApp::PumpEvents() {
    Input& in = engine_.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_MOUSEMOTION:
                in.InjectMouseMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                in.InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                     {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            }
            case SDL_MOUSEWHEEL: in.InjectWheel(e.wheel.preciseY); break;
            case SDL_TEXTINPUT: in.InjectText(e.text.text); break;
            case SDL_KEYDOWN:
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE: in.InjectKey(Key::Backspace); break;
                    case SDLK_DELETE: in.InjectKey(Key::Delete); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: in.InjectKey(Key::Enter); break;
                    case SDLK_LEFT: in.InjectKey(Key::Left); break;
                    case SDLK_RIGHT: in.InjectKey(Key::Right); break;
                    case SDLK_HOME: in.InjectKey(Key::Home); break;
                    case SDLK_END: in.InjectKey(Key::End); break;
                    case SDLK_ESCAPE: in.InjectKey(Key::Escape); break;
                    default: break;
                }
                break;
            default: break;
        }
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

int WindowApp::Run(std::function<void(float dt)> per_frame) {
    if (!renderer_ && !Open()) return 1;
    if (per_frame) engine_.SetFrameHook(std::move(per_frame));
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_) {
        PumpEvents();
        if (quit_) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a breakpoint) must not become one giant step.
        const float dt = static_cast<float>(std::min(0.1, static_cast<double>(now - last) / freq));
        last = now;
        engine_.Step(dt);
        renderer_->Draw(engine_.scenes(), engine_.MainCamera());
        SDL_RenderPresent(sdl_renderer_);
        if (engine_.time().frame == 1) DiagnosticLog::Info("First frame shown");
        if (!options_.vsync) SDL_Delay(8);
    }
    return 0;
}

bool ShowErrorBox(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

void InstallSdlDesktopHooks() {
    Device::SetOpenLinkHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) DiagnosticLog::Warning("Link not opened: " + url);
    });
}

void ApplySdlSystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            Device::SetLanguage(std::strncmp(locales[0].language, "ru", 2) == 0 ? SystemLanguage::Russian
                                                                                 : SystemLanguage::English);
        }
        SDL_free(locales);
    }
}

}  // namespace quill::engine
