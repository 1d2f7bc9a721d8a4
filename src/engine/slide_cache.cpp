// The sliding object's texture over its whole range: walked for its own fingerprint, painted
// where it changed, copied where it is in view.
#include "engine/slide_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/damage_tracker.h"
#include "engine/primitives.h"

namespace quill::engine {

SlideCache::~SlideCache() {
    Drop();
}

void SlideCache::Evict() {
    if (slide_.texture && slide_.last_used != ctx_.frame) Drop();
}

bool SlideCache::Draw(SceneObject& o, const Placed& at) {
    const SceneObject::SlideRange& range = *o.slide;
    const Vec2 v = o.visual_offset;
    // A hair past an end is rounding; further out the texture does not hold the view.
    constexpr float kSlack = 0.01f;
    if (out_.covered || v.x < range.min.x - kSlack || v.x > range.max.x + kSlack ||
        v.y < range.min.y - kSlack || v.y > range.max.y + kSlack)
        return false;
    const auto [kx, ky] = ctx_.Scale();
    // Drawn as at the range's far end, the view's corner is the texture's: every other view
    // lies right of it or below.
    const Vec2 shift{range.max.x - v.x, range.max.y - v.y};
    Xform shifted = at.x;
    shifted.t = {at.x.t.x + at.rest.s.x * shift.x, at.x.t.y + at.rest.s.y * shift.y};
    if (!out_.painting) {
        slide_.walked = 0;
        // The texture is opaque: nothing but the background may lie under the object.
        if (out_.ops.size() > 1) return false;
        const int w = static_cast<int>(std::ceil((range.max.x - range.min.x + kCanvasWidth) * kx));
        const int h = static_cast<int>(std::ceil((range.max.y - range.min.y + kCanvasHeight) * ky));
        if (!Prepare(o, w, h)) return false;
        Walk(o, at, shifted);
        slide_.walked = ctx_.frame + 1;  // the paint that follows counts the next frame
    } else {
        if (slide_.walked != ctx_.frame || slide_.owner != &o) return false;
        if (!Paint(o, at, shifted)) {
            prims_.Backdrop({0.0f, 0.0f, kCanvasWidth, kCanvasHeight});  // the clear it spared
            return false;
        }
        slide_.last_used = ctx_.frame;
        ++ctx_.stats.slides_kept;
    }
    const int cw = static_cast<int>(std::floor(kCanvasWidth * kx));
    const int ch = static_cast<int>(std::floor(kCanvasHeight * ky));
    const int src[4] = {std::clamp(static_cast<int>(std::lround(shift.x * kx)), 0, slide_.w - cw),
                        std::clamp(static_cast<int>(std::lround(shift.y * ky)), 0, slide_.h - ch),
                        cw, ch};
    const RectF dst{0.0f, 0.0f, static_cast<float>(cw) / kx, static_cast<float>(ch) / ky};
    Fnv f;
    f.Add('s').Add(slide_.id);
    f.Bytes(src, sizeof src);
    out_.Emit(f.h, dst, [&] {
        ++ctx_.stats.draw_calls;
        constexpr std::uint8_t kWhole[4] = {255, 255, 255, 255};
        prims_.Blit(slide_, src, dst, kWhole);
    });
    // What the texture holds is part of the picture, though not of the copy: while the view
    // stays, a change in the object damages only where it shows.
    out_.hash = (out_.hash ^ slide_content_) * Fnv::kPrime;
    if (!out_.painting) {
        for (const Op& op : slide_now_) {
            const RectF seen{static_cast<float>(op.bounds.x) - shift.x,
                             static_cast<float>(op.bounds.y) - shift.y,
                             static_cast<float>(op.bounds.w), static_cast<float>(op.bounds.h)};
            const IRect b = rects::Bounds(seen, kCanvasRect);
            if (!rects::Empty(b)) out_.ops.push_back({op.hash, b, op.whole});
        }
    }
    return true;
}

bool SlideCache::Over(const SceneObject& o) const {
    // The panels of the layers above (the HUD's, the dock's) rest while the room slides under
    // them: each is kept as one picture and blended over the room, not drawn part by part.
    const std::uint64_t chosen = out_.painting ? ctx_.frame : ctx_.frame + 1;
    if (!slide_.owner || slide_.walked != chosen || out_.covered) return false;
    return &o != slide_.owner && o.parent() && o.parent() == slide_.owner->parent();
}

bool SlideCache::Prepare(const SceneObject& o, int w, int h) {
    // Past this the slide costs more memory than it spares time: it is drawn as it moves.
    constexpr long long kMaxSlideBytes = 48LL * 1024 * 1024;
    if (w <= 0 || h <= 0 || 4LL * w * h > kMaxSlideBytes) return false;
    if (slide_.texture && slide_.owner == &o && slide_.range == *o.slide && slide_.w == w &&
        slide_.h == h)
        return true;
    Drop();
    slide_.texture =
        SDL_CreateTexture(ctx_.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!slide_.texture) return false;
    slide_.owner = &o;
    slide_.range = *o.slide;
    slide_.w = w;
    slide_.h = h;
    slide_.id = ctx_.NewId();
    slide_.opaque = true;  // the background is under everything
    ctx_.stats.slide_bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    return true;
}

void SlideCache::Walk(SceneObject& o, const Placed& at, const Xform& shifted) {
    const DamageTracker::Nested nested(out_);
    DrawRange(o, at, shifted);
    slide_content_ = out_.hash;
    slide_now_.swap(out_.ops);
}

void SlideCache::DrawRange(SceneObject& o, const Placed& at, const Xform& shifted) {
    const RectF area{0.0f, 0.0f, slide_.range.max.x - slide_.range.min.x + kCanvasWidth,
                     slide_.range.max.y - slide_.range.min.y + kCanvasHeight};
    out_.limit = {0, 0, static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    prims_.Backdrop(area);
    draw_(o, at.layout, shifted, at.alpha);
    out_.limit = kCanvasRect;
}

bool SlideCache::Paint(SceneObject& o, const Placed& at, const Xform& shifted) {
    if (slide_.filled && slide_.content == slide_content_) return true;
    std::vector<IRect> damage;
    const bool partial =
        slide_.filled && DamageTracker::Diff(slide_ops_, slide_now_, slide_now_.size(), damage);
    const auto [kx, ky] = ctx_.Scale();
    SDL_Texture* back = SDL_GetRenderTarget(ctx_.sdl);
    if (SDL_SetRenderTarget(ctx_.sdl, slide_.texture) != 0) {
        SDL_SetRenderTarget(ctx_.sdl, back);
        if (back) SDL_RenderSetScale(ctx_.sdl, kx, ky);
        Drop();
        return false;
    }
    SDL_RenderSetScale(ctx_.sdl, kx, ky);
    SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_BLEND);
    {
        const DamageTracker::Nested nested(out_);
        out_.partial = partial;
        out_.damage.swap(damage);
        DrawRange(o, at, shifted);
        SDL_RenderSetClipRect(ctx_.sdl, nullptr);
    }
    SDL_SetRenderTarget(ctx_.sdl, back);
    if (back) SDL_RenderSetScale(ctx_.sdl, kx, ky);
    SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_BLEND);
    if (!out_.partial) out_.ApplyClip(nullptr);
    slide_ops_.swap(slide_now_);
    slide_.content = slide_content_;
    slide_.filled = true;
    return true;
}

void SlideCache::Drop() {
    if (slide_.texture) {
        ctx_.Released(slide_);
        SDL_DestroyTexture(slide_.texture);
    }
    slide_ = Slide{};
    slide_ops_.clear();
    ctx_.stats.slide_bytes = 0;
}

}  // namespace quill::engine
