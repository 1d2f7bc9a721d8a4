// The drawing of components: every output goes through the damage tracker, which while the
// frame is only walked notes the operation and while it is painted draws it where it changed.
#include "engine/primitives.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/chart.h"
#include "engine/damage_tracker.h"
#include "engine/scene.h"
#include "engine/text_layout.h"
#include "engine/texture_cache.h"
#include "engine/widgets.h"

namespace quill::engine {

namespace {

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_FRect ToFRect(const RectF& r) {
    return {r.x, r.y, r.w, r.h};
}

// An empty string measures 0 without asking SDL_ttf. The width is in the font's own pixels, so
// DrawText multiplies it by the object's scale.
int Measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

// Looks at the image's own object and then at its direct parent, no further. On its own object a
// button without a target tints the image; a button on the parent must name the image as its
// target. With no match the default Color is returned and multiplied in by DrawImage.
Color ButtonTint(const SceneObject& object, const Image& image) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (auto* button = o->GetComponent<Button>()) {
            if (button->target == &image || (!button->target && o == &object))
                return button->CurrentTint();
        }
        if (o != &object) break;  // a button tints its own image or the one it names
    }
    return {};
}

// Output pixels back on the canvas, a hundredth of a pixel in, so that neither rounding nor
// truncation moves an edge.
RectF OnPixels(long x, long y, long w, long h, float kx, float ky) {
    // With a scale of 2, pixel 10 becomes 5.005 on the canvas; scaled up again it is 10.01, which
    // both truncates and rounds to 10. Widths and heights get the same hundredth, so 19.999 cannot
    // turn into 19.
    const auto c = [](long v, float k) { return (static_cast<float>(v) + 0.01f) / k; };
    return {c(x, kx), c(y, ky), c(w, kx), c(h, ky)};
}

// The border is held to half the texture, so opposite borders cannot overlap: a slice of 20 on a
// texture 30 wide gives 15. A slice below 1 truncates to 0, which means a plain copy without
// pieces.
int SliceOf(const Tex& tex, float slice) {
    return slice <= 0.0f ? 0 : std::min({static_cast<int>(slice), tex.w / 2, tex.h / 2});
}

}  // namespace

// The colour's alpha is ignored. The colour is kept in clear_rgb_ for Backdrop, so a frame's Clear
// has to come before its Backdrop. A hidden clear still emits the same operation with the same
// hash; it just puts down no pixels.
void Primitives::Clear(Color c, bool hidden) {
    const std::uint8_t rgb[3] = {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
    std::copy(std::begin(rgb), std::end(rgb), std::begin(clear_rgb_));
    Fnv f;
    f.Add('c').Add(rgb);
    out_.Emit(f.h, {0.0f, 0.0f, kCanvasWidth, kCanvasHeight}, [&] {
        if (hidden) return;
        SDL_SetRenderDrawColor(ctx_.sdl, rgb[0], rgb[1], rgb[2], 255);
        if (!out_.partial) {
            SDL_RenderClear(ctx_.sdl);
            return;
        }
        // A clear ignores the clip; a fill keeps to it.
        SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(ctx_.sdl, nullptr);
        // Blend is the mode the other fills rely on: Fill sets no mode of its own when its alpha
        // is below 255.
        SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_BLEND);
    });
}

// Puts the last Clear's colour back under an area. The area reaches the tracker only as the
// operation's bounds; the fill itself names no rectangle, so the clip in force decides which
// pixels it touches.
void Primitives::Backdrop(const RectF& area) {
    Fnv f;
    f.Add('b').Add(clear_rgb_);
    out_.Emit(f.h, area, [&] {
        SDL_SetRenderDrawColor(ctx_.sdl, clear_rgb_[0], clear_rgb_[1], clear_rgb_[2], 255);
        SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(ctx_.sdl, nullptr);  // keeps to the clip
        SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_BLEND);
    });
}

// The colour is cut to bytes before hashing, so two colours that would be drawn alike also hash
// alike. The drawing lambda holds locals by reference, here and in the other methods, so Emit has
// to run it before returning and must not keep it.
void Primitives::Fill(const RectF& r, Color c) {
    const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    Fnv f;
    f.Add('f').Add(r).Add(rgba);
    out_.Emit(f.h, r, [&] {
        ++ctx_.stats.draw_calls;
        SDL_SetRenderDrawColor(ctx_.sdl, rgba[0], rgba[1], rgba[2], rgba[3]);
        const SDL_FRect fr = ToFRect(r);
        // An opaque fill covers what is under it: a plain store instead of a blend.
        if (rgba[3] == 255) SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(ctx_.sdl, &fr);
        if (rgba[3] == 255) SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_BLEND);
    });
}

// A null src means the whole texture; otherwise it holds x, y, width and height in texture pixels.
// Quality is part of the hash because Blit picks its filter by it, so a change of quality changes
// the picture.
void Primitives::Copy(const Tex& tex, const int* src, const RectF& dst, Color c) {
    const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    Fnv f;
    f.Add('t').Add(tex.id).Add(ctx_.quality).Add(dst).Add(rgba);
    if (src) f.Bytes(src, 4 * sizeof(int));
    const bool whole = out_.whole;
    // The flag is shared state on the tracker. It is only ever raised here, never lowered, so a
    // caller that already asked for whole drawing keeps it, and the old value is put back after
    // Emit.
    out_.whole = whole || Scaled(src ? src[2] : tex.w, src ? src[3] : tex.h, dst);
    out_.Emit(f.h, dst, [&] {
        ++ctx_.stats.draw_calls;
        Blit(tex, src, dst, rgba);
    });
    out_.whole = whole;
}

bool Primitives::Scaled(int w, int h, const RectF& dst) const {
    // The output's size of the copy, as the renderer cuts it down to whole pixels.
    const Vec2 k = ctx_.Scale();
    // Truncation decides: at a scale of 2, a destination 50.4 wide is 100.8 pixels, cut to 100, so
    // a source 100 wide counts as unscaled.
    return static_cast<int>(dst.w * k.x) != w || static_cast<int>(dst.h * k.y) != h;
}

// Filter, colour and alpha stay set on an SDL texture between draws, so each copy sets them all
// afresh instead of trusting what the last user of the texture left.
void Primitives::Blit(const Tex& tex, const int* src, const RectF& dst, const std::uint8_t* rgba) {
    SDL_SetTextureScaleMode(tex.texture,
                            ctx_.quality == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(tex.texture, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(tex.texture, rgba[3]);
    const SDL_Rect src_rect = src ? SDL_Rect{src[0], src[1], src[2], src[3]} : SDL_Rect{};
    const SDL_FRect fr = ToFRect(dst);
    // An opaque picture covers what is under it: a plain store instead of a blend.
    const bool store = tex.opaque && rgba[3] == 255;
    if (store) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(ctx_.sdl, tex.texture, src ? &src_rect : nullptr, &fr);
    // The blend mode must go back, because GeometryNow draws with the same textures and does not
    // set it.
    if (store) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
}

// The hash covers the raw vertices and indices, so moving one vertex makes a different operation.
// SDL_Vertex is floats and colour bytes without padding, so its bytes hold no stray values.
void Primitives::Geometry(const Tex& tex, const std::vector<SDL_Vertex>& verts,
                          const std::vector<int>& indices) {
    Fnv f;
    f.Add('g').Add(tex.id);
    f.Bytes(verts.data(), verts.size() * sizeof(SDL_Vertex));
    f.Bytes(indices.data(), indices.size() * sizeof(int));
    // The box starts inside out and grows around the vertices: x from 100 to 300 gives x 100 and
    // width 200. Without vertices its size would be negative, so callers pass at least one
    // triangle.
    float x0 = kCanvasWidth, y0 = kCanvasHeight, x1 = 0.0f, y1 = 0.0f;
    for (const SDL_Vertex& v : verts) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    out_.Emit(f.h, {x0, y0, x1 - x0, y1 - y0}, [&] { GeometryNow(tex, verts, indices); });
}

void Primitives::GeometryNow(const Tex& tex, const std::vector<SDL_Vertex>& verts,
                             const std::vector<int>& indices) {
    ++ctx_.stats.draw_calls;
    // A Tex without a texture is allowed: SDL then fills the triangles with the vertex colours
    // alone. With one, the tint left by an earlier Blit has to be reset or it would multiply into
    // those colours.
    if (tex.texture) {
        // Geometry carries the colour in its vertices.
        SDL_SetTextureAlphaMod(tex.texture, 255);
        SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
        SDL_SetTextureScaleMode(tex.texture,
                                ctx_.quality == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    SDL_RenderGeometry(ctx_.sdl, tex.texture, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// Draws an object's components in their stored order, so later ones lie over earlier ones. The
// rect is already scaled; the scale is passed along for sizes such as glyphs and line widths.
void Primitives::Components(SceneObject& o, const RectF& rect, float alpha, Vec2 scale) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& comp = o.ComponentAt(i);
        if (!comp.enabled() || comp.destroyed()) continue;
        // While covered is set, components are passed over without emitting anything until the one
        // named by cover turns up; that one clears the flag and is drawn, as is what follows. The
        // flag lives on the tracker, so the skipping carries on into the next object if the cover
        // is not in this one.
        if (out_.covered) {
            if (&comp != out_.cover) continue;
            out_.covered = false;
        }
        if (auto* image = dynamic_cast<Image*>(&comp)) {
            DrawImage(*image, rect, ButtonTint(o, *image), alpha);
        } else if (auto* text = dynamic_cast<Text*>(&comp)) {
            // Text is laid out in the unscaled box: a rect 200 wide at a scale of 2 is laid out at
            // 100. A scale of 0 keeps the rect's size to avoid dividing by zero.
            const RectF layout{rect.x, rect.y, scale.x != 0.0f ? rect.w / scale.x : rect.w,
                               scale.y != 0.0f ? rect.h / scale.y : rect.h};
            DrawText(*text, layout, rect, alpha, scale, o);
        } else if (auto* chart = dynamic_cast<LineChart*>(&comp)) {
            DrawChart(*chart, rect, alpha, scale);
        }
    }
}

// The layers go from back to front: grid, then each series with its fill under its line, then the
// axes. Thicknesses follow the smaller of the two scales, held to at least 0.01.
void Primitives::DrawChart(const LineChart& chart, const RectF& rect, float alpha, Vec2 scale) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    const float k = std::max(0.01f, std::min(scale.x, scale.y));
    const auto faded = [alpha](Color c) {
        c.a *= alpha;
        return c;
    };
    // A colour that has faded out entirely emits no operation at all.
    const auto rect_of = [&](const RectF& r, Color c) {
        if (c.a * alpha > 0.0f) Fill(r, faded(c));
    };
    // Grid lines keep at least one canvas unit: at a scale of 0.25 the 2 units would shrink to 0.5
    // and are raised to 1.
    const float grid_h = std::max(1.0f, 2.0f * k);
    for (const float g : chart.grid) {
        const float y = chart.Map({chart.x_min, g}, rect).y;
        // Grid values outside the chart are dropped here because the clip is set only afterwards;
        // one unit of slack keeps lines that lie right on the edge.
        if (y >= rect.y - 1.0f && y <= rect.y + rect.h + 1.0f)
            rect_of({rect.x, y - grid_h * 0.5f, rect.w, grid_h}, chart.grid_color);
    }
    // The data may reach past the frame's edges; nothing is drawn beyond them.
    const RectF frame{rect.x, rect.y, rect.w + 1.0f, rect.h + 1.0f};
    out_.Clip(&frame);
    static const Tex kNone;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    const auto vertex = [&verts](Vec2 p, Color c) {
        SDL_Vertex v;
        v.position = {p.x, p.y};
        v.color = ToSdl(c);
        v.tex_coord = {0.0f, 0.0f};
        verts.push_back(v);
    };
    // Vertices are gathered three to a triangle, so the indices simply count up. Each flush is one
    // operation, and the list is emptied for the next batch; an empty batch must not reach
    // Geometry, whose bounds need vertices.
    const auto flush = [&] {
        if (verts.empty()) return;
        indices.resize(verts.size());
        for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
        Geometry(kNone, verts, indices);
        verts.clear();
    };
    const float bottom = rect.y + rect.h;
    for (const LineChart::Series& s : chart.series) {
        std::vector<Vec2> pts;
        pts.reserve(s.points.size());
        for (const Vec2& p : s.points) pts.push_back(chart.Map(p, rect));
        if (s.fill.a * alpha > 0.0f) {
            const Color c = faded(s.fill);
            // Each pair of neighbouring points gives two triangles reaching down to the chart's
            // bottom. A series with a single point has no area to fill.
            for (std::size_t i = 1; i < pts.size(); ++i) {
                const Vec2 a = pts[i - 1], b = pts[i];
                vertex(a, c), vertex(b, c), vertex({b.x, bottom}, c);
                vertex(a, c), vertex({b.x, bottom}, c), vertex({a.x, bottom}, c);
            }
            // The fill goes out before the line is gathered, so the line is drawn over it.
            flush();
        }
        if (s.line.a * alpha <= 0.0f) continue;
        const Color c = faded(s.line);
        // Half the thickness, since the line spreads to both sides of its path: a thickness of 4
        // at a scale of 0.5 gives 1. The floor of 0.5 keeps the line at least one unit wide.
        const float half = std::max(0.5f, s.thickness * k * 0.5f);
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const Vec2 a = pts[i - 1], b = pts[i];
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float len = std::sqrt(dx * dx + dy * dy);
            // Two equal points have no direction and would divide by zero; the round joint below
            // still marks the spot.
            if (len <= 0.0f) continue;
            // The segment's normal, scaled to half the thickness: dx 3, dy 4 and half 2 give
            // (-1.6, 1.2). Adding and taking it away at both ends makes the quad's four corners.
            const Vec2 n{-dy / len * half, dx / len * half};
            vertex(a + n, c), vertex(a - n, c), vertex(b - n, c);
            vertex(a + n, c), vertex(b - n, c), vertex(b + n, c);
        }
        // Round joints and ends, so bends show no notches.
        constexpr int kSides = 8;
        // Eight triangles around each point, with the line's half thickness as radius. A series of
        // one point therefore shows as a dot.
        for (const Vec2& p : pts) {
            for (int j = 0; j < kSides; ++j) {
                const float t0 = 6.2831853f * static_cast<float>(j) / kSides;
                const float t1 = 6.2831853f * static_cast<float>(j + 1) / kSides;
                vertex(p, c);
                vertex({p.x + std::cos(t0) * half, p.y + std::sin(t0) * half}, c);
                vertex({p.x + std::cos(t1) * half, p.y + std::sin(t1) * half}, c);
            }
        }
        flush();
    }
    // The clip ends before the axes, whose left and lower halves lie outside the chart's rectangle
    // and would be cut off.
    out_.Clip(nullptr);
    const float axis = std::max(1.0f, chart.axis_thickness * k);
    rect_of({rect.x - axis * 0.5f, rect.y, axis, rect.h}, chart.axis_color);
    // Starts half a thickness to the left so the corner is closed: at x 100, width 200 and
    // thickness 4 it runs from 98 to 300.
    rect_of({rect.x - axis * 0.5f, bottom - axis * 0.5f, rect.w + axis * 0.5f, axis},
            chart.axis_color);
}

void Primitives::DrawImage(const Image& image, const RectF& rect_in, Color tint, float alpha) {
    Color c = image.color * tint;
    c.a *= alpha;
    if (c.a <= 0.0f || rect_in.w <= 0.0f || rect_in.h <= 0.0f) return;
    if (image.fill_method != FillMethod::None && image.fill_amount() <= 0.0f) return;
    static const Tex kNone;
    const Tex& tex = image.sprite.empty() ? kNone : textures_.SpriteTex(image.sprite);
    const int tw = tex.w, th = tex.h;
    RectF rect = rect_in;
    // A deferred texture has its size but not yet its pixels, and the size is enough here. A 100
    // by 50 sprite in a 200 by 200 box gets k 2, so 200 by 100, moved down 50 to the middle.
    if (image.preserve_aspect && (tex.texture || tex.deferred) && tw > 0 && th > 0) {
        const float k = std::min(rect.w / static_cast<float>(tw), rect.h / static_cast<float>(th));
        const float w = static_cast<float>(tw) * k, h = static_cast<float>(th) * k;
        rect = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
    }
    if (image.fill_method == FillMethod::Radial360) {
        // DrawRadial uses the texture directly and loads nothing itself, so a deferred sprite
        // needs its pixels now.
        if (!image.sprite.empty()) textures_.Loaded(image.sprite);
        if (ctx_.quality >= 2 && image.shadow)
            DrawRadial(tex, {rect.x, rect.y + 6.0f, rect.w, rect.h}, {0, 0, 0, 0.22f * c.a},
                       image.fill_amount(), image.fill_reverse);
        DrawRadial(tex, rect, c, image.fill_amount(), image.fill_reverse);
        return;
    }
    bool clipped = false;
    // A partly filled image is clipped, not squeezed: at 0.25 a box 200 wide shows its left 50
    // units, or its right 50 when reversed. The vertical fill rises from the bottom unless
    // reversed. The clip is set before the shadow, so the shadow is cut along with the picture.
    if (image.fill_method != FillMethod::None && image.fill_amount() < 1.0f) {
        RectF part = rect;
        const float f = image.fill_amount();
        if (image.fill_method == FillMethod::Horizontal) {
            part.w = rect.w * f;
            if (image.fill_reverse) part.x = rect.x + rect.w - part.w;
        } else {
            part.h = rect.h * f;
            if (!image.fill_reverse) part.y = rect.y + rect.h - part.h;
        }
        out_.Clip(&part);
        clipped = true;
    }
    if (ctx_.quality >= 2 && image.shadow) {
        // Under a panel whose middle is opaque only the shadow's rim shows: the middle drawn over
        // it replaces every pixel there, so it is left out (a shadow blends at 15 ns a pixel).
        const int b = SliceOf(tex, image.slice);
        IRect hidden{};
        if (shadow_rims_ && b > 0 && tex.opaque_inset <= b && ToByte(c.a) == 255) {
            float kx = 1.0f, ky = 1.0f;
            SDL_RenderGetScale(ctx_.sdl, &kx, &ky);
            // The edges come from the panel, not from the shadow six units lower, because it is
            // the panel that hides it. They are output pixels: a middle from 20 to 120 hides 22 to
            // 118. A middle of 4 pixels or less leaves nothing to hide, and the shadow is drawn in
            // full.
            const PieceEdges e = NineEdges(rect, static_cast<float>(b), kx, ky);
            // A pixel's margin for the filter along the middle piece's edges.
            hidden = {static_cast<int>(e.x[1]) + 2, static_cast<int>(e.y[1]) + 2,
                      static_cast<int>(e.x[2] - e.x[1]) - 4, static_cast<int>(e.y[2] - e.y[1]) - 4};
        }
        DrawTexture(tex, {rect.x, rect.y + 6.0f, rect.w, rect.h},
                    {0.16f, 0.09f, 0.05f, 0.25f * c.a}, image.slice, &image,
                    rects::Empty(hidden) ? nullptr : &hidden);
    }
    DrawTexture(tex, rect, c, image.slice, &image);
    if (clipped) out_.Clip(nullptr);
}

// Tries three ways in turn: a ready picture from the panel cache, the sprite itself in one or nine
// pieces, and a flat fill in the same colour when there are no pixels. hidden is used only with a
// cached picture that has a border; the other ways draw everything.
void Primitives::DrawTexture(const Tex& tex, const RectF& r, Color c, float slice,
                             const Image* owner, const IRect* hidden) {
    if (!tex.texture && !tex.deferred) {
        Fill(r, c);
        return;
    }
    const int b = SliceOf(tex, slice);
    const Tex* sized =
        panels_ && owner ? panels_->Panel(*owner, tex, b, r, !out_.painting) : nullptr;
    if (!sized) {
        // The pixels are loaded only once the cache has nothing to offer, so a cached panel does
        // not need its sprite loaded. The check below relies on this filling in the very entry
        // that tex refers to.
        if (owner) textures_.Loaded(owner->sprite);  // the same entry, now with its pixels
        if (!tex.texture) {
            Fill(r, c);  // not readable after all
            return;
        }
    }
    const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    // One operation whether it comes from the cache or not: the cache changes the cost, not the
    // picture.
    Fnv f;
    f.Add('i').Add(tex.id).Add(b).Add(ctx_.quality).Add(r).Add(rgba);
    // Scaled from the sprite, a picture samples apart where a clip cuts it: drawn again whole.
    const bool whole = out_.whole;
    // Nine pieces without a cached picture count as scaled whatever the size, since the edges and
    // the middle stretch.
    out_.whole = whole || (!sized && (b > 0 || Scaled(tex.w, tex.h, r)));
    out_.Emit(f.h, r, [&] {
        ++ctx_.stats.draw_calls;
        if (sized && b == 0) {
            Blit(*sized, nullptr, r, rgba);
            return;
        }
        if (sized) {
            // Where the pieces would go, so the kept picture covers the same pixels.
            float kx = 1.0f, ky = 1.0f;
            SDL_RenderGetScale(ctx_.sdl, &kx, &ky);
            const PieceEdges e = NineEdges(r, static_cast<float>(b), kx, ky);
            // The hole is in output pixels, so the picture's corner is passed in output pixels
            // too.
            if (hidden) {
                BlitAround(*sized, static_cast<int>(e.x[0]), static_cast<int>(e.y[0]), *hidden,
                           rgba);
                return;
            }
            Blit(*sized, nullptr,
                 OnPixels(e.x[0], e.y[0], e.x[3] - e.x[0], e.y[3] - e.y[0], kx, ky), rgba);
            return;
        }
        if (b == 0) {
            Blit(tex, nullptr, r, rgba);
            return;
        }
        // Nine pieces: corners keep their size, edges stretch one way, the middle both.
        float kx = 1.0f, ky = 1.0f;
        SDL_RenderGetScale(ctx_.sdl, &kx, &ky);
        // The cuts in the texture: 64 wide with a border of 16 gives 0, 16, 48 and 64. The
        // matching edges in e are whole output pixels shared by neighbouring pieces, so no seam
        // opens between them.
        const int sx[4] = {0, b, tex.w - b, tex.w};
        const int sy[4] = {0, b, tex.h - b, tex.h};
        const PieceEdges e = NineEdges(r, static_cast<float>(b), kx, ky);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const int src[4] = {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
                // A border of exactly half the texture leaves no middle, and a small rectangle may
                // leave no room for one; such empty pieces are skipped.
                if (src[2] <= 0 || src[3] <= 0 || e.x[col + 1] <= e.x[col] ||
                    e.y[row + 1] <= e.y[row])
                    continue;
                Blit(tex, src,
                     OnPixels(e.x[col], e.y[row], e.x[col + 1] - e.x[col], e.y[row + 1] - e.y[row],
                              kx, ky),
                     rgba);
            }
        }
    });
    out_.whole = whole;
}

// Draws the texture, unscaled with its corner at output pixel x, y, as up to four strips around
// the hole. The strips must not overlap, or a translucent shadow would blend twice and show darker
// there.
void Primitives::BlitAround(const Tex& tex, int x, int y, const IRect& hole,
                            const std::uint8_t* rgba) {
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(ctx_.sdl, &kx, &ky);
    // The hole in the texture's own pixels; an unscaled copy cut into parts gives each part's
    // pixels as the whole copy would.
    const int x0 = std::clamp(hole.x - x, 0, tex.w),
              x1 = std::clamp(hole.x + hole.w - x, x0, tex.w);
    // Clamping keeps the hole inside the texture and its end no earlier than its start, so no
    // strip gets a negative size.
    const int y0 = std::clamp(hole.y - y, 0, tex.h),
              y1 = std::clamp(hole.y + hole.h - y, y0, tex.h);
    ++ctx_.stats.shadows_cut;
    // Above, below, left, right. For a 100 by 80 texture whose hole runs from 12 to 88 across and
    // 6 to 56 down: 100 by 6, 100 by 24, and two of 12 by 50.
    const int parts[4][4] = {{0, 0, tex.w, y0},
                             {0, y1, tex.w, tex.h - y1},
                             {0, y0, x0, y1 - y0},
                             {x1, y0, tex.w - x1, y1 - y0}};
    for (const auto& src : parts) {
        if (src[2] <= 0 || src[3] <= 0) continue;
        Blit(tex, src, OnPixels(x + src[0], y + src[1], src[2], src[3], kx, ky), rgba);
    }
}

// Draws the swept part of the rectangle as a fan of triangles about its centre. The rectangle must
// have a size above zero, as the texture coordinates divide by it; DrawImage turns empty ones
// away.
void Primitives::DrawRadial(const Tex& tex, const RectF& r, Color c, float amount, bool reverse) {
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    const Vec2 centre = r.Center();
    const float pi = 3.14159265358979f;
    const float sweep = amount * 2.0f * pi * (reverse ? -1.0f : 1.0f);
    const float start = -pi * 0.5f;  // the top; screen y grows down, so + is clockwise
    std::vector<float> angles;
    // 64 steps make a full turn, so a quarter takes 16; tiny amounts still get 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64.0f)));
    for (int i = 0; i <= steps; ++i)
        angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    // The rectangle's corners, where the boundary bends, must be vertices too.
    const float corner = std::atan2(hh, hw);
    for (float a : {corner, pi - corner, pi + corner, 2.0f * pi - corner}) {
        // The corner angles run from 0 to a full turn, but the sweep starts at minus a quarter and
        // may go backwards, so each is tried at several turns. In a square the top right corner is
        // at 7/4 pi; one turn less gives -pi/4, inside a clockwise quarter from the top.
        for (float k = -2.0f; k <= 2.0f; k += 1.0f) {
            const float ca = a + k * 2.0f * pi;
            const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
            if (ca > lo && ca < hi) angles.push_back(ca);
        }
    }
    // The corners were added at the end, and the fan joins neighbours in the list, so the angles
    // must be in order.
    std::sort(angles.begin(), angles.end());
    const SDL_Color col = ToSdl(c);
    auto vertex = [&](Vec2 p) {
        SDL_Vertex v;
        v.position = {p.x, p.y};
        v.color = col;
        // Texture coordinates follow the position in the rectangle, so a growing sweep uncovers
        // the picture without bending it.
        v.tex_coord = {(p.x - r.x) / r.w, (p.y - r.y) / r.h};
        return v;
    };
    std::vector<SDL_Vertex> verts;
    verts.push_back(vertex(centre));
    for (float a : angles) {
        const float dx = std::cos(a), dy = std::sin(a);
        // How far the ray goes before it meets a side: the nearer of the vertical and the
        // horizontal one. With hw 50 and hh 30, a ray pointing right has no height, gets 1e9 for
        // hh and stops at 50.
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        verts.push_back(vertex({centre.x + dx * t, centre.y + dy * t}));
    }
    std::vector<int> indices;
    // Vertex 0 is the centre. A full turn needs no closing triangle, as the first and last angles
    // both point at the top.
    for (std::size_t i = 1; i + 1 < verts.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    Geometry(tex, verts, indices);
}

// Fits the text in the unscaled layout box, then places its picture, scaled, in rect. For an input
// field's label the selection goes under the glyphs and the caret over them.
void Primitives::DrawText(const Text& text, const RectF& layout, const RectF& rect, float alpha,
                          Vec2 scale, const SceneObject& object) {
    if (text.text().empty()) return;
    Color c = text.color;
    c.a *= alpha;
    const InputField* field = nullptr;
    // Searches all ancestors, but a field counts only if this very text is its label; other texts
    // inside it get no caret.
    for (const SceneObject* o = &object; o && !field; o = o->parent()) {
        auto* f = o->GetComponent<InputField>();
        if (f && (f->label == &text)) field = f;
    }
    // A field's label goes on even when its own colour is clear, since the selection and the caret
    // have colours of their own.
    if (c.a <= 0.0f && !field) return;
    const TextFit& fit = text.Fitted({layout.w, layout.h});
    const TextureCache::TextEntry* entry = textures_.TextTexture(text, fit);
    if (!entry) return;
    const float w = static_cast<float>(entry->w) * scale.x,
                h = static_cast<float>(entry->h) * scale.y;
    float x = rect.x, y = rect.y;
    if (text.align == HAlign::Center) x = rect.x + (rect.w - w) * 0.5f;
    if (text.align == HAlign::Right) x = rect.x + rect.w - w;
    if (text.valign == VAlign::Middle) y = rect.y + (rect.h - h) * 0.5f;
    if (text.valign == VAlign::Bottom) y = rect.y + rect.h - h;
    x = std::round(x);
    y = std::round(y);
    // Where the boundary before character `chars` of the field's text is drawn.
    TTF_Font* font = field ? FontAt(fit.size, text.bold) : nullptr;
    const auto x_at = [&](std::size_t chars) {
        // An empty field can still have a label with text in it, whose width says nothing about
        // the caret; the caret then goes where the alignment would start the text.
        if (field->text().empty() || !font) {
            if (text.align == HAlign::Center) return rect.x + rect.w * 0.5f;
            return text.align == HAlign::Right ? rect.x + rect.w : rect.x;
        }
        std::size_t bytes = 0;
        for (std::size_t seen = 0; bytes < field->text().size(); ++bytes) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. In "é1",
            // boundary 1 lies at byte 2, so a character is never cut in half. A count past the end
            // measures the whole text.
            if ((static_cast<unsigned char>(field->text()[bytes]) & 0xC0) == 0x80) continue;
            if (seen++ == chars) break;
        }
        return x + static_cast<float>(Measure(font, field->text().substr(0, bytes))) * scale.x;
    };
    // A font size of 20 gives a caret 22 high at a scale of 1. It is centred in the box whatever
    // the text's vertical alignment.
    const float caret_h = static_cast<float>(fit.size) * 1.1f * scale.y;
    const float caret_y = rect.y + (rect.h - caret_h) * 0.5f;
    if (field && field->focused() && field->HasSelection()) {
        const float from = x_at(field->selection_start());
        Color sc = field->selection_color;
        sc.a *= alpha;
        Fill({from, caret_y, x_at(field->selection_end()) - from, caret_h}, sc);
    }
    Copy(*entry, nullptr, {x, y, w, h}, c);
    if (field && field->CaretVisible()) {
        Color cc = field->text_color;
        // The fade replaces the text colour's own alpha instead of multiplying it, so the caret
        // shows even with a translucent text colour.
        cc.a = alpha;
        Fill({x_at(field->caret()), caret_y, std::max(2.0f, 3.0f * scale.x), caret_h}, cc);
    }
}

}  // namespace quill::engine
