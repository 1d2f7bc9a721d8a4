// The frame's operations against the drawn picture's, and the clip that keeps a paint to what
// changed.
#include "engine/damage_tracker.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>

namespace quill::engine {

namespace {

// More damage than this share of the canvas is drawn whole.
constexpr double kPartialShare = 0.6;

}  // namespace

Vec2 RenderContext::Scale() const {
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl, &kx, &ky);
    return {kx, ky};
}

int RenderContext::OutputWidth() const {
    return static_cast<int>(std::floor(kCanvasWidth * Scale().x));
}

int RenderContext::OutputHeight() const {
    return static_cast<int>(std::floor(kCanvasHeight * Scale().y));
}

void DamageTracker::Begin() {
    hash = Fnv::kBasis;
    clipped = false;
    if (!painting) ops.clear();
}

void DamageTracker::ApplyClip(const IRect* part) {
    const IRect* r = part ? part : (clipped ? &clip : nullptr);
    if (!r) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    // SDL scales a clip's corner and its size apart, so a scaled clip can end a pixel short of
    // what the rectangle covers and leave that row as the last frame had it. The clip is set in
    // output pixels instead: every pixel the rectangle reaches into, and only those, which also
    // makes clipping to the intersection of two rectangles clip to both.
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    constexpr float kRounding = 1e-4f;  // a canvas edge on an output pixel's edge stays there
    const auto lo = [](int v, float k) { return static_cast<int>(std::floor(v * k + kRounding)); };
    const auto hi = [](int v, float k) { return static_cast<int>(std::ceil(v * k - kRounding)); };
    const int x0 = lo(r->x, kx), y0 = lo(r->y, ky);
    const SDL_Rect out{x0, y0, std::max(0, hi(r->x + r->w, kx) - x0),
                       std::max(0, hi(r->y + r->h, ky) - y0)};
    SDL_RenderSetScale(sdl_, 1.0f, 1.0f);
    SDL_RenderSetClipRect(sdl_, &out);
    SDL_RenderSetScale(sdl_, kx, ky);
}

void DamageTracker::Clip(const RectF* area) {
    clipped = area != nullptr;
    if (area) {
        const int x0 = static_cast<int>(std::floor(area->x)),
                  y0 = static_cast<int>(std::floor(area->y));
        clip = {x0, y0, static_cast<int>(std::ceil(area->x + area->w)) - x0,
                static_cast<int>(std::ceil(area->y + area->h)) - y0};
    }
    // A partial frame clips every operation itself.
    if (painting && !partial) ApplyClip(nullptr);
}

void DamageTracker::Merge(std::vector<IRect>& damage) {
    // Parts closer than this may share an output pixel on a scaled target, which would then be
    // drawn twice.
    constexpr int kNear = rects::kDamageMargin;
    const auto near = [](const IRect& a, const IRect& b) {
        return rects::Overlap({a.x - kNear, a.y - kNear, a.w + 2 * kNear, a.h + 2 * kNear}, b);
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < damage.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < damage.size(); ++j) {
                if (!near(damage[i], damage[j])) continue;
                damage[i] = rects::Union(damage[i], damage[j]);
                damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
}

bool DamageTracker::Diff(const std::vector<Op>& was, const std::vector<Op>& all, std::size_t end,
                         std::vector<IRect>& out) {
    out.clear();
    const std::span<const Op> now(all.data(), end);
    // Most frames change a few operations in the middle: the equal ends need no map.
    std::size_t head = 0;
    while (head < was.size() && head < now.size() && was[head].hash == now[head].hash) ++head;
    std::size_t tail = 0;
    while (tail < was.size() - head && tail < now.size() - head &&
           was[was.size() - 1 - tail].hash == now[now.size() - 1 - tail].hash)
        ++tail;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> old;
    for (std::size_t i = head; i < was.size() - tail; ++i) old[was[i].hash].push_back(i);
    std::unordered_map<std::uint64_t, std::size_t> taken;
    std::vector<bool> matched(was.size(), false);
    std::size_t latest = 0;
    bool any = false;
    for (std::size_t j = head; j < now.size() - tail; ++j) {
        const auto it = old.find(now[j].hash);
        std::size_t& next = taken[now[j].hash];
        if (it == old.end() || next >= it->second.size()) {
            out.push_back(now[j].bounds);
            continue;
        }
        const std::size_t i = it->second[next++];
        matched[i] = true;
        // The same operation drawn in another order: what it overlaps may now cover it.
        if (any && i < latest) out.push_back(now[j].bounds);
        latest = std::max(latest, i);
        any = true;
    }
    for (std::size_t i = head; i < was.size() - tail; ++i) {
        if (!matched[i]) out.push_back(was[i].bounds);
    }
    Merge(out);
    for (bool grown = true; grown;) {
        grown = false;
        for (const Op& op : now) {
            if (!op.whole) continue;
            for (const IRect& d : out) {
                if (!rects::Overlap(d, op.bounds) || rects::Union(d, op.bounds) == d) continue;
                out.push_back(op.bounds);
                Merge(out);
                grown = true;
                break;
            }
        }
    }
    double area = 0.0;
    for (const IRect& r : out) area += static_cast<double>(r.w) * r.h;
    return area <= kPartialShare * kCanvasWidth * kCanvasHeight;
}

DamageTracker::Nested::Nested(DamageTracker& t)
    : t_(t),
      painting_(t.painting),
      partial_(t.partial),
      clipped_(t.clipped),
      clip_(t.clip),
      hash_(t.hash) {
    t.ops.swap(ops_);
    t.damage.swap(damage_);
    t.hash = Fnv::kBasis;
    t.clipped = false;
}

DamageTracker::Nested::~Nested() {
    t_.ops.swap(ops_);
    t_.damage.swap(damage_);
    t_.painting = painting_;
    t_.partial = partial_;
    t_.clipped = clipped_;
    t_.clip = clip_;
    t_.hash = hash_;
}

}  // namespace quill::engine
