// Draws scenes through an SDL renderer: sprites (cached textures), nine-slice panels,
// fills, and text laid out once per change and kept as a texture. It remembers what it drew
// last, so a loop can skip a frame whose picture would be the same.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace quill::engine {

class Camera;
class Image;
class LineChart;
class SceneManager;
class SceneObject;
class Text;
struct TextFit;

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
    void Invalidate() {
        drawn_valid_ = false;
        DropUnderlay();
        DropSlide();
    }
    // A target whose pixels do not survive a present (a GPU's back buffer) is drawn through a
    // kept texture of the canvas, so a changed frame is drawn only where it changed and then
    // copied whole. Chosen by the renderer's kind; tests ask for it on a software target.
    void SetKeptCanvas(bool on);
    // Images scaled (or put together from nine pieces) every frame instead of copied from a
    // texture of their shown size: the picture the cache must match.
    void SetPanelCache(bool on) { cache_panels_ = on; }
    // A window that pops in or out is drawn once as it rests into a texture, which each frame
    // of the animation scales and fades; off, every frame draws every part of it scaled.
    void SetLayerCache(bool on) { cache_layers_ = on; }
    // An object set sliding (a dragged room) is drawn once into a texture as wide as its whole
    // range and copied at its offset; off, every frame draws all of it.
    void SetSlideCache(bool on) { cache_slides_ = on; }
    // What an opaque fill over the whole canvas hides is skipped; off, it is drawn beneath.
    void SetCoverSkip(bool on) { skip_covered_ = on; }
    // The software renderer scales a popping layer's picture itself into one kept texture and
    // blends that unscaled; off, SDL scales it on every copy, through copies of its own.
    void SetLayerStretch(bool on);
    // A shadow under an opaque panel is drawn only where it shows around the panel; off, whole.
    void SetShadowRims(bool on);

    struct Stats {
        std::uint64_t text_rasterized = 0;  // labels laid out and rendered anew
        std::uint64_t sprites_loaded = 0;
        std::uint64_t draw_calls = 0;
        std::uint64_t frames_drawn = 0;
        std::uint64_t frames_skipped = 0;  // unchanged pictures, not drawn again
        std::uint64_t frames_partial = 0;  // drawn again only where they changed
        std::uint64_t panels_cached = 0;   // images rendered into a texture of their shown size
        std::uint64_t layers_drawn = 0;    // animated objects drawn as they rest into a texture
        std::uint64_t underlays_kept = 0;  // frames that took what lies under one from its texture
        std::uint64_t underlays_seeded = 0;  // underlays begun from the last frame on the target
        std::uint64_t shadows_cut = 0;       // shadows drawn only around their opaque panel
        std::uint64_t slides_kept = 0;       // frames that copied a sliding object from its texture
        std::size_t slide_bytes = 0;         // the sliding object's texture, while it is kept
        std::size_t cached_texts = 0;
        std::size_t sprites_kept = 0;  // pictures held at their own size
    };
    const Stats& stats() const { return stats_; }

    // nullptr when the sprite does not exist; the miss is logged once.
    SDL_Texture* Sprite(const std::string& name, int* w = nullptr, int* h = nullptr);

    struct IRect {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const IRect&) const = default;
    };

  private:
    friend struct RendererRects;
    struct Xform {
        Vec2 s{1.0f, 1.0f};
        Vec2 t{};
        RectF Apply(const RectF& r) const {
            return {s.x * r.x + t.x, s.y * r.y + t.y, s.x * r.w, s.y * r.h};
        }
    };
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
    struct TextEntry : Tex {
        std::uint64_t last_used = 0;
    };
    struct SpriteEntry : Tex {
        std::string path;
        bool sized = false;           // its size read from the file: it can be rasterised again
        std::uint64_t last_used = 0;  // the last frame drawn straight from its texture
    };
    // One drawing operation of a frame: what it draws and where it may touch, in canvas pixels.
    struct Op {
        std::uint64_t hash;
        IRect bounds;
        // A scaled layer samples apart where a clip cuts it: drawn again whole or not at all.
        bool whole = false;
    };
    // An image drawn once at the size it is shown (nine-slice or scaled), for as long as its
    // sprite and size stay: a frame then copies it unscaled, which also clips exactly.
    struct PanelEntry : Tex {
        std::uint64_t sprite = 0;
        int slice = 0;
        int quality = -1;
        int out_w = 0, out_h = 0;  // the size asked for, in output pixels
        int seen = 0;              // frames in a row at this size; cached from the second
        int made = 0;
        std::uint64_t last_used = 0;
    };

    // Where an object goes: its layout, its transform and its alpha; false when not drawn.
    struct Placed {
        RectF layout;
        Xform x;
        Xform rest;  // the parent's with the panel's zoom, before its own scale and offset
        float alpha = 1.0f;
    };
    static bool Place(const SceneObject& object, const RectF& parent_layout, const Xform& parent,
                      float alpha, Placed& out);
    // The last fill in drawing order that hides the whole canvas, fully opaque: what comes
    // before it is neither drawn nor loaded (the opening card hides the menu built beneath).
    static void FindCover(const SceneObject& object, const RectF& parent_layout,
                          const Xform& parent, float alpha, const Image*& cover);
    void DrawUi(SceneObject& object, const RectF& parent_layout, const Xform& parent, float alpha);
    // The object and its children through one texture, as they look unscaled and unfaded.
    void DrawLayer(SceneObject& object, const RectF& layout, const Xform& rest, const Xform& x,
                   float alpha);
    void DrawSubtree(SceneObject& object, const RectF& layout, const Xform& x, float alpha);
    struct LayerEntry;
    bool RenderLayer(SceneObject& object, const RectF& layout, const Xform& rest, const IRect& box,
                     LayerEntry& out);
    void DrawWorld(SceneObject& object, const Camera& camera, float alpha, Vec2 scale);
    void DrawComponents(SceneObject& object, const RectF& rect, float alpha, Vec2 scale);
    void DrawImage(const Image& image, const RectF& rect, Color tint, float alpha);
    static int SliceOf(const Tex& tex, float slice);
    // `hidden`, in output pixels, is covered by what is drawn next: left out.
    void DrawTexture(const Tex& tex, const RectF& rect, Color c, float slice, const Image* owner,
                     const IRect* hidden = nullptr);
    void BlitAround(const Tex& tex, int x, int y, const IRect& hole, const std::uint8_t* rgba);
    const Tex* Panel(const Image& owner, const Tex& tex, int slice, const RectF& r);
    void DrawRadial(const Tex& tex, const RectF& rect, Color c, float amount, bool reverse);
    void DrawChart(const LineChart& chart, const RectF& rect, float alpha, Vec2 scale);
    void DrawText(const Text& text, const RectF& layout_rect, const RectF& rect, float alpha,
                  Vec2 scale, const SceneObject& object);
    const TextEntry* TextTexture(const Text& text, const TextFit& fit);
    const Tex& SpriteTex(const std::string& name);
    // The sprite rasterised at its own size and kept, for what cannot take it at the size shown.
    const Tex& Loaded(const std::string& name);
    // The sprite at its own size, or nullptr; the caller owns the texture.
    SDL_Texture* Rasterise(const std::string& name, SpriteEntry& entry);
    // The sprite at its own size to make a panel from, rasterised for the walk when not kept.
    SDL_Texture* PanelSource(const std::string& name);
    void DropSource();
    bool RasterAtSize(const std::string& name, int w, int h, PanelEntry& out);
    void EvictTexts();
    void Walk(const SceneManager& scenes, const Camera* camera);
    // Where the new frame's operations differ from the drawn ones; false when nearly everywhere.
    bool FindDamage();
    static bool Diff(const std::vector<Op>& was, const std::vector<Op>& now, std::size_t end,
                     std::vector<IRect>& damage);
    void Paint(const SceneManager& scenes, const Camera* camera, bool partial);
    // Adds the operation to the frame; when painting, runs `draw` once for every damaged part
    // it touches, clipped there.
    template <typename Fn>
    void Emit(std::uint64_t hash, const RectF& bounds, Fn&& draw);

    // Every output goes through these: while not painting they only note the operation.
    void OutClear(Color c);
    void OutClip(const RectF* clip);
    void OutFill(const RectF& r, Color c);
    void OutCopy(const Tex& tex, const int* src, const RectF& dst, Color c);
    void OutGeometry(const Tex& tex, const std::vector<SDL_Vertex>& verts,
                     const std::vector<int>& indices);
    void ApplyClip(const IRect* part);
    void Blit(const Tex& tex, const int* src, const RectF& dst, const std::uint8_t* rgba);
    void DrawGeometryNow(const Tex& tex, const std::vector<SDL_Vertex>& verts,
                         const std::vector<int>& indices);
    // Draws the walked frame into the kept canvas (where it changed) and copies it out.
    void PaintThroughCanvas(const SceneManager& scenes, const Camera* camera, bool may_be_partial);

    SDL_Renderer* sdl_;
    bool painting_ = true;
    bool emit_whole_ = false;
    std::uint64_t hash_ = 0;
    std::uint64_t drawn_hash_ = 0;
    bool drawn_valid_ = false;
    bool keeps_pixels_ = false;  // the target still holds the last frame when the next begins
    bool kept_canvas_ = false;
    SDL_Texture* canvas_ = nullptr;
    int canvas_w_ = 0, canvas_h_ = 0;
    std::uint8_t clear_rgb_[3] = {0, 0, 0};  // the frame's background, for the letterbox too
    bool partial_ = false;
    bool clipped_ = false;  // an image's fill clip is on
    IRect clip_{};
    std::vector<Op> ops_;        // this frame's
    std::vector<Op> drawn_ops_;  // those of the picture on the target
    std::vector<IRect> damage_;
    std::map<const Image*, PanelEntry> panels_;
    struct LayerEntry : Tex {
        std::uint64_t content = 0;  // the fingerprint of what it holds
        IRect box{};                // where it rests, in canvas pixels
        std::uint64_t last_used = 0;
        SDL_Surface* pixels = nullptr;  // instead of the texture, when scaled on the CPU
    };
    std::map<const SceneObject*, LayerEntry> layers_;
    bool cache_layers_ = true;
    bool software_ = false;  // the renderer draws with the CPU into memory
    bool stretch_layers_ = true;
    // What a layer scales into on the CPU, kept while layers are: its stretch of this frame is
    // blended unscaled, which SDL does several times faster than a scaled, faded copy.
    struct Scratch : Tex {
        std::uint64_t layer = 0;  // the layer, size and fade it holds now
        int out_w = 0, out_h = 0;
        std::uint8_t alpha = 0;
    };
    Scratch scratch_;
    bool StretchesLayers() const { return software_ && stretch_layers_ && quality_ != 0; }
    static void DropLayer(LayerEntry& e);
    void DropLayers();
    void OutStretch(const LayerEntry& e, int x, int y, int w, int h, float alpha);
    bool Stretch(const LayerEntry& e, int w, int h, std::uint8_t alpha);
    bool GrowScratch(int w, int h);
    // What lies under the first popping layer (the room and the dimmer), kept whole while it
    // pops: its frames copy it back where the layer moved instead of drawing all of it again.
    struct Underlay : Tex {
        const SceneObject* owner = nullptr;
        std::uint64_t prefix = 0;  // the fingerprint of every operation before the layer
        std::uint64_t last_used = 0;
        int rest = 0;        // frames drawn since the pop ended
        bool fresh = false;  // made this frame, holding nothing yet
    };
    Underlay underlay_;
    std::vector<Op> under_ops_;                 // the operations the underlay holds
    const SceneObject* first_layer_ = nullptr;  // noted by the fingerprint walk
    std::size_t first_layer_op_ = 0;            // how many operations come before it
    bool layer_reached_ = false;                // this paint has come to the first layer
    bool under_filling_ = false;                // drawing into the underlay, not the target
    SDL_Texture* under_back_ = nullptr;         // the target to go back to
    bool frame_partial_ = false;                // the frame's own, while the underlay is drawn
    std::vector<IRect> frame_damage_;
    bool UnderlayFits() const;
    bool MakeUnderlay();
    // The target still shows the last frame drawn, so a new underlay can start from it.
    bool TargetHoldsLastFrame() const;
    // Notes where the underlay ends (fingerprint walk) or switches to the target (paint).
    void AtUnderlay(const SceneObject& o, bool popping);
    // From the last frame on the target when `seed` says how many of its operations it holds.
    void StartUnderlay(std::size_t seed);
    bool SeedUnderlay(SDL_Texture* from, const void* shown, int pitch);
    static constexpr std::size_t kNoSeed = static_cast<std::size_t>(-1);
    std::size_t under_whole_from_ = kNoSeed;  // the operations from here on cover all the rest
    std::size_t under_op_ = 0;                // operations painted into the underlay so far
    void FinishUnderlay();
    void DropUnderlay();
    void BlitUnderlay();
    // A sliding object drawn over the background into one texture that spans its whole range,
    // updated where it changes; a frame copies the part in view without blending.
    struct Slide : Tex {
        const SceneObject* owner = nullptr;
        SceneObject::SlideRange range{};
        std::uint64_t content = 0;  // the fingerprint of what it holds
        std::uint64_t walked = 0;   // the frame the fingerprint walk chose it for
        std::uint64_t last_used = 0;
        bool filled = false;
    };
    Slide slide_;
    std::vector<Op> slide_ops_;  // the operations the texture holds
    std::vector<Op> slide_now_;  // those of this frame, noted by the fingerprint walk
    std::uint64_t slide_content_ = 0;
    bool cache_slides_ = true;
    // Where operations may touch: the canvas, or the slide's texture while it is drawn.
    IRect limit_{0, 0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)};
    // False when the object cannot be drawn through its texture this frame.
    bool DrawSlide(SceneObject& o, const Placed& at);
    bool PrepareSlide(const SceneObject& o, int w, int h);
    bool OverSlide(const SceneObject& o) const;
    void WalkSlide(SceneObject& o, const Placed& at, const Xform& shifted);
    bool PaintSlide(SceneObject& o, const Placed& at, const Xform& shifted);
    void DrawSlideRange(SceneObject& o, const Placed& at, const Xform& shifted);
    // The background under the object, over the texture's whole area.
    void SlideBackdrop(const RectF& area);
    void DropSlide();
    const Image* cover_ = nullptr;
    bool skip_covered_ = true;
    bool covered_ = false;  // the walk has not reached the cover yet
    std::uint64_t next_tex_id_ = 1;
    bool cache_panels_ = true;
    bool shadow_rims_ = true;
    int quality_ = 2;
    std::uint64_t frame_ = 0;
    Stats stats_;
    std::map<std::string, TextEntry> texts_;
    std::map<std::string, SpriteEntry> sprites_;
    // One sprite at its own size, kept only through the walk that makes panels from it: the
    // office's pictures are then never all at their own size at once beside their shown copies.
    std::string source_name_;
    SDL_Texture* source_ = nullptr;
};

}  // namespace quill::engine
