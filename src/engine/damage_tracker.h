// What changed since the last frame: every drawing operation goes through one tracker, which
// notes it on the fingerprint walk and, on the paint that follows, draws it only where the new
// frame's operations differ from those of the picture on the target.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render_types.h"

namespace quill::engine {

class Image;

class DamageTracker final {
  public:
    explicit DamageTracker(SDL_Renderer* sdl) : sdl_(sdl) {}

    // Adds the operation to the frame; when painting, runs `draw` once for every damaged part
    // it touches, clipped there.
    template <typename Fn>
    void Emit(std::uint64_t op_hash, const RectF& area, Fn&& draw);
    // The clip every operation keeps to until the next call; nullptr ends it.
    void Clip(const RectF* clip);
    // The SDL clip for one damaged part, or the operations' own clip when nullptr.
    void ApplyClip(const IRect* part);

    // A new fingerprint walk (which notes operations afresh) or paint.
    void Begin();
    // Where the new frame's operations differ from the drawn ones; false when nearly everywhere.
    bool FindDamage() { return Diff(drawn, ops, ops.size(), damage); }
    // Where the first `end` operations of `now` differ from `was`; false when nearly everywhere.
    static bool Diff(const std::vector<Op>& was, const std::vector<Op>& now, std::size_t end,
                     std::vector<IRect>& damage);
    // Overlapping or nearly touching parts merge, so no pixel is drawn twice and the order of
    // drawing holds.
    static void Merge(std::vector<IRect>& damage);

    // A drawing into a texture of its own, within the frame: its own fingerprint, operations,
    // clip and damage while it lasts, the frame's again when it ends.
    class Nested final {
      public:
        explicit Nested(DamageTracker& t);
        ~Nested();
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

      private:
        DamageTracker& t_;
        bool painting_, partial_, clipped_;
        IRect clip_;
        std::uint64_t hash_;
        std::vector<Op> ops_;
        std::vector<IRect> damage_;
    };

    static constexpr std::size_t kNever = static_cast<std::size_t>(-1);

    bool painting = true;  // false on the fingerprint walk, which only notes operations
    bool partial = false;  // the paint draws only where `damage` says
    bool clipped = false;  // an image's fill clip is on
    IRect clip{};
    bool whole = false;  // the operations noted now are drawn whole or not at all
    // The walk has not reached `cover`, the last fill that hides the whole canvas: what comes
    // before it is neither noted nor drawn.
    bool covered = false;
    const Image* cover = nullptr;
    std::uint64_t hash = Fnv::kBasis;  // this frame's fingerprint so far
    std::uint64_t drawn_hash = 0;      // the fingerprint of the picture on the target
    bool drawn_valid = false;          // the target holds that picture
    std::vector<Op> ops;               // this frame's
    std::vector<Op> drawn;             // those of the picture on the target
    std::vector<IRect> damage;
    // Where operations may touch: the canvas, or the slide's texture while it is drawn.
    IRect limit = kCanvasRect;
    // Operations painted from this one on (counted from when it is set) are drawn whole.
    std::size_t whole_from = kNever;
    std::size_t counted = 0;

  private:
    SDL_Renderer* sdl_;
};

template <typename Fn>
void DamageTracker::Emit(std::uint64_t op_hash, const RectF& area, Fn&& draw) {
    if (covered) return;  // hidden by what comes later
    IRect bounds = rects::Bounds(area, limit);
    if (clipped) bounds = rects::Intersect(bounds, clip);
    Fnv f;
    f.Add(op_hash);
    if (clipped) f.Add(clip);
    hash = (hash ^ f.h) * Fnv::kPrime;
    if (!painting) {
        if (!rects::Empty(bounds)) ops.push_back({f.h, bounds, whole});
        return;
    }
    if (whole_from != kNever && !rects::Empty(bounds) && counted++ == whole_from) {
        partial = false;
        ApplyClip(nullptr);
    }
    if (!partial) {
        draw();
        return;
    }
    for (const IRect& d : damage) {
        const IRect part = rects::Intersect(bounds, d);
        if (rects::Empty(part)) continue;
        ApplyClip(&part);
        draw();
    }
}

}  // namespace quill::engine
