// Draws scenes through an SDL renderer: sprites (cached textures), nine-slice panels,
// fills, and text laid out once per change and kept as a texture.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace quill::engine {

class Camera;
class Image;
class SceneManager;
class SceneObject;
class Text;
struct TextFit;

class Renderer final {
public:
    // The SDL renderer stays the caller's; it must outlive this object.
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One whole frame: background, world objects through the main camera, then the UI.
    void Draw(const SceneManager& scenes, const Camera* camera);

    struct Stats {
        std::uint64_t text_rasterized = 0;  // labels laid out and rendered anew
        std::uint64_t sprites_loaded = 0;
        std::uint64_t draw_calls = 0;
        std::size_t cached_texts = 0;
    };
    const Stats& stats() const { return stats_; }

    // nullptr when the sprite does not exist; the miss is logged once.
    SDL_Texture* Sprite(const std::string& name, int* w = nullptr, int* h = nullptr);

private:
    struct Xform {
        Vec2 s{1.0f, 1.0f};
        Vec2 t{};
        RectF Apply(const RectF& r) const { return {s.x * r.x + t.x, s.y * r.y + t.y, s.x * r.w, s.y * r.h}; }
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        std::uint64_t last_used = 0;
    };
    struct SpriteEntry {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
    };

    void DrawUi(SceneObject& object, const RectF& parent_layout, const Xform& parent, float alpha);
    void DrawWorld(SceneObject& object, const Camera& camera, float alpha, Vec2 scale);
    void DrawComponents(SceneObject& object, const RectF& rect, float alpha, Vec2 scale);
    void DrawImage(const Image& image, const RectF& rect, Color tint, float alpha);
    void DrawTexture(SDL_Texture* tex, int tw, int th, const RectF& rect, Color c, float slice);
    void DrawRadial(SDL_Texture* tex, const RectF& rect, Color c, float amount, bool reverse);
    void DrawText(const Text& text, const RectF& layout_rect, const RectF& rect, float alpha, Vec2 scale,
                  const SceneObject& object);
    const TextEntry* TextTexture(const Text& text, const TextFit& fit);
    void EvictTexts();

    SDL_Renderer* sdl_;
    int quality_ = 2;
    std::uint64_t frame_ = 0;
    Stats stats_;
    std::map<std::string, TextEntry> texts_;
    std::map<std::string, SpriteEntry> sprites_;
};

}  // namespace quill::engine
