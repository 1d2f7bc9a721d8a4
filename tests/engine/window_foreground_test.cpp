// The window's return to the foreground, on SDL's dummy display: focus regained or a restore
// after the window was away; its first focus is no return. And the first window's fit.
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

TEST(WindowForeground, APageHiddenSavesOnceAndShownAgainIsAReturn) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.sound = false;
    WindowApp app(options);
    if (!app.Open())
        GTEST_SKIP() << "SDL's dummy video driver is not available: " << SDL_GetError();
    int leaves = 0, returns = 0;
    app.SetLeaveHook([&] { ++leaves; });
    app.SetForegroundHook([&] { ++returns; });
    app.PageShown();  // shown from the start: no return
    EXPECT_EQ(returns, 0);
    app.PageHidden();
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(app.engine().window_shown());
    app.PageShown();
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(app.engine().window_shown());
}

TEST(WindowTouch, AFingerArrivesAsATouchInCanvasPixelsAndItsMouseCopyIsDropped) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.sound = false;
    options.vsync = false;
    WindowApp app(options);
    if (!app.Open())
        GTEST_SKIP() << "SDL's dummy video driver is not available: " << SDL_GetError();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 5;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_EQ(app.Run(), 0);
    Input& in = app.engine().input();
    in.BeginFrame();
    EXPECT_TRUE(in.touch_supported());
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.GetTouch(0).finger_id, 5);
    // The dummy window is letterboxed like any other: the renderer's watch took the bars off.
    EXPECT_NEAR(in.GetTouch(0).position.x, 960.0f, 1.0f);
    EXPECT_NEAR(in.GetTouch(0).position.y, 270.0f, 1.0f);
    EXPECT_FALSE(in.GetMouseButtonDown(0));
}

TEST(WindowFit, TheFirstWindowIsTheLargest16By9ThatFitsTheUsableAreaWithRoomForItsFrame) {
    struct Case {
        WindowPlacement usable;
        int width;
    };
    // A small laptop, a desktop with a panel at the top, a second display to the right, a tall one.
    for (const Case& c : {Case{{0, 0, 1280, 800}, 1200}, Case{{0, 30, 1920, 1050}, 1660},
                          Case{{1920, 0, 2560, 1440}, 2353}, Case{{0, 0, 1080, 1920}, 1000}}) {
        const WindowPlacement fit = FitWindow(c.usable);
        EXPECT_EQ(fit.width, c.width) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(fit.height, fit.width * 9 / 16);
        EXPECT_GE(fit.x, c.usable.x);
        EXPECT_GE(fit.y, c.usable.y);
        EXPECT_LE(fit.x + fit.width, c.usable.x + c.usable.width);
        EXPECT_LE(fit.y + fit.height, c.usable.y + c.usable.height);
    }
}

}  // namespace
}  // namespace quill::engine
