// Draws scenes through an SDL renderer. It walks the scene once to fingerprint the frame and,
// when the picture differs from the one drawn last, again to paint it, through its parts: the
// damage tracker (what changed), the primitives (fills, pictures, charts, labels), the texture
// cache (sprites, labels) and the caches that are there or not (shown-size panels, popping
// layers, a sliding room, a kept canvas).
#pragma once

#include <memory>
#include <string>

#include "engine/damage_tracker.h"
#include "engine/primitives.h"
#include "engine/render_types.h"
#include "engine/texture_cache.h"

namespace quill::engine {

class Camera;
class Image;
class LayerCache;
class PanelCache;
class SceneManager;
class SlideCache;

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
    // false when nothing was drawn, so there is nothing to present. A target that keeps its
    // pixels (the software renderer's) is drawn again only where the picture changed.
    bool DrawIfChanged(const SceneManager& scenes, const Camera* camera);
    // The target lost its pixels (a resized or exposed window): the next frame draws whole.
    void Invalidate();
    // A target whose pixels do not survive a present (a GPU's back buffer) is drawn through a
    // kept texture of the canvas, so a changed frame is drawn only where it changed and then
    // copied whole. Chosen by the renderer's kind; tests ask for it on a software target.
    void SetKeptCanvas(bool on);
    // Images scaled (or put together from nine pieces) every frame instead of copied from a
    // texture of their shown size: the picture the cache must match.
    void SetPanelCache(bool on);
    // A window that pops in or out is drawn once as it rests into a texture, which each frame
    // of the animation scales and fades; off, every frame draws every part of it scaled.
    void SetLayerCache(bool on);
    // An object set sliding (a dragged room) is drawn once into a texture as wide as its whole
    // range and copied at its offset; off, every frame draws all of it.
    void SetSlideCache(bool on);
    // What an opaque fill over the whole canvas hides is skipped; off, it is drawn beneath.
    void SetCoverSkip(bool on) { skip_covered_ = on; }
    // The software renderer scales a popping layer's picture itself into one kept texture and
    // blends that unscaled; off, SDL scales it on every copy, through copies of its own.
    void SetLayerStretch(bool on);
    // A shadow under an opaque panel is drawn only where it shows around the panel; off, whole.
    void SetShadowRims(bool on);

    using Stats = RenderStats;
    const Stats& stats() const { return ctx_.stats; }

    // nullptr when the sprite does not exist; the miss is logged once.
    SDL_Texture* Sprite(const std::string& name, int* w = nullptr, int* h = nullptr);

  private:
    struct KeptCanvas;
    static bool Place(const SceneObject& object, const RectF& parent_layout, const Xform& parent,
                      float alpha, Placed& out);
    // The last fill in drawing order that hides the whole canvas, fully opaque: what comes
    // before it is neither drawn nor loaded (the opening card hides the menu built beneath).
    static void FindCover(const SceneObject& object, const RectF& parent_layout,
                          const Xform& parent, float alpha, const Image*& cover);
    void DrawUi(SceneObject& object, const RectF& parent_layout, const Xform& parent, float alpha);
    void DrawSubtree(SceneObject& object, const RectF& layout, const Xform& x, float alpha);
    void DrawWorld(SceneObject& object, const Camera& camera, float alpha, Vec2 scale);
    void Walk(const SceneManager& scenes, const Camera* camera);
    void Paint(const SceneManager& scenes, const Camera* camera, bool partial);
    // Draws the walked frame into the kept canvas (where it changed) and copies it out.
    void PaintThroughCanvas(const SceneManager& scenes, const Camera* camera, bool may_be_partial);
    // The target still shows the last frame drawn, so a new underlay can start from it.
    bool TargetHoldsLastFrame() const;
    void Evict();

    RenderContext ctx_;
    bool keeps_pixels_ = false;  // the target still holds the last frame when the next begins
    bool software_ = false;      // the renderer draws with the CPU into memory
    bool stretch_layers_ = true;
    bool skip_covered_ = true;
    DamageTracker out_;
    TextureCache textures_;
    Primitives prims_;
    // The caches: each there or not.
    std::unique_ptr<PanelCache> panels_;
    std::unique_ptr<LayerCache> layers_;
    std::unique_ptr<SlideCache> slides_;
    std::unique_ptr<KeptCanvas> canvas_;
};

}  // namespace quill::engine
