// A window that pops in or out is drawn once as it rests into a texture (a layer), which each
// frame of the animation scales and fades; what lies under the first popping layer (the room
// and the dimmer) is kept whole as one more texture (the underlay) while it pops, and copied
// back where the layer moved instead of being drawn again. A software renderer scales a
// layer's picture itself into one kept texture (the stretch) and blends that unscaled.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/render_types.h"

struct SDL_Surface;

namespace quill::engine {

class DamageTracker;
class Primitives;
class SceneObject;

class LayerCache final {
  public:
    // `stretch`: layers are scaled on the CPU (a software renderer's).
    LayerCache(RenderContext& ctx, DamageTracker& out, Primitives& prims, DrawTree draw,
               bool stretch);
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // The layers are drawn again the new way.
    void SetStretch(bool on);
    void DropLayers();

    // The fingerprint walk begins: the first popping layer is found afresh.
    void BeginWalk() { first_layer_ = nullptr; }
    // Where the underlay ends: the first layer in drawing order that pops, or rests a little.
    void AtUnderlay(const SceneObject& o, bool popping);
    // The object and its children through one texture, as they look unscaled and unfaded;
    // `over_slide` when it rests over a sliding room (never scaled, only copied).
    void DrawLayer(SceneObject& o, const RectF& layout, const Xform& rest, const Xform& x,
                   float alpha, bool over_slide);

    // Where the frame is painted to, for an underlay to start from.
    struct Target {
        bool holds_last_frame = false;  // the target still shows the last frame drawn
        SDL_Texture* canvas = nullptr;  // the kept canvas, when frames are drawn through one
        int canvas_w = 0, canvas_h = 0;
    };
    // Before a paint: what lies under the first layer goes into the underlay where it changed.
    void BeginPaint(bool partial, const Target& target);
    // After it: what was left of the underlay is copied out.
    void EndPaint();
    void DropUnderlay();
    // What the first layer is, kept over a drawing that must not start an underlay.
    struct Mark {
        const SceneObject* layer = nullptr;
        std::size_t op = 0;
    };
    Mark mark() const { return {first_layer_, first_layer_op_}; }
    void Restore(const Mark& m) {
        first_layer_ = m.layer;
        first_layer_op_ = m.op;
    }
    void Evict();

  private:
    struct LayerEntry : Tex {
        std::uint64_t content = 0;  // the fingerprint of what it holds
        IRect box{};                // where it rests, in canvas pixels
        std::uint64_t last_used = 0;
        SDL_Surface* pixels = nullptr;  // instead of the texture, when scaled on the CPU
    };
    // What a layer scales into on the CPU, kept while layers are: its stretch of this frame is
    // blended unscaled, which SDL does several times faster than a scaled, faded copy.
    struct Scratch : Tex {
        std::uint64_t layer = 0;  // the layer, size and fade it holds now
        int out_w = 0, out_h = 0;
        std::uint8_t alpha = 0;
    };
    struct Underlay : Tex {
        const SceneObject* owner = nullptr;
        std::uint64_t last_used = 0;
        int rest = 0;        // frames drawn since the pop ended
        bool fresh = false;  // made this frame, holding nothing yet
    };
    static constexpr std::size_t kNoSeed = static_cast<std::size_t>(-1);

    bool Stretches() const { return stretch_ && ctx_.quality != 0; }
    bool RenderLayer(SceneObject& o, const RectF& layout, const Xform& rest, const IRect& box,
                     bool over_slide, LayerEntry& out);
    void DropLayer(LayerEntry& e);
    void OutStretch(const LayerEntry& e, int x, int y, int w, int h, float alpha);
    bool Stretch(const LayerEntry& e, int w, int h, std::uint8_t alpha);
    bool GrowScratch(int w, int h);
    bool UnderlayFits() const;
    bool MakeUnderlay();
    // From the last frame on the target when `seed` says how many of its operations it holds.
    void StartUnderlay(std::size_t seed, const Target& target);
    bool SeedUnderlay(SDL_Texture* from, const void* shown, int pitch, const Target& target);
    void FinishUnderlay();
    void BlitUnderlay();

    RenderContext& ctx_;
    DamageTracker& out_;
    Primitives& prims_;
    DrawTree draw_;
    bool stretch_;
    std::map<const SceneObject*, LayerEntry> layers_;
    Scratch scratch_;
    Underlay underlay_;
    std::vector<Op> under_ops_;                 // the operations the underlay holds
    const SceneObject* first_layer_ = nullptr;  // noted by the fingerprint walk
    std::size_t first_layer_op_ = 0;            // how many operations come before it
    bool layer_reached_ = false;                // this paint has come to the first layer
    bool under_filling_ = false;                // drawing into the underlay, not the target
    SDL_Texture* under_back_ = nullptr;         // the target to go back to
    bool frame_partial_ = false;                // the frame's own, while the underlay is drawn
    std::vector<IRect> frame_damage_;
};

}  // namespace quill::engine
