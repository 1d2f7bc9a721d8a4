// The window's return to the foreground, on SDL's dummy display: focus regained or a restore
// after the window was away; its first focus is no return.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/window_app.h"

namespace quill::engine {
namespace {

void Push(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
}

TEST(WindowForeground, EachReturnAfterBeingAwayIsReportedOnce) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.sound = false;
    options.vsync = false;
    WindowApp app(options);
    if (!app.Open())
        GTEST_SKIP() << "SDL's dummy video driver is not available: " << SDL_GetError();
    int returns = 0;
    app.SetForegroundHook([&] { ++returns; });
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);  // the first focus of a new window
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);  // back: one
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_RESTORED);      // back: two
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);  // the same return
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    e.type = SDL_APP_DIDENTERFOREGROUND;  // back: three
    SDL_PushEvent(&e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(returns, 3);
}

}  // namespace
}  // namespace quill::engine
