// The headless harness: the same frames with no window and no sound device, input
// injected by tests and scripts, and offscreen screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/geometry.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace quill::engine {

class Renderer;

class HeadlessApp final {
  public:
    // The offscreen picture's size; the 1920x1080 canvas is scaled into it.
    explicit HeadlessApp(int render_width = static_cast<int>(kCanvasWidth),
                         int render_height = static_cast<int>(kCanvasHeight));
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Engine& engine() { return engine_; }
    SceneManager& scenes() { return engine_.scenes(); }
    Input& input() { return engine_.input(); }
    void SetFrameHook(std::function<void(float dt)> hook) { engine_.SetFrameHook(std::move(hook)); }

    // Builds the named scene right away.
    bool LoadScene(const std::string& name) { return scenes().LoadSceneNow(name); }
    void Step(float dt) { engine_.Step(dt); }
    // Whole frames of 1/fps seconds covering `seconds` (rounded to the nearest frame).
    void RunSeconds(double seconds, int fps = 60);
    void RunFrames(int frames, int fps = 60);

    SceneObject* Find(const std::string& path) const { return engine_.scenes().Find(path); }
    // Press and release at the object's centre, one frame each; false when no such object.
    bool Tap(const std::string& path, int fps = 60);
    // Where a tap on the object lands, in canvas pixels.
    std::optional<Vec2> CentreOf(const std::string& path) const;
    void TapAt(Vec2 screen, int fps = 60);
    // A key press with its modifiers, and one frame for the game to see it.
    void PressKey(Key key, unsigned mods = kModNone, int fps = 60);
    // Press at `from`, move to `to` over `steps` frames, release there.
    void DragAt(Vec2 from, Vec2 to, int steps = 10, int fps = 60);
    // The text of the label at the path (or of an input field); nullopt when none.
    std::optional<std::string> TextOf(const std::string& path) const;
    // Whether the object is shown; nullopt when there is no such object.
    std::optional<bool> IsActive(const std::string& path) const;

    // Draws the current state offscreen; the picture stays until the next render.
    bool Render();
    // As a window draws: only when the picture differs from the last one drawn; whether it drew.
    bool RenderIfChanged();
    bool Screenshot(const std::filesystem::path& png_path);
    // The layout check on what is shown now, drawn offscreen first so that the labels'
    // contrast is read on the picture's pixels.
    std::vector<std::string> CheckLayoutDrawn();
    // A pixel of the last render, in picture coordinates.
    Color PixelAt(int x, int y) const;
    Renderer* renderer() const { return renderer_.get(); }
    // A picture of another size from the next render on, as a resized window draws.
    void SetRenderSize(int width, int height);
    int render_width() const { return width_; }
    int render_height() const { return height_; }

  private:
    bool EnsureRenderer();

    Engine engine_;
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_renderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// The pixels of a PNG file as 0xAARRGGBB, row by row; empty when it cannot be read.
std::vector<std::uint32_t> ReadPngPixels(const std::filesystem::path& png, int* width, int* height);

}  // namespace quill::engine
