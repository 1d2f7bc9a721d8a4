// An object set sliding (a dragged room) drawn over the background into one texture that spans
// its whole range, updated where it changes; a frame copies the part in view without blending.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render_types.h"
#include "engine/scene.h"

namespace quill::engine {

class DamageTracker;
class Primitives;

class SlideCache final {
  public:
    SlideCache(RenderContext& ctx, DamageTracker& out, Primitives& prims, DrawTree draw)
        : ctx_(ctx), out_(out), prims_(prims), draw_(std::move(draw)) {}
    ~SlideCache();
    SlideCache(const SlideCache&) = delete;
    SlideCache& operator=(const SlideCache&) = delete;

    // False when the object cannot be drawn through its texture this frame.
    bool Draw(SceneObject& o, const Placed& at);
    // A panel of the layers above the sliding object, which rests while the object slides.
    bool Over(const SceneObject& o) const;
    // This frame's clear lies under the sliding object's opaque copy.
    bool HidesClear() const { return slide_.walked == ctx_.frame; }
    void Drop();
    void Evict();

  private:
    struct Slide : Tex {
        const SceneObject* owner = nullptr;
        SceneObject::SlideRange range{};
        std::uint64_t content = 0;  // the fingerprint of what it holds
        std::uint64_t walked = 0;   // the frame the fingerprint walk chose it for
        std::uint64_t last_used = 0;
        bool filled = false;
    };
    bool Prepare(const SceneObject& o, int w, int h);
    void Walk(SceneObject& o, const Placed& at, const Xform& shifted);
    bool Paint(SceneObject& o, const Placed& at, const Xform& shifted);
    // The fingerprint walk and the paint both see the slide's whole range as their canvas.
    void DrawRange(SceneObject& o, const Placed& at, const Xform& shifted);

    RenderContext& ctx_;
    DamageTracker& out_;
    Primitives& prims_;
    DrawTree draw_;
    Slide slide_;
    std::vector<Op> slide_ops_;  // the operations the texture holds
    std::vector<Op> slide_now_;  // those of this frame, noted by the fingerprint walk
    std::uint64_t slide_content_ = 0;
};

}  // namespace quill::engine
