// What the renderer's parts share: pixel rectangles, transforms, textures, drawing operations,
// the fingerprint hash and the counters. No SDL header: the renderer's users see this too.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace quill::engine {

class SceneObject;

struct IRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const IRect&) const = default;
};

namespace rects {

// Damage is kept in whole canvas pixels, a pixel wider all round for filtering and rounding.
inline constexpr int kDamageMargin = 2;

inline IRect Intersect(const IRect& a, const IRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return x1 > x0 && y1 > y0 ? IRect{x0, y0, x1 - x0, y1 - y0} : IRect{};
}
inline IRect Union(const IRect& a, const IRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
inline bool Empty(const IRect& r) {
    return r.w <= 0 || r.h <= 0;
}
inline bool Overlap(const IRect& a, const IRect& b) {
    return !Empty(Intersect(a, b));
}
// Within `limit`: the canvas, or the texture being drawn.
inline IRect Bounds(const RectF& r, const IRect& limit) {
    const int x0 = static_cast<int>(std::floor(r.x)) - kDamageMargin;
    const int y0 = static_cast<int>(std::floor(r.y)) - kDamageMargin;
    const int x1 = static_cast<int>(std::ceil(r.x + r.w)) + kDamageMargin;
    const int y1 = static_cast<int>(std::ceil(r.y + r.h)) + kDamageMargin;
    return Intersect({x0, y0, x1 - x0, y1 - y0}, limit);
}

}  // namespace rects

inline constexpr IRect kCanvasRect{0, 0, static_cast<int>(kCanvasWidth),
                                   static_cast<int>(kCanvasHeight)};

// FNV-1a: enough to tell two pictures apart, and cheap next to drawing either.
struct Fnv {
    static constexpr std::uint64_t kBasis = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t h = kBasis;
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * kPrime;
    }
    template <typename T>
    Fnv& Add(const T& value) {
        Bytes(&value, sizeof value);
        return *this;
    }
};

struct Xform {
    Vec2 s{1.0f, 1.0f};
    Vec2 t{};
    RectF Apply(const RectF& r) const {
        return {s.x * r.x + t.x, s.y * r.y + t.y, s.x * r.w, s.y * r.h};
    }
};

// Where an object goes: its layout, its transform and its alpha.
struct Placed {
    RectF layout;
    Xform x;
    Xform rest;  // the parent's with the panel's zoom, before its own scale and offset
    float alpha = 1.0f;
};

// Draws an object and its children under a transform, as the frame would: what a cache draws
// into its texture.
using DrawTree = std::function<void(SceneObject&, const RectF&, const Xform&, float)>;

// A texture with its size and an id never reused, so a picture's fingerprint cannot
// mistake a new texture at a freed one's address for the old one.
struct Tex {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    std::uint64_t id = 0;
    bool opaque = false;         // every pixel fully covers: drawn unblended when not faded
    int opaque_inset = 1 << 30;  // how far in from every edge all pixels cover; unknown: far
    bool deferred = false;       // a picture not rasterised at its own size until drawn so
};

// One drawing operation of a frame: what it draws and where it may touch, in canvas pixels.
struct Op {
    std::uint64_t hash;
    IRect bounds;
    // A scaled layer samples apart where a clip cuts it: drawn again whole or not at all.
    bool whole = false;
};

struct RenderStats {
    std::uint64_t text_rasterized = 0;  // labels laid out and rendered anew
    std::uint64_t sprites_loaded = 0;
    std::uint64_t draw_calls = 0;
    std::uint64_t frames_drawn = 0;
    std::uint64_t frames_skipped = 0;    // unchanged pictures, not drawn again
    std::uint64_t frames_partial = 0;    // drawn again only where they changed
    std::uint64_t panels_cached = 0;     // images rendered into a texture of their shown size
    std::uint64_t layers_drawn = 0;      // animated objects drawn as they rest into a texture
    std::uint64_t underlays_kept = 0;    // frames that took what lies under one from its texture
    std::uint64_t underlays_seeded = 0;  // underlays begun from the last frame on the target
    std::uint64_t shadows_cut = 0;       // shadows drawn only around their opaque panel
    std::uint64_t slides_kept = 0;       // frames that copied a sliding object from its texture
    std::size_t slide_bytes = 0;         // the sliding object's texture, while it is kept
    std::size_t cached_texts = 0;
    std::size_t sprites_kept = 0;  // pictures held at their own size
};

// What every part of one renderer reads: the SDL renderer, the frame count, the quality level
// of this frame, the counters, and the source of texture ids.
struct RenderContext {
    SDL_Renderer* sdl = nullptr;
    std::uint64_t frame = 0;
    int quality = 2;
    RenderStats stats;
    std::uint64_t next_id = 1;
    std::uint64_t NewId() { return next_id++; }
    // Bytes of pictures let go since the allocator was last asked to give its free pages back.
    std::size_t released = 0;
    void Released(const Tex& tex) {
        released += 4 * static_cast<std::size_t>(tex.w) * static_cast<std::size_t>(tex.h);
    }
    // The output's pixels per canvas pixel, as the logical size scales it.
    Vec2 Scale() const;
    // The whole canvas in output pixels.
    int OutputWidth() const;
    int OutputHeight() const;
};

// A nine-piece panel's edges in whole output pixels. Each piece's rectangle is cut to whole
// pixels on its own, so edges between pixels would leave a row of what is under the panel
// showing between two pieces at a scale like a small screen's 0.625.
struct PieceEdges {
    long x[4];
    long y[4];
};

inline PieceEdges NineEdges(const RectF& r, float slice, float kx, float ky) {
    const float bd = std::min({slice, r.w * 0.5f, r.h * 0.5f});
    const auto px = [](float v, float k) { return std::lround(v * k); };
    return {{px(r.x, kx), px(r.x + bd, kx), px(r.x + r.w - bd, kx), px(r.x + r.w, kx)},
            {px(r.y, ky), px(r.y + bd, ky), px(r.y + r.h - bd, ky), px(r.y + r.h, ky)}};
}

}  // namespace quill::engine
