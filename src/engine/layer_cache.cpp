// Layers, the underlay under the first of them, and the stretch a software renderer scales them
// into.
#include "engine/layer_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "engine/damage_tracker.h"
#include "engine/primitives.h"
#include "engine/scene.h"

namespace quill::engine {

namespace {

// Drawn frames a window at rest keeps what lies under its pop.
constexpr int kUnderlayRestFrames = 30;

}  // namespace

LayerCache::LayerCache(RenderContext& ctx, DamageTracker& out, Primitives& prims, DrawTree draw,
                       bool stretch)
    : ctx_(ctx), out_(out), prims_(prims), draw_(std::move(draw)), stretch_(stretch) {}

LayerCache::~LayerCache() {
    DropUnderlay();
    DropLayers();
    if (scratch_.texture) SDL_DestroyTexture(scratch_.texture);
}

void LayerCache::SetStretch(bool on) {
    stretch_ = on;
    DropLayers();
}

void LayerCache::Evict() {
    if (underlay_.texture && !under_filling_ && underlay_.last_used != ctx_.frame) DropUnderlay();
    // A layer lives only while its animation runs, and what it is scaled into with it.
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (ctx_.frame - it->second.last_used > 1) {
            DropLayer(it->second);
            it = layers_.erase(it);
        } else {
            ++it;
        }
    }
    if (layers_.empty() && scratch_.texture) {
        ctx_.Released(scratch_);
        SDL_DestroyTexture(scratch_.texture);
        scratch_ = Scratch{};
    }
}

void LayerCache::AtUnderlay(const SceneObject& o, bool popping) {
    if (!popping && &o != underlay_.owner) return;
    if (!out_.painting) {
        // Come to rest, a window is drawn over its underlay a few frames more: its parts then
        // take the place of its picture without the room under it being drawn again.
        if (!first_layer_ && (popping || underlay_.rest < kUnderlayRestFrames)) {
            first_layer_ = &o;
            first_layer_op_ = out_.ops.size();
        }
        return;
    }
    if (&o != first_layer_ || layer_reached_) return;
    layer_reached_ = true;
    underlay_.last_used = ctx_.frame;
    underlay_.rest = popping ? 0 : underlay_.rest + 1;
    if (under_filling_) FinishUnderlay();
}

void LayerCache::DrawLayer(SceneObject& o, const RectF& layout, const Xform& rest, const Xform& x,
                           float alpha, bool over_slide) {
    LayerEntry& e = layers_[&o];
    if (!out_.painting) {
        e.last_used = ctx_.frame;
        // What the layer holds, as it rests: its own fingerprint and extent.
        IRect box{};
        std::uint64_t content = 0;
        {
            const DamageTracker::Nested nested(out_);
            draw_(o, layout, rest, 1.0f);
            for (const Op& op : out_.ops)
                box = rects::Empty(box) ? op.bounds : rects::Union(box, op.bounds);
            content = out_.hash;
        }
        if (rects::Empty(box)) {
            e.content = content;
            e.box = box;
        } else if ((!e.texture && !e.pixels) || e.content != content || e.box.x != box.x ||
                   e.box.y != box.y || e.box.w != box.w || e.box.h != box.h) {
            DropLayer(e);
            if (RenderLayer(o, layout, rest, box, over_slide, e)) {
                e.content = content;
                e.box = box;
            }
        }
    }
    if ((!e.texture && !e.pixels) || rects::Empty(e.box)) {
        draw_(o, layout, x, alpha);  // nothing to cache, or no texture for it
        return;
    }
    // Where the resting box goes under the object's own scale and offset.
    const RectF box{static_cast<float>(e.box.x), static_cast<float>(e.box.y),
                    static_cast<float>(e.box.w), static_cast<float>(e.box.h)};
    const RectF to{o.scale.x * (box.x - rest.t.x) + x.t.x, o.scale.y * (box.y - rest.t.y) + x.t.y,
                   o.scale.x * box.w, o.scale.y * box.h};
    // On whole output pixels, as the renderer would otherwise cut each edge down on its own.
    const auto [kx, ky] = ctx_.Scale();
    if (e.pixels) {
        const int px0 = static_cast<int>(std::lround(to.x * kx));
        const int py0 = static_cast<int>(std::lround(to.y * ky));
        out_.whole = true;
        OutStretch(e, px0, py0, static_cast<int>(std::lround((to.x + to.w) * kx)) - px0,
                   static_cast<int>(std::lround((to.y + to.h) * ky)) - py0, alpha);
        out_.whole = false;
        return;
    }
    const float x0 = std::round(to.x * kx) / kx, y0 = std::round(to.y * ky) / ky;
    const float x1 = std::round((to.x + to.w) * kx) / kx, y1 = std::round((to.y + to.h) * ky) / ky;
    out_.whole = true;
    prims_.Copy(e, nullptr, {x0, y0, x1 - x0, y1 - y0}, {1.0f, 1.0f, 1.0f, alpha});
    out_.whole = false;
}

void LayerCache::DropLayers() {
    for (auto& [owner, entry] : layers_) DropLayer(entry);
    layers_.clear();
}

void LayerCache::DropLayer(LayerEntry& e) {
    if (e.texture || e.pixels) ctx_.Released(e);
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels) SDL_FreeSurface(e.pixels);
    e.texture = nullptr;
    e.pixels = nullptr;
}

void LayerCache::OutStretch(const LayerEntry& e, int x, int y, int w, int h, float alpha) {
    const std::uint8_t a = ToByte(alpha);
    if (w <= 0 || h <= 0 || a == 0) return;
    const auto [kx, ky] = ctx_.Scale();
    // A quarter of a pixel in, so that the renderer's truncation lands on these very pixels.
    const auto in = [](int v, float k) {
        return (static_cast<float>(v) + (v < 0 ? -0.25f : 0.25f)) / k;
    };
    const RectF dst{in(x, kx), in(y, ky), in(w, kx), in(h, ky)};
    Fnv f;
    f.Add('s').Add(e.id).Add(x).Add(y).Add(w).Add(h).Add(a);
    out_.Emit(f.h, dst, [&] {
        ++ctx_.stats.draw_calls;
        if (!Stretch(e, w, h, a)) return;
        const SDL_Rect src{0, 0, w, h};
        const SDL_FRect to{dst.x, dst.y, dst.w, dst.h};
        SDL_RenderCopyF(ctx_.sdl, scratch_.texture, &src, &to);
    });
}

bool LayerCache::Stretch(const LayerEntry& e, int w, int h, std::uint8_t alpha) {
    if (scratch_.texture && scratch_.layer == e.id && scratch_.out_w == w && scratch_.out_h == h &&
        scratch_.alpha == alpha)
        return true;
    // Room for the pop's overshoot, so it is made once.
    if ((w > scratch_.w || h > scratch_.h) &&
        !GrowScratch(std::max(w, static_cast<int>(std::ceil(static_cast<float>(e.w) * 1.1f))),
                     std::max(h, static_cast<int>(std::ceil(static_cast<float>(e.h) * 1.1f)))))
        return false;
    scratch_.layer = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch_.texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    bool done = view != nullptr;
    if (view && w == e.w && h == e.h) {
        // At its own size the picture is copied as it is, as an unscaled copy would be.
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                        static_cast<const std::uint8_t*>(e.pixels->pixels) +
                            static_cast<std::ptrdiff_t>(y) * e.pixels->pitch,
                        static_cast<std::size_t>(w) * 4);
    } else if (view) {
        done = SDL_SoftStretchLinear(e.pixels, nullptr, view, nullptr) == 0;
    }
    if (done && alpha < 255) {
        // The fade goes into the picture's own alpha, which SDL blends several times faster
        // than a copy's alpha.
        std::uint32_t faded[256];
        for (std::uint32_t a = 0; a < 256; ++a) faded[a] = (a * alpha / 255) << 24;
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * pitch);
            for (std::uint32_t& px : std::span(row, static_cast<std::size_t>(w)))
                px = (px & 0xffffffu) | faded[px >> 24];
        }
    }
    if (view) SDL_FreeSurface(view);
    SDL_UnlockTexture(scratch_.texture);
    if (!done) return false;
    scratch_.layer = e.id;
    scratch_.out_w = w;
    scratch_.out_h = h;
    scratch_.alpha = alpha;
    return true;
}

bool LayerCache::GrowScratch(int w, int h) {
    if (scratch_.texture && w <= scratch_.w && h <= scratch_.h) return true;
    const int sw = std::max(w, scratch_.w), sh = std::max(h, scratch_.h);
    if (scratch_.texture) SDL_DestroyTexture(scratch_.texture);
    scratch_ = Scratch{};
    scratch_.texture =
        SDL_CreateTexture(ctx_.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, sw, sh);
    if (!scratch_.texture) return false;
    SDL_SetTextureBlendMode(scratch_.texture, SDL_BLENDMODE_BLEND);
    scratch_.w = sw;
    scratch_.h = sh;
    return true;
}

bool LayerCache::UnderlayFits() const {
    if (!underlay_.texture || underlay_.fresh || underlay_.owner != first_layer_) return false;
    const auto [kx, ky] = ctx_.Scale();
    return underlay_.w == static_cast<int>(std::floor(kCanvasWidth * kx)) &&
           underlay_.h == static_cast<int>(std::floor(kCanvasHeight * ky));
}

bool LayerCache::MakeUnderlay() {
    // The canvas in output pixels, drawn into as the kept canvas is.
    const auto [kx, ky] = ctx_.Scale();
    const int w = static_cast<int>(std::floor(kCanvasWidth * kx));
    const int h = static_cast<int>(std::floor(kCanvasHeight * ky));
    if (w <= 0 || h <= 0) return false;
    underlay_.texture =
        SDL_CreateTexture(ctx_.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!underlay_.texture) return false;
    underlay_.w = w;
    underlay_.h = h;
    underlay_.id = ctx_.NewId();
    underlay_.opaque = true;  // the frame's clear is under everything
    underlay_.owner = first_layer_;
    return true;
}

void LayerCache::StartUnderlay(std::size_t seed, const Target& target) {
    // The canvas in output pixels, drawn into as the kept canvas is.
    const auto [kx, ky] = ctx_.Scale();
    out_.whole_from = DamageTracker::kNever;
    out_.counted = 0;
    if (!underlay_.texture && !MakeUnderlay()) return;
    underlay_.fresh = false;
    SDL_Texture* back = SDL_GetRenderTarget(ctx_.sdl);
    // A window's pixels are read before the underlay becomes the target, through the scratch the
    // pop scales into next: the viewport where the canvas shows, with a row and a column to spare
    // for its rounding.
    void* shown = nullptr;
    int pitch = 0;
    if (seed != kNoSeed && !back) {
        SDL_Rect view;
        SDL_RenderGetViewport(ctx_.sdl, &view);
        if (static_cast<float>(view.w) * kx > static_cast<float>(underlay_.w + 1) ||
            static_cast<float>(view.h) * ky > static_cast<float>(underlay_.h + 1) ||
            !GrowScratch(underlay_.w + 1, underlay_.h + 1) ||
            SDL_LockTexture(scratch_.texture, nullptr, &shown, &pitch) != 0) {
            seed = kNoSeed;
        } else {
            scratch_.layer = 0;
            if (SDL_RenderReadPixels(ctx_.sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shown, pitch) !=
                0)
                seed = kNoSeed;
        }
    }
    const bool drawn_into = SDL_SetRenderTarget(ctx_.sdl, underlay_.texture) == 0;
    if (drawn_into && seed != kNoSeed && SeedUnderlay(back, shown, pitch, target)) {
        out_.whole_from = seed;
        ++ctx_.stats.underlays_seeded;
    }
    if (shown) SDL_UnlockTexture(scratch_.texture);
    if (!drawn_into) {
        SDL_SetRenderTarget(ctx_.sdl, back);
        DropUnderlay();
        return;
    }
    SDL_RenderSetScale(ctx_.sdl, kx, ky);
    SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_BLEND);
    under_back_ = back;
    under_filling_ = true;
    under_ops_.assign(out_.ops.begin(),
                      out_.ops.begin() + static_cast<std::ptrdiff_t>(first_layer_op_));
}

bool LayerCache::SeedUnderlay(SDL_Texture* from, const void* shown, int pitch,
                              const Target& target) {
    if (!from) return SDL_UpdateTexture(underlay_.texture, nullptr, shown, pitch) == 0;
    if (from != target.canvas || target.canvas_w != underlay_.w || target.canvas_h != underlay_.h)
        return false;
    SDL_RenderSetScale(ctx_.sdl, 1.0f, 1.0f);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(from, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    const SDL_Rect all{0, 0, underlay_.w, underlay_.h};
    return SDL_RenderCopy(ctx_.sdl, from, &all, &all) == 0;
}

void LayerCache::FinishUnderlay() {
    under_filling_ = false;
    out_.whole_from = DamageTracker::kNever;
    const auto [kx, ky] = ctx_.Scale();
    SDL_SetRenderTarget(ctx_.sdl, under_back_);
    if (under_back_) SDL_RenderSetScale(ctx_.sdl, kx, ky);
    under_back_ = nullptr;
    SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_BLEND);
    out_.partial = frame_partial_;
    out_.damage.swap(frame_damage_);
    if (!out_.partial) {
        out_.ApplyClip(nullptr);
        BlitUnderlay();
        return;
    }
    for (const IRect& d : out_.damage) {
        out_.ApplyClip(&d);
        BlitUnderlay();
    }
}

void LayerCache::DropUnderlay() {
    if (underlay_.texture) {
        ctx_.Released(underlay_);
        SDL_DestroyTexture(underlay_.texture);
    }
    underlay_ = Underlay{};
    under_ops_.clear();
}

void LayerCache::BlitUnderlay() {
    const auto [kx, ky] = ctx_.Scale();
    SDL_SetTextureBlendMode(underlay_.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(underlay_.texture, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(underlay_.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(underlay_.texture, 255);
    const SDL_FRect out{0.0f, 0.0f, static_cast<float>(underlay_.w) / kx,
                        static_cast<float>(underlay_.h) / ky};
    SDL_RenderCopyF(ctx_.sdl, underlay_.texture, nullptr, &out);
    ++ctx_.stats.draw_calls;
}

bool LayerCache::RenderLayer(SceneObject& o, const RectF& layout, const Xform& rest,
                             const IRect& box, bool over_slide, LayerEntry& out) {
    const auto [kx, ky] = ctx_.Scale();
    const int w = static_cast<int>(std::ceil(static_cast<float>(box.w) * kx));
    const int h = static_cast<int>(std::ceil(static_cast<float>(box.h) * ky));
    if (w <= 0 || h <= 0 || SDL_GetRenderTarget(ctx_.sdl)) return false;
    // Read back into memory, the picture of a pop's first layer is drawn into the underlay that
    // is made for the pop next, not into a texture of its own: one large allocation fewer.
    const bool borrowed = Stretches() && !underlay_.texture && first_layer_ == &o && MakeUnderlay();
    if (borrowed) underlay_.fresh = true;
    SDL_Texture* target = borrowed ? underlay_.texture
                                   : SDL_CreateTexture(ctx_.sdl, SDL_PIXELFORMAT_ARGB8888,
                                                       SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return false;
    const auto drop = [&] {
        if (!borrowed) SDL_DestroyTexture(target);
    };
    if (SDL_SetRenderTarget(ctx_.sdl, target) != 0) {
        drop();
        return false;
    }
    SDL_RenderSetScale(ctx_.sdl, kx, ky);
    SDL_SetRenderDrawColor(ctx_.sdl, 0, 0, 0, 0);
    SDL_RenderClear(ctx_.sdl);
    SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_BLEND);
    // Drawn as on the canvas, moved so the box starts at the texture's corner.
    {
        const DamageTracker::Nested nested(out_);
        out_.painting = true;
        out_.partial = false;
        Xform shifted = rest;
        shifted.t = {rest.t.x - static_cast<float>(box.x), rest.t.y - static_cast<float>(box.y)};
        draw_(o, layout, shifted, 1.0f);
        SDL_RenderSetClipRect(ctx_.sdl, nullptr);
    }
    // A software renderer keeps the picture in memory only, where it is scaled each frame; a
    // panel over a sliding room is never scaled, only copied.
    SDL_Surface* kept = Stretches() && !over_slide
                            ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
    std::vector<std::uint32_t> read_into(
        kept ? 0 : static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    auto* rows = kept ? static_cast<std::uint8_t*>(kept->pixels)
                      : reinterpret_cast<std::uint8_t*>(read_into.data());
    const int pitch = kept ? kept->pitch : w * 4;
    const SDL_Rect drawn{0, 0, w, h};
    const bool read =
        SDL_RenderReadPixels(ctx_.sdl, &drawn, SDL_PIXELFORMAT_ARGB8888, rows, pitch) == 0;
    SDL_SetRenderTarget(ctx_.sdl, nullptr);
    SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_BLEND);
    if (!read) {
        if (kept) SDL_FreeSurface(kept);
        drop();
        return false;
    }
    // Blending onto a clear texture leaves its colours multiplied by their cover; undone here,
    // so the layer blends onto the frame as its parts would.
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * pitch);
        for (std::uint32_t& px : std::span(row, static_cast<std::size_t>(w))) {
            const std::uint32_t a = px >> 24;
            if (a == 0 || a == 255) continue;
            const auto un = [a](std::uint32_t c) {
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            px = a << 24 | un(px >> 16 & 0xff) << 16 | un(px >> 8 & 0xff) << 8 | un(px & 0xff);
        }
    }
    if (kept) {
        drop();
        target = nullptr;
    } else {
        SDL_UpdateTexture(target, nullptr, read_into.data(), pitch);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    }
    out.pixels = kept;
    out.texture = target;
    out.w = w;
    out.h = h;
    out.id = ctx_.NewId();
    out.opaque = false;
    ++ctx_.stats.layers_drawn;
    return true;
}

void LayerCache::BeginPaint(bool partial, const Target& target) {
    layer_reached_ = false;
    if (!first_layer_) return;
    // What lies under the layer is drawn into the underlay where it changed, and from there onto
    // the target where the frame changed.
    const bool kept = UnderlayFits();
    std::vector<IRect> under;
    bool under_partial = kept && DamageTracker::Diff(under_ops_, out_.ops, first_layer_op_, under);
    // A new underlay starts from the last frame on the target where little of it changed; what
    // comes after all of it (the dimmer over the room) is then drawn over it whole.
    std::size_t seed = kNoSeed;
    if (!kept && target.holds_last_frame) {
        seed = std::min(out_.drawn.size(), first_layer_op_);
        under_partial = seed > 0 && DamageTracker::Diff(out_.drawn, out_.ops, seed, under);
        if (!under_partial) {
            seed = kNoSeed;
            under.clear();
        }
    }
    if (partial) {
        out_.damage.insert(out_.damage.end(), under.begin(), under.end());
        DamageTracker::Merge(out_.damage);
    }
    frame_partial_ = partial;
    frame_damage_ = out_.damage;
    if (kept) {
        ++ctx_.stats.underlays_kept;
    } else if (!underlay_.fresh) {
        DropUnderlay();
    }
    StartUnderlay(seed, target);
    if (under_filling_) {
        out_.partial = under_partial && (kept || out_.whole_from != DamageTracker::kNever);
        out_.damage.swap(under);
    }
}

void LayerCache::EndPaint() {
    if (under_filling_) FinishUnderlay();
}

}  // namespace quill::engine
