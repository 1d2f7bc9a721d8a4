// Draws scenes through an SDL renderer: sprites (cached textures), nine-slice panels,
// fills, and text laid out once per change and kept as a texture. It remembers what it drew
// last, so a loop can skip a frame whose picture would be the same.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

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
    // Draws only when the picture differs from the one drawn last (or after Invalidate);
    // false when nothing was drawn, so there is nothing to present.
    bool DrawIfChanged(const SceneManager& scenes, const Camera* camera);
    // The target lost its pixels (a resized or exposed window): the next frame draws.
    void Invalidate() { drawn_valid_ = false; }

    struct Stats {
        std::uint64_t text_rasterized = 0;  // labels laid out and rendered anew
        std::uint64_t sprites_loaded = 0;
        std::uint64_t draw_calls = 0;
        std::uint64_t frames_drawn = 0;
        std::uint64_t frames_skipped = 0;  // unchanged pictures, not drawn again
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
    // A texture with its size and an id never reused, so a picture's fingerprint cannot
    // mistake a new texture at a freed one's address for the old one.
    struct Tex {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        std::uint64_t id = 0;
    };
    struct TextEntry : Tex {
        std::uint64_t last_used = 0;
    };
    using SpriteEntry = Tex;

    void DrawUi(SceneObject& object, const RectF& parent_layout, const Xform& parent, float alpha);
    void DrawWorld(SceneObject& object, const Camera& camera, float alpha, Vec2 scale);
    void DrawComponents(SceneObject& object, const RectF& rect, float alpha, Vec2 scale);
    void DrawImage(const Image& image, const RectF& rect, Color tint, float alpha);
    void DrawTexture(const Tex& tex, const RectF& rect, Color c, float slice);
    void DrawRadial(const Tex& tex, const RectF& rect, Color c, float amount, bool reverse);
    void DrawText(const Text& text, const RectF& layout_rect, const RectF& rect, float alpha, Vec2 scale,
                  const SceneObject& object);
    const TextEntry* TextTexture(const Text& text, const TextFit& fit);
    const Tex& SpriteTex(const std::string& name);
    void EvictTexts();
    void Walk(const SceneManager& scenes, const Camera* camera);

    // Every output goes through these: while not painting they only add to the fingerprint.
    void Mix(const void* data, std::size_t size);
    template <typename T>
    void MixValue(const T& value) {
        Mix(&value, sizeof value);
    }
    void OutClear(Color c);
    void OutClip(const RectF* clip);
    void OutFill(const RectF& r, Color c);
    void OutCopy(const Tex& tex, const int* src, const RectF& dst, Color c);
    void OutGeometry(const Tex& tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices);

    SDL_Renderer* sdl_;
    bool painting_ = true;
    std::uint64_t hash_ = 0;
    std::uint64_t drawn_hash_ = 0;
    bool drawn_valid_ = false;
    std::uint64_t next_tex_id_ = 1;
    int quality_ = 2;
    std::uint64_t frame_ = 0;
    Stats stats_;
    std::map<std::string, TextEntry> texts_;
    std::map<std::string, SpriteEntry> sprites_;
};

}  // namespace quill::engine
