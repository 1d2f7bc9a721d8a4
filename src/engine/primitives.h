// What an object's components draw: fills, pictures (whole, nine-slice, radial), line charts and
// labels, each through the damage tracker as one or a few operations.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render_types.h"

struct SDL_Vertex;

namespace quill::engine {

class DamageTracker;
class Image;
class LineChart;
class PanelCache;
class SceneObject;
class Text;
class TextureCache;

class Primitives final {
  public:
    Primitives(RenderContext& ctx, DamageTracker& out, TextureCache& textures)
        : ctx_(ctx), out_(out), textures_(textures) {}

    // The images' shown-size copies come from here while it is set; nullptr draws them from
    // their sprites every frame.
    void SetPanels(PanelCache* panels) { panels_ = panels; }
    // A shadow under an opaque panel is drawn only where it shows around the panel; off, whole.
    void SetShadowRims(bool on) { shadow_rims_ = on; }

    // The frame's background; not drawn where `hidden`, though it is part of the picture.
    void Clear(Color c, bool hidden);
    // The background again, over `area` (which may lie past the canvas, in a texture's pixels).
    void Backdrop(const RectF& area);
    const std::uint8_t* clear_rgb() const { return clear_rgb_; }
    void Fill(const RectF& r, Color c);
    void Copy(const Tex& tex, const int* src, const RectF& dst, Color c);
    // Draws at once, not through the tracker: for what is already one of its operations.
    void Blit(const Tex& tex, const int* src, const RectF& dst, const std::uint8_t* rgba);
    // The object's images, labels and charts, in their order, over `rect`.
    void Components(SceneObject& object, const RectF& rect, float alpha, Vec2 scale);

  private:
    // A copy of `w` by `h` pixels to `dst` is scaled on the output: a clip cutting it would make
    // it sample apart from the same copy drawn uncut.
    bool Scaled(int w, int h, const RectF& dst) const;
    void Geometry(const Tex& tex, const std::vector<SDL_Vertex>& verts,
                  const std::vector<int>& indices);
    void GeometryNow(const Tex& tex, const std::vector<SDL_Vertex>& verts,
                     const std::vector<int>& indices);
    void DrawImage(const Image& image, const RectF& rect, Color tint, float alpha);
    // `hidden`, in output pixels, is covered by what is drawn next: left out.
    void DrawTexture(const Tex& tex, const RectF& rect, Color c, float slice, const Image* owner,
                     const IRect* hidden = nullptr);
    void BlitAround(const Tex& tex, int x, int y, const IRect& hole, const std::uint8_t* rgba);
    void DrawRadial(const Tex& tex, const RectF& rect, Color c, float amount, bool reverse);
    void DrawChart(const LineChart& chart, const RectF& rect, float alpha, Vec2 scale);
    void DrawText(const Text& text, const RectF& layout_rect, const RectF& rect, float alpha,
                  Vec2 scale, const SceneObject& object);

    RenderContext& ctx_;
    DamageTracker& out_;
    TextureCache& textures_;
    PanelCache* panels_ = nullptr;
    bool shadow_rims_ = true;
    std::uint8_t clear_rgb_[3] = {0, 0, 0};  // the frame's background, for the letterbox too
};

}  // namespace quill::engine
