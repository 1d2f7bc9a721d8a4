// The headless harness. It never initialises SDL's video or audio: the software
// renderer draws into a plain surface, so no display or sound device is needed.
#include "engine/headless_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/layout_check.h"
#include "engine/renderer.h"
#include "engine/widgets.h"
#include "platform/platform.h"

namespace quill::engine {

// Drives an engine frame by frame from code and draws its scenes into an SDL surface in memory.
// The input helpers queue events on the engine's Input and then step it, since queued events take
// effect only when a frame starts. Helpers that take a path look the object up first and report a
// missing one as false or nullopt. The surface, the SDL renderer and the Renderer are made on the
// first draw and kept until the size changes or the app goes; pixel reads and screenshots use that
// surface.
HeadlessApp::HeadlessApp(int render_width, int render_height)
    : width_(render_width > 0 ? render_width : 1), height_(render_height > 0 ? render_height : 1) {}

// As the first member, engine_ is destroyed last, after this body has freed the renderers, so its
// scenes must be unloaded by hand here.
HeadlessApp::~HeadlessApp() {
    // Scenes first: their components may still hold textures' users.
    engine_.scenes().UnloadAll();
    // The reverse of the order EnsureRenderer makes them in: each one draws through the next.
    renderer_.reset();
    if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Halves round away from zero: 0.25 s at 30 fps is 7.5, so 8 frames run. A negative time runs
// none.
void HeadlessApp::RunSeconds(double seconds, int fps) {
    if (fps <= 0) fps = 60;
    RunFrames(static_cast<int>(std::llround(seconds * fps)), fps);
}

void HeadlessApp::RunFrames(int frames, int fps) {
    if (fps <= 0) fps = 60;
    const float dt = 1.0f / static_cast<float>(fps);
    for (int i = 0; i < frames; ++i) engine_.Step(dt);
}

void HeadlessApp::TapAt(Vec2 screen, int fps) {
    const float dt = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    Input& in = engine_.input();
    in.InjectMouseMove(screen);
    in.InjectMouseButton(0, true, screen);
    engine_.Step(dt);
    // The release waits for a second frame; queued with the press, it would leave the button never
    // seen as held.
    in.InjectMouseButton(0, false, screen);
    engine_.Step(dt);
}

void HeadlessApp::PressKey(Key key, unsigned mods, int fps) {
    engine_.input().InjectKey(key, mods);
    engine_.Step(1.0f / static_cast<float>(fps > 0 ? fps : 60));
}

// Takes n + 2 frames: the press, n moves and the release. From x 0 to 100 in 4 steps the pointer
// stops at 25, 50, 75 and 100.
void HeadlessApp::DragAt(Vec2 from, Vec2 to, int steps, int fps) {
    const float dt = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    const int n = steps > 0 ? steps : 1;
    Input& in = engine_.input();
    in.InjectMouseMove(from);
    in.InjectMouseButton(0, true, from);
    engine_.Step(dt);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        in.InjectMouseMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        engine_.Step(dt);
    }
    in.InjectMouseButton(0, false, to);
    engine_.Step(dt);
}

// True means the object was found and a tap was sent, not that the tap reached it.
bool HeadlessApp::Tap(const std::string& path, int fps) {
    SceneObject* object = Find(path);
    if (!object) return false;
    // As a player would: scrolled into sight first where its window scrolls, and on a part of it
    // in sight where a grown panel covers its middle.
    Vec2 at = engine_.ScreenCentreOf(*object);
    if (!object->world_space()) {
        object->BringIntoSight();
        // Scrolling may have moved the object, so its centre is read again.
        at = engine_.ScreenCentreOf(*object);
        // A hit on a child counts as well, as the walk goes up from the object hit through its
        // parents.
        const auto reaches = [&](Vec2 p) {
            for (const SceneObject* o = engine_.UiHitTest(p); o; o = o->parent())
                if (o == object) return true;
            return false;
        };
        const RectF r = object->ScreenRect();
        constexpr int kSteps = 8;
        // Tries the middles of an 8 by 8 grid, row by row, until one reaches the object. For an 80
        // by 40 rectangle at the origin, i = 10 is column 2, row 1: the point (25, 7.5).
        for (int i = 0; i < kSteps * kSteps && !reaches(at); ++i) {
            at = {r.x + r.w * (static_cast<float>(i % kSteps) + 0.5f) / kSteps,
                  r.y + r.h * (static_cast<float>(i / kSteps) + 0.5f) / kSteps};
        }
        if (!reaches(at)) at = engine_.ScreenCentreOf(*object);
    }
    TapAt(at, fps);
    return true;
}

std::optional<Vec2> HeadlessApp::CentreOf(const std::string& path) const {
    SceneObject* object = Find(path);
    if (!object) return std::nullopt;
    return engine_.ScreenCentreOf(*object);
}

// An input field wins over a label on the same object. An object with neither gives nullopt, just
// as a missing one does.
std::optional<std::string> HeadlessApp::TextOf(const std::string& path) const {
    SceneObject* object = Find(path);
    if (!object) return std::nullopt;
    if (auto* field = object->GetComponent<InputField>()) return field->text();
    if (auto* text = object->GetComponent<Text>()) return text->text();
    return std::nullopt;
}

std::optional<bool> HeadlessApp::IsActive(const std::string& path) const {
    SceneObject* object = Find(path);
    if (!object) return std::nullopt;
    return object->ActiveInHierarchy();
}

// Only frees and records; the next draw builds the new surface. Until then PixelAt finds no
// surface and returns its empty colour.
void HeadlessApp::SetRenderSize(int width, int height) {
    renderer_.reset();
    if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Cleared so that the destructor cannot free them a second time.
    sdl_renderer_ = nullptr;
    surface_ = nullptr;
    width_ = width;
    height_ = height;
}

// renderer_ is set last, so once it is there the other two are as well.
bool HeadlessApp::EnsureRenderer() {
    if (renderer_) return true;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        DiagnosticLog::Error(std::string("Offscreen surface not made: ") + SDL_GetError());
        return false;
    }
    sdl_renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_renderer_) {
        DiagnosticLog::Error(std::string("Software renderer not made: ") + SDL_GetError());
        return false;
    }
    // Drawing code keeps to canvas coordinates and SDL scales them: by 0.5 for a 960x540 picture.
    SDL_RenderSetLogicalSize(sdl_renderer_, static_cast<int>(kCanvasWidth),
                             static_cast<int>(kCanvasHeight));
    renderer_ = std::make_unique<Renderer>(sdl_renderer_);
    return true;
}

bool HeadlessApp::Render() {
    if (!EnsureRenderer()) return false;
    renderer_->Draw(engine_.scenes(), engine_.MainCamera());
    // SDL may hold draw commands back until the present; without it surface_ could lack some of
    // them when it is read.
    SDL_RenderPresent(sdl_renderer_);
    return true;
}

std::vector<std::string> HeadlessApp::CheckLayoutDrawn() {
    // With no picture to read, the check still runs, without pixels.
    if (!Render()) return CheckLayout(scenes());
    // From canvas to picture pixels: at 960x540 both factors are 0.5, so canvas point (300, 200)
    // reads pixel (150, 100).
    const float kx = static_cast<float>(width_) / kCanvasWidth;
    const float ky = static_cast<float>(height_) / kCanvasHeight;
    const PixelSource pixel = [this, kx, ky](Vec2 p) {
        return PixelAt(static_cast<int>(p.x * kx), static_cast<int>(p.y * ky));
    };
    return CheckLayout(scenes(), &pixel);
}

// False covers both an unchanged picture and a renderer that could not be made.
bool HeadlessApp::RenderIfChanged() {
    if (!EnsureRenderer()) return false;
    if (!renderer_->DrawIfChanged(engine_.scenes(), engine_.MainCamera())) return false;
    SDL_RenderPresent(sdl_renderer_);
    return true;
}

bool HeadlessApp::Screenshot(const std::filesystem::path& png_path) {
    if (!Render()) return false;
    if (IMG_SavePNG(surface_, png_path.c_str()) != 0) {
        DiagnosticLog::Error("Screenshot not written: " + png_path.string() + ": " +
                             IMG_GetError());
        return false;
    }
    return true;
}

// Outside the picture, or before the first render, the result is black with zero alpha.
Color HeadlessApp::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than the width times 4.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

// The sizes are written only on success, and either pointer may be null.
std::vector<std::uint32_t> ReadPngPixels(const std::filesystem::path& png, int* width,
                                         int* height) {
    std::vector<std::uint32_t> pixels;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return pixels;
    // Whatever the file's own format, this gives 4 bytes a pixel, which the row copy below relies
    // on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return pixels;
    pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) +
                          static_cast<std::ptrdiff_t>(y) * argb->pitch;
        // Row by row, to leave out any padding: pixel (x, y) lands at y * w + x, so (1, 2) of a
        // picture 3 wide is index 7.
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w)], row,
                    static_cast<std::size_t>(argb->w) * 4);
    }
    if (width) *width = argb->w;
    if (height) *height = argb->h;
    SDL_FreeSurface(argb);
    return pixels;
}

}  // namespace quill::engine
