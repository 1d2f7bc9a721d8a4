// The frame's two walks over the scenes: the fingerprint walk, then, when the picture changed,
// the paint, through the parts and whichever caches are there.
#include "engine/renderer.h"

#include <SDL.h>

#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/animator.h"
#include "engine/layer_cache.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/slide_cache.h"
#include "engine/widgets.h"
#include "platform/platform.h"

namespace quill::engine {

namespace {

// Let go of at once, this much of pictures is a window leaving the screen, or a drag's room.
constexpr std::size_t kGoneBytes = 1024 * 1024;

// The allocator keeps the pages of freed pictures for the next ones; a window's worth is given
// back to the system, or the office would stay as large as the largest window made it.
void ReturnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

// The canvas kept as a texture of its output size, for a target that loses its pixels.
struct Renderer::KeptCanvas {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    KeptCanvas() = default;
    KeptCanvas(const KeptCanvas&) = delete;
    KeptCanvas& operator=(const KeptCanvas&) = delete;
    ~KeptCanvas() {
        if (texture) SDL_DestroyTexture(texture);
    }
};

Renderer::Renderer(SDL_Renderer* sdl) : out_(sdl), textures_(ctx_), prims_(ctx_, out_, textures_) {
    ctx_.sdl = sdl;
    // The software renderer draws into memory that holds the last frame; a GPU's back
    // buffer does not survive a present.
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(sdl, &info) == 0;
    keeps_pixels_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    software_ = keeps_pixels_;
    SetKeptCanvas(known && !keeps_pixels_ && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0);
    SetPanelCache(true);
    SetLayerCache(true);
    SetSlideCache(true);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

// The caches go before the textures and the tracker they draw with.
Renderer::~Renderer() {
    canvas_.reset();
    slides_.reset();
    layers_.reset();
    prims_.SetPanels(nullptr);
    panels_.reset();
}

SDL_Texture* Renderer::Sprite(const std::string& name, int* w, int* h) {
    textures_.SpriteTex(name);
    const Tex& tex = textures_.Loaded(name);
    if (w) *w = tex.w;
    if (h) *h = tex.h;
    return tex.texture;
}

void Renderer::Invalidate() {
    out_.drawn_valid = false;
    if (layers_) layers_->DropUnderlay();
    if (slides_) slides_->Drop();
}

void Renderer::SetKeptCanvas(bool on) {
    if (!on) {
        canvas_.reset();
    } else if (!canvas_) {
        canvas_ = std::make_unique<KeptCanvas>();
    }
    out_.drawn_valid = false;
}

void Renderer::SetPanelCache(bool on) {
    if (!on) {
        prims_.SetPanels(nullptr);
        panels_.reset();
    } else if (!panels_) {
        panels_ = std::make_unique<PanelCache>(ctx_, textures_);
        prims_.SetPanels(panels_.get());
    }
}

void Renderer::SetLayerCache(bool on) {
    if (!on) {
        layers_.reset();
    } else if (!layers_) {
        layers_ = std::make_unique<LayerCache>(
            ctx_, out_, prims_,
            [this](SceneObject& o, const RectF& layout, const Xform& x, float alpha) {
                DrawSubtree(o, layout, x, alpha);
            },
            software_ && stretch_layers_);
    }
}

void Renderer::SetSlideCache(bool on) {
    if (!on) {
        slides_.reset();
    } else if (!slides_) {
        slides_ = std::make_unique<SlideCache>(
            ctx_, out_, prims_,
            [this](SceneObject& o, const RectF& layout, const Xform& x, float alpha) {
                // A popping part of the room is drawn through its own texture, never as the
                // start of an underlay.
                const LayerCache::Mark mark = layers_ ? layers_->mark() : LayerCache::Mark{};
                DrawSubtree(o, layout, x, alpha);
                if (layers_) layers_->Restore(mark);
            });
    }
}

// Both drop the layers, so that they are drawn again the other way.
void Renderer::SetLayerStretch(bool on) {
    stretch_layers_ = on;
    if (layers_) layers_->SetStretch(software_ && on);
}

void Renderer::SetShadowRims(bool on) {
    prims_.SetShadowRims(on);
    if (layers_) layers_->DropLayers();
}

void Renderer::Draw(const SceneManager& scenes, const Camera* camera) {
    out_.painting = false;
    Walk(scenes, camera);
    if (canvas_) {
        PaintThroughCanvas(scenes, camera, false);
    } else {
        Paint(scenes, camera, false);
    }
}

bool Renderer::DrawIfChanged(const SceneManager& scenes, const Camera* camera) {
    out_.painting = false;
    Walk(scenes, camera);
    if (out_.drawn_valid && out_.hash == out_.drawn_hash) {
        ++ctx_.stats.frames_skipped;
        return false;
    }
    if (canvas_) {
        PaintThroughCanvas(scenes, camera, true);
    } else {
        Paint(scenes, camera, keeps_pixels_ && out_.drawn_valid && out_.FindDamage());
    }
    return true;
}

void Renderer::PaintThroughCanvas(const SceneManager& scenes, const Camera* camera,
                                  bool may_be_partial) {
    SDL_Renderer* sdl = ctx_.sdl;
    // The canvas in output pixels, as the logical size letterboxes it.
    const auto [kx, ky] = ctx_.Scale();
    const int w = ctx_.OutputWidth(), h = ctx_.OutputHeight();
    KeptCanvas& canvas = *canvas_;
    if (!canvas.texture || w != canvas.w || h != canvas.h) {
        if (canvas.texture) SDL_DestroyTexture(canvas.texture);
        canvas.texture =
            SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        canvas.w = w;
        canvas.h = h;
        out_.drawn_valid = false;
    }
    if (!canvas.texture || SDL_SetRenderTarget(sdl, canvas.texture) != 0) {
        // No texture to keep: every frame is drawn whole, straight to the target.
        canvas_.reset();
        Paint(scenes, camera, false);
        return;
    }
    SDL_RenderSetScale(sdl, kx, ky);
    Paint(scenes, camera, may_be_partial && out_.drawn_valid && out_.FindDamage());
    SDL_SetRenderTarget(sdl, nullptr);
    // The letterbox takes the background, as a frame drawn straight to the window does.
    const std::uint8_t* rgb = prims_.clear_rgb();
    SDL_SetRenderDrawColor(sdl, rgb[0], rgb[1], rgb[2], 255);
    SDL_RenderClear(sdl);
    SDL_SetTextureBlendMode(canvas.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas.texture, SDL_ScaleModeNearest);
    const SDL_FRect shown{0.0f, 0.0f, static_cast<float>(w) / kx, static_cast<float>(h) / ky};
    SDL_RenderCopyF(sdl, canvas.texture, nullptr, &shown);
}

bool Renderer::TargetHoldsLastFrame() const {
    if (!out_.drawn_valid) return false;
    if (canvas_) return canvas_->texture && SDL_GetRenderTarget(ctx_.sdl) == canvas_->texture;
    return keeps_pixels_ && !SDL_GetRenderTarget(ctx_.sdl);
}

void Renderer::Paint(const SceneManager& scenes, const Camera* camera, bool partial) {
    out_.painting = true;
    out_.partial = partial;
    if (partial) ++ctx_.stats.frames_partial;
    if (layers_) {
        LayerCache::Target target;
        target.holds_last_frame = TargetHoldsLastFrame();
        if (canvas_) {
            target.canvas = canvas_->texture;
            target.canvas_w = canvas_->w;
            target.canvas_h = canvas_->h;
        }
        layers_->BeginPaint(partial, target);
    }
    Walk(scenes, camera);
    if (layers_) layers_->EndPaint();
    if (partial || out_.clipped) SDL_RenderSetClipRect(ctx_.sdl, nullptr);
    out_.partial = false;
    out_.clipped = false;
    out_.drawn.swap(out_.ops);
}

void Renderer::Walk(const SceneManager& scenes, const Camera* camera) {
    out_.Begin();
    if (out_.painting) {
        ++ctx_.frame;  // a fingerprint walk is not a frame the texts were used in
    } else if (layers_) {
        layers_->BeginWalk();
    }
    ctx_.quality = Device::QualityLevel();
    const RectF canvas{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    out_.cover = nullptr;
    if (skip_covered_)
        scenes.ForEachScene([&](Scene& scene) {
            for (std::size_t i = 0; i < scene.RootCount(); ++i) {
                const SceneObject& root = scene.Root(i);
                if (!root.world_space()) FindCover(root, canvas, Xform{}, 1.0f, out_.cover);
            }
        });
    out_.covered = out_.cover != nullptr;
    const Scene* active = scenes.ActiveScene();
    // The sliding object's opaque copy covers all of the clear.
    prims_.Clear(active ? active->background : Color::Rgb(0x2b2522),
                 slides_ && slides_->HidesClear());
    if (out_.painting) SDL_SetRenderDrawBlendMode(ctx_.sdl, SDL_BLENDMODE_BLEND);
    if (camera && !out_.covered) {
        scenes.ForEachScene([&](Scene& scene) {
            for (std::size_t i = 0; i < scene.RootCount(); ++i) {
                SceneObject& root = scene.Root(i);
                if (root.world_space()) DrawWorld(root, *camera, 1.0f, {1.0f, 1.0f});
            }
        });
    }
    scenes.ForEachScene([&](Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            SceneObject& root = scene.Root(i);
            if (!root.world_space()) DrawUi(root, canvas, Xform{}, 1.0f);
        }
    });
    if (!out_.painting) {
        textures_.DropSource();
        return;
    }
    out_.drawn_hash = out_.hash;
    out_.drawn_valid = true;
    ++ctx_.stats.frames_drawn;
    Evict();
}

void Renderer::Evict() {
    const std::size_t before = ctx_.released;
    if (layers_) layers_->Evict();
    if (slides_) slides_->Evict();
    // A window that has just gone (its layer, what lay under it) takes along the pictures that
    // only it drew, rather than leaving them for a while in case it comes back.
    const bool gone = ctx_.released - before >= kGoneBytes;
    if (panels_) panels_->Evict(gone);
    textures_.Evict(gone);
    if (ctx_.released >= kGoneBytes) {
        ReturnFreePages();
        ctx_.released = 0;
    }
}

bool Renderer::Place(const SceneObject& o, const RectF& parent_layout, const Xform& parent,
                     float alpha, Placed& out) {
    if (!o.active_self() || o.destroyed()) return false;
    out.layout = o.rect.Resolve(parent_layout);
    const RectF& layout = out.layout;
    out.rest = parent;
    if (const SceneObject::Zoom z = o.PanelZoom(layout, parent_layout); z.Moves()) {
        out.rest.t = {parent.s.x * (z.about.x - z.k * z.about.x + z.shift.x) + parent.t.x,
                      parent.s.y * (z.about.y - z.k * z.about.y + z.shift.y) + parent.t.y};
        out.rest.s = {parent.s.x * z.k, parent.s.y * z.k};
    }
    const Xform& base = out.rest;
    const Vec2 p{layout.x + o.rect.pivot.x * layout.w, layout.y + o.rect.pivot.y * layout.h};
    const Vec2 c{p.x - o.scale.x * p.x + o.visual_offset.x,
                 p.y - o.scale.y * p.y + o.visual_offset.y};
    out.x.t = {base.s.x * c.x + base.t.x, base.s.y * c.y + base.t.y};
    out.x.s = {base.s.x * o.scale.x, base.s.y * o.scale.y};
    out.alpha = alpha * o.alpha;
    return out.alpha > 0.0f;
}

// Finds a plain opaque image that fills the canvas, which makes drawing anything before it
// pointless. It visits objects in drawing order and each find replaces the last, so the topmost
// cover wins. A subtree that is less than fully opaque is not searched.
void Renderer::FindCover(const SceneObject& o, const RectF& parent_layout, const Xform& parent,
                         float alpha, const Image*& cover) {
    Placed at;
    if (!Place(o, parent_layout, parent, alpha, at) || ToByte(at.alpha) < 255) return;
    const RectF r = at.x.Apply(at.layout);
    if (r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= kCanvasWidth && r.y + r.h >= kCanvasHeight &&
        !o.GetComponent<Button>()) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            const auto* image = dynamic_cast<const Image*>(&o.ComponentAt(i));
            // Only an image without a sprite and without a partial fill is accepted, so no pixel
            // of it depends on a picture's transparency.
            if (image && image->enabled() && !image->destroyed() && image->sprite.empty() &&
                image->fill_method == FillMethod::None && ToByte(image->color.a) == 255)
                cover = image;
        }
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        FindCover(o.Child(i), at.layout, at.x, at.alpha, cover);
}

void Renderer::DrawUi(SceneObject& o, const RectF& parent_layout, const Xform& parent,
                      float alpha) {
    Placed at;
    if (!Place(o, parent_layout, parent, alpha, at)) return;
    bool popping = false;
    if (!out_.covered && layers_ && o.ChildCount() > 0 &&
        (o.scale.x != 1.0f || o.scale.y != 1.0f)) {
        const auto* animator = o.GetComponent<Animator>();
        popping = animator && animator->Animating();
    }
    if (o.slide && slides_ && slides_->Draw(o, at)) return;
    if (layers_) layers_->AtUnderlay(o, popping);
    // A pop changes the size of every part each frame: no part's cache would hold.
    const bool over_slide = slides_ && slides_->Over(o);
    if (layers_ && (popping || over_slide)) {
        layers_->DrawLayer(o, at.layout, at.rest, at.x, at.alpha, over_slide);
        return;
    }
    DrawSubtree(o, at.layout, at.x, at.alpha);
}

void Renderer::DrawSubtree(SceneObject& o, const RectF& layout, const Xform& x, float alpha) {
    prims_.Components(o, x.Apply(layout), alpha, x.s);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) DrawUi(o.Child(i), layout, x, alpha);
}

void Renderer::DrawWorld(SceneObject& o, const Camera& camera, float alpha, Vec2 scale) {
    if (!o.active_self() || o.destroyed()) return;
    const float a = alpha * o.alpha;
    if (a <= 0.0f) return;
    const Vec2 s{scale.x * o.scale.x, scale.y * o.scale.y};
    const float ppu = camera.PixelsPerUnit();
    const Vec2 centre = camera.WorldToScreen(o.WorldPosition());
    const RectF rect{centre.x - o.world_size.x * s.x * ppu * 0.5f,
                     centre.y - o.world_size.y * s.y * ppu * 0.5f, o.world_size.x * s.x * ppu,
                     o.world_size.y * s.y * ppu};
    const bool visible = rect.x < kCanvasWidth && rect.y < kCanvasHeight && rect.x + rect.w > 0 &&
                         rect.y + rect.h > 0;
    // A label on a world object reads its font size at 100 pixels a world unit.
    if (visible) prims_.Components(o, rect, a, {s.x * ppu / 100.0f, s.y * ppu / 100.0f});
    for (std::size_t i = 0; i < o.ChildCount(); ++i) DrawWorld(o.Child(i), camera, a, s);
}

}  // namespace quill::engine
