// The SDL drawing of scenes. Text is rasterised white once per distinct content and
// tinted at draw time, so a colour change or an animation never re-renders glyphs.
#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/chart.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/text_layout.h"
#include "engine/widgets.h"
#include "platform/platform.h"

namespace quill::engine {

namespace {

// A label's texture goes when it has not been drawn for this many frames.
constexpr std::uint64_t kTextKeepFrames = 240;
// A picture this large (a backdrop, a map) is rasterised straight at the size it is shown: two
// full-screen copies of it would be most of a window's memory. A smaller one is rasterised at its
// own size and scaled, which keeps its edges as drawn, but only for as long as that takes.
constexpr long long kShownSizeArea = 1024LL * 1024;

// Drawn frames a window at rest keeps what lies under its pop.
constexpr int kUnderlayRestFrames = 30;

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_FRect ToFRect(const RectF& r) {
    return {r.x, r.y, r.w, r.h};
}

// How far in from every edge all pixels are opaque: 0 for an opaque picture.
int OpaqueInset(SDL_Surface* surface) {
    if (!surface->format->Amask) return 0;
    if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface))
        return std::max(surface->w, surface->h);  // unread: deeper than any slice
    const Uint32 mask = surface->format->Amask;
    int inset = 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
        const int from_edge = std::min(y, surface->h - 1 - y);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & mask) != mask)
                inset = std::max(inset, 1 + std::min({from_edge, x, surface->w - 1 - x}));
        }
    }
    return inset;
}

bool IsOpaque(SDL_Surface* surface) {
    return OpaqueInset(surface) == 0;
}

// FNV-1a: enough to tell two pictures apart, and cheap next to drawing either.
struct Fnv {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    }
    template <typename T>
    Fnv& Add(const T& value) {
        Bytes(&value, sizeof value);
        return *this;
    }
};

// Damage is kept in whole canvas pixels, a pixel wider all round for filtering and rounding.
constexpr int kDamageMargin = 2;
// More damage than this share of the canvas is drawn whole.
constexpr double kPartialShare = 0.6;

}  // namespace

struct RendererRects {
    using IRect = Renderer::IRect;
    // Within `limit`: the canvas, or the texture being drawn.
    static IRect Bounds(const RectF& r, const IRect& limit) {
        const int x0 = static_cast<int>(std::floor(r.x)) - kDamageMargin;
        const int y0 = static_cast<int>(std::floor(r.y)) - kDamageMargin;
        const int x1 = static_cast<int>(std::ceil(r.x + r.w)) + kDamageMargin;
        const int y1 = static_cast<int>(std::ceil(r.y + r.h)) + kDamageMargin;
        return Intersect({x0, y0, x1 - x0, y1 - y0}, limit);
    }
    static IRect Intersect(const IRect& a, const IRect& b) {
        const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        return x1 > x0 && y1 > y0 ? IRect{x0, y0, x1 - x0, y1 - y0} : IRect{};
    }
    static IRect Union(const IRect& a, const IRect& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static bool Empty(const IRect& r) { return r.w <= 0 || r.h <= 0; }
    static bool Overlap(const IRect& a, const IRect& b) { return !Empty(Intersect(a, b)); }
};

namespace {
using Rects = RendererRects;

// Overlapping parts merge, so no pixel is drawn twice and the order of drawing holds.
void MergeDamage(std::vector<Rects::IRect>& damage) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < damage.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < damage.size(); ++j) {
                if (!Rects::Overlap(damage[i], damage[j])) continue;
                damage[i] = Rects::Union(damage[i], damage[j]);
                damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
}

int Measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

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

// A nine-piece panel's edges in whole output pixels. Each piece's rectangle is cut to whole
// pixels on its own, so edges between pixels would leave a row of what is under the panel
// showing between two pieces at a scale like a small screen's 0.625.
struct PieceEdges {
    long x[4];
    long y[4];
};

PieceEdges NineEdges(const RectF& r, float slice, float kx, float ky) {
    const float bd = std::min({slice, r.w * 0.5f, r.h * 0.5f});
    const auto px = [](float v, float k) { return std::lround(v * k); };
    return {{px(r.x, kx), px(r.x + bd, kx), px(r.x + r.w - bd, kx), px(r.x + r.w, kx)},
            {px(r.y, ky), px(r.y + bd, ky), px(r.y + r.h - bd, ky), px(r.y + r.h, ky)}};
}

// Output pixels back on the canvas, a hundredth of a pixel in, so that neither rounding nor
// truncation moves an edge.
RectF OnPixels(long x, long y, long w, long h, float kx, float ky) {
    const auto c = [](long v, float k) { return (static_cast<float>(v) + 0.01f) / k; };
    return {c(x, kx), c(y, ky), c(w, kx), c(h, ky)};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    // The software renderer draws into memory that holds the last frame; a GPU's back
    // buffer does not survive a present.
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(sdl_, &info) == 0;
    keeps_pixels_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    software_ = keeps_pixels_;
    kept_canvas_ = known && !keeps_pixels_ && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    DropSource();
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (underlay_.texture) SDL_DestroyTexture(underlay_.texture);
    if (scratch_.texture) SDL_DestroyTexture(scratch_.texture);
    if (slide_.texture) SDL_DestroyTexture(slide_.texture);
    for (auto& [owner, entry] : layers_) DropLayer(entry);
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
    for (auto& [owner, entry] : panels_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    for (auto& [name, entry] : sprites_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

const Renderer::Tex& Renderer::SpriteTex(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    SpriteEntry entry;
    entry.path = SpritePath(name).string();
    int w = 0, h = 0;
    // Its size is enough to place it; its pixels wait for the size it is shown at.
    if (SvgFileSize(entry.path, w, h)) {
        entry.w = w;
        entry.h = h;
        entry.id = next_tex_id_++;
        entry.deferred = true;
        entry.sized = true;
        return sprites_.emplace(name, std::move(entry)).first->second;
    }
    sprites_.emplace(name, std::move(entry));
    return Loaded(name);
}

const Renderer::Tex& Renderer::Loaded(const std::string& name) {
    SpriteEntry& entry = sprites_[name];
    entry.last_used = frame_;
    if (entry.texture || (!entry.deferred && entry.id != 0)) return entry;
    entry.deferred = false;
    if (name == source_name_) {
        entry.texture = source_;  // the walk's own copy, kept now
        source_ = nullptr;
        source_name_.clear();
    } else {
        entry.texture = Rasterise(name, entry);
    }
    if (entry.id == 0) entry.id = next_tex_id_++;
    return entry;
}

SDL_Texture* Renderer::Rasterise(const std::string& name, SpriteEntry& entry) {
    SDL_Surface* surface = entry.path.empty() ? nullptr : IMG_Load(entry.path.c_str());
    if (!surface) {
        DiagnosticLog::Warning("Sprite not found: " + name);
        return nullptr;
    }
    entry.opaque_inset = OpaqueInset(surface);
    entry.opaque = entry.opaque_inset == 0;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl_, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++stats_.sprites_loaded;
    return texture;
}

SDL_Texture* Renderer::PanelSource(const std::string& name) {
    SpriteEntry& entry = sprites_[name];
    if (entry.texture) return entry.texture;
    if (name != source_name_) {
        DropSource();
        source_ = Rasterise(name, entry);
        source_name_ = name;
        // Unreadable: drawn as a plain fill from now on, without trying again.
        if (!source_) entry.deferred = entry.sized = false;
    }
    return source_;
}

void Renderer::DropSource() {
    if (source_) SDL_DestroyTexture(source_);
    source_ = nullptr;
    source_name_.clear();
}

SDL_Texture* Renderer::Sprite(const std::string& name, int* w, int* h) {
    SpriteTex(name);
    const Tex& tex = Loaded(name);
    if (w) *w = tex.w;
    if (h) *h = tex.h;
    return tex.texture;
}

// ---------------------------------------------------------------- output

template <typename Fn>
void Renderer::Emit(std::uint64_t op_hash, const RectF& area, Fn&& draw) {
    if (covered_) return;  // hidden by what comes later
    IRect bounds = Rects::Bounds(area, limit_);
    if (clipped_) bounds = Rects::Intersect(bounds, clip_);
    Fnv f;
    f.Add(op_hash);
    if (clipped_) f.Add(clip_);
    hash_ = (hash_ ^ f.h) * 0x100000001b3ull;
    if (!painting_) {
        if (!Rects::Empty(bounds)) ops_.push_back({f.h, bounds, emit_whole_});
        return;
    }
    if (under_filling_ && !Rects::Empty(bounds) && under_op_++ == under_whole_from_) {
        // Drawn over all of the last frame's picture, so drawn whole.
        partial_ = false;
        ApplyClip(nullptr);
    }
    if (!partial_) {
        draw();
        return;
    }
    for (const IRect& d : damage_) {
        const IRect part = Rects::Intersect(bounds, d);
        if (Rects::Empty(part)) continue;
        ApplyClip(&part);
        draw();
    }
}

void Renderer::ApplyClip(const IRect* part) {
    const IRect* r = part ? part : (clipped_ ? &clip_ : nullptr);
    if (!r) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const SDL_Rect clip{r->x, r->y, r->w, r->h};
    SDL_RenderSetClipRect(sdl_, &clip);
}

void Renderer::OutClear(Color c) {
    const std::uint8_t rgb[3] = {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
    std::copy(std::begin(rgb), std::end(rgb), std::begin(clear_rgb_));
    Fnv f;
    f.Add('c').Add(rgb);
    Emit(f.h, {0.0f, 0.0f, kCanvasWidth, kCanvasHeight}, [&] {
        if (slide_.walked == frame_) return;  // the sliding object's opaque copy covers it all
        SDL_SetRenderDrawColor(sdl_, rgb[0], rgb[1], rgb[2], 255);
        if (!partial_) {
            SDL_RenderClear(sdl_);
            return;
        }
        // A clear ignores the clip; a fill keeps to it.
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(sdl_, nullptr);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    });
}

void Renderer::OutClip(const RectF* clip) {
    clipped_ = clip != nullptr;
    if (clip) {
        const int x0 = static_cast<int>(std::floor(clip->x)),
                  y0 = static_cast<int>(std::floor(clip->y));
        clip_ = {x0, y0, static_cast<int>(std::ceil(clip->x + clip->w)) - x0,
                 static_cast<int>(std::ceil(clip->y + clip->h)) - y0};
    }
    // A partial frame clips every operation itself.
    if (painting_ && !partial_) ApplyClip(nullptr);
}

void Renderer::OutFill(const RectF& r, Color c) {
    const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    Fnv f;
    f.Add('f').Add(r).Add(rgba);
    Emit(f.h, r, [&] {
        ++stats_.draw_calls;
        SDL_SetRenderDrawColor(sdl_, rgba[0], rgba[1], rgba[2], rgba[3]);
        const SDL_FRect fr = ToFRect(r);
        // An opaque fill covers what is under it: a plain store instead of a blend.
        if (rgba[3] == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(sdl_, &fr);
        if (rgba[3] == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    });
}

void Renderer::OutCopy(const Tex& tex, const int* src, const RectF& dst, Color c) {
    const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    Fnv f;
    f.Add('t').Add(tex.id).Add(quality_).Add(dst).Add(rgba);
    if (src) f.Bytes(src, 4 * sizeof(int));
    Emit(f.h, dst, [&] {
        ++stats_.draw_calls;
        Blit(tex, src, dst, rgba);
    });
}

void Renderer::Blit(const Tex& tex, const int* src, const RectF& dst, const std::uint8_t* rgba) {
    SDL_SetTextureScaleMode(tex.texture,
                            quality_ == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(tex.texture, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(tex.texture, rgba[3]);
    const SDL_Rect src_rect = src ? SDL_Rect{src[0], src[1], src[2], src[3]} : SDL_Rect{};
    const SDL_FRect fr = ToFRect(dst);
    // An opaque picture covers what is under it: a plain store instead of a blend.
    const bool store = tex.opaque && rgba[3] == 255;
    if (store) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(sdl_, tex.texture, src ? &src_rect : nullptr, &fr);
    if (store) SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
}

void Renderer::OutGeometry(const Tex& tex, const std::vector<SDL_Vertex>& verts,
                           const std::vector<int>& indices) {
    Fnv f;
    f.Add('g').Add(tex.id);
    f.Bytes(verts.data(), verts.size() * sizeof(SDL_Vertex));
    f.Bytes(indices.data(), indices.size() * sizeof(int));
    float x0 = kCanvasWidth, y0 = kCanvasHeight, x1 = 0.0f, y1 = 0.0f;
    for (const SDL_Vertex& v : verts) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    Emit(f.h, {x0, y0, x1 - x0, y1 - y0}, [&] { DrawGeometryNow(tex, verts, indices); });
}

void Renderer::DrawGeometryNow(const Tex& tex, const std::vector<SDL_Vertex>& verts,
                               const std::vector<int>& indices) {
    ++stats_.draw_calls;
    if (tex.texture) {
        // Geometry carries the colour in its vertices.
        SDL_SetTextureAlphaMod(tex.texture, 255);
        SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
        SDL_SetTextureScaleMode(tex.texture,
                                quality_ == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    SDL_RenderGeometry(sdl_, tex.texture, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void Renderer::Draw(const SceneManager& scenes, const Camera* camera) {
    painting_ = false;
    Walk(scenes, camera);
    if (kept_canvas_) {
        PaintThroughCanvas(scenes, camera, false);
    } else {
        Paint(scenes, camera, false);
    }
}

bool Renderer::DrawIfChanged(const SceneManager& scenes, const Camera* camera) {
    painting_ = false;
    Walk(scenes, camera);
    if (drawn_valid_ && hash_ == drawn_hash_) {
        ++stats_.frames_skipped;
        return false;
    }
    if (kept_canvas_) {
        PaintThroughCanvas(scenes, camera, true);
    } else {
        Paint(scenes, camera, keeps_pixels_ && drawn_valid_ && FindDamage());
    }
    return true;
}

void Renderer::SetKeptCanvas(bool on) {
    kept_canvas_ = on;
    if (!on && canvas_) {
        SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
    }
    drawn_valid_ = false;
}

void Renderer::PaintThroughCanvas(const SceneManager& scenes, const Camera* camera,
                                  bool may_be_partial) {
    // The canvas in output pixels, as the logical size letterboxes it.
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    const int w = static_cast<int>(std::floor(kCanvasWidth * kx));
    const int h = static_cast<int>(std::floor(kCanvasHeight * ky));
    if (!canvas_ || w != canvas_w_ || h != canvas_h_) {
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        canvas_w_ = w;
        canvas_h_ = h;
        drawn_valid_ = false;
    }
    if (!canvas_ || SDL_SetRenderTarget(sdl_, canvas_) != 0) {
        // No texture to keep: every frame is drawn whole, straight to the target.
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
        kept_canvas_ = false;
        Paint(scenes, camera, false);
        return;
    }
    SDL_RenderSetScale(sdl_, kx, ky);
    Paint(scenes, camera, may_be_partial && drawn_valid_ && FindDamage());
    SDL_SetRenderTarget(sdl_, nullptr);
    // The letterbox takes the background, as a frame drawn straight to the window does.
    SDL_SetRenderDrawColor(sdl_, clear_rgb_[0], clear_rgb_[1], clear_rgb_[2], 255);
    SDL_RenderClear(sdl_);
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
    const SDL_FRect out{0.0f, 0.0f, static_cast<float>(w) / kx, static_cast<float>(h) / ky};
    SDL_RenderCopyF(sdl_, canvas_, nullptr, &out);
}

void Renderer::Paint(const SceneManager& scenes, const Camera* camera, bool partial) {
    painting_ = true;
    partial_ = partial;
    if (partial) ++stats_.frames_partial;
    layer_reached_ = false;
    if (cache_layers_ && first_layer_) {
        // What lies under the layer is drawn into the underlay where it changed, and from
        // there onto the target where the frame changed.
        const bool kept = UnderlayFits();
        std::vector<IRect> under;
        bool under_partial = kept && Diff(under_ops_, ops_, first_layer_op_, under);
        // A new underlay starts from the last frame on the target where little of it changed;
        // what comes after all of it (the dimmer over the room) is then drawn over it whole.
        std::size_t seed = kNoSeed;
        if (!kept && TargetHoldsLastFrame()) {
            seed = std::min(drawn_ops_.size(), first_layer_op_);
            under_partial = seed > 0 && Diff(drawn_ops_, ops_, seed, under);
            if (!under_partial) {
                seed = kNoSeed;
                under.clear();
            }
        }
        if (partial) {
            damage_.insert(damage_.end(), under.begin(), under.end());
            MergeDamage(damage_);
        }
        frame_partial_ = partial;
        frame_damage_ = damage_;
        if (kept) {
            ++stats_.underlays_kept;
        } else if (!underlay_.fresh) {
            DropUnderlay();
        }
        StartUnderlay(seed);
        if (under_filling_) {
            partial_ = under_partial && (kept || under_whole_from_ != kNoSeed);
            damage_.swap(under);
        }
    }
    Walk(scenes, camera);
    if (under_filling_) FinishUnderlay();
    if (partial || clipped_) SDL_RenderSetClipRect(sdl_, nullptr);
    partial_ = false;
    clipped_ = false;
    drawn_ops_.swap(ops_);
}

bool Renderer::FindDamage() {
    return Diff(drawn_ops_, ops_, ops_.size(), damage_);
}

bool Renderer::Diff(const std::vector<Op>& was, const std::vector<Op>& all, std::size_t end,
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
    MergeDamage(out);
    for (bool grown = true; grown;) {
        grown = false;
        for (const Op& op : now) {
            if (!op.whole) continue;
            for (const IRect& d : out) {
                if (!Rects::Overlap(d, op.bounds) || Rects::Union(d, op.bounds) == d) continue;
                out.push_back(op.bounds);
                MergeDamage(out);
                grown = true;
                break;
            }
        }
    }
    double area = 0.0;
    for (const IRect& r : out) area += static_cast<double>(r.w) * r.h;
    return area <= kPartialShare * kCanvasWidth * kCanvasHeight;
}

void Renderer::Walk(const SceneManager& scenes, const Camera* camera) {
    hash_ = 0xcbf29ce484222325ull;
    clipped_ = false;
    if (painting_) {
        ++frame_;  // a fingerprint walk is not a frame the texts were used in
    } else {
        ops_.clear();
        first_layer_ = nullptr;
    }
    quality_ = Device::QualityLevel();
    const RectF canvas{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    cover_ = nullptr;
    if (skip_covered_)
        scenes.ForEachScene([&](Scene& scene) {
            for (std::size_t i = 0; i < scene.RootCount(); ++i) {
                const SceneObject& root = scene.Root(i);
                if (!root.world_space()) FindCover(root, canvas, Xform{}, 1.0f, cover_);
            }
        });
    covered_ = cover_ != nullptr;
    const Scene* active = scenes.ActiveScene();
    OutClear(active ? active->background : Color::Rgb(0x2b2522));
    if (painting_) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (camera && !covered_) {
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
    if (!painting_) {
        DropSource();
        return;
    }
    drawn_hash_ = hash_;
    drawn_valid_ = true;
    ++stats_.frames_drawn;
    EvictTexts();
    stats_.cached_texts = texts_.size();
    stats_.sprites_kept =
        static_cast<std::size_t>(std::count_if(sprites_.begin(), sprites_.end(), [](const auto& s) {
            return s.second.texture != nullptr;
        }));
}

bool Renderer::Place(const SceneObject& o, const RectF& parent_layout, const Xform& parent,
                     float alpha, Placed& out) {
    if (!o.active_self() || o.destroyed()) return false;
    out.layout = o.rect.Resolve(parent_layout);
    const RectF& layout = out.layout;
    out.rest = parent;
    if (const SceneObject::Zoom z = o.PanelZoom(layout, parent_layout); z.k != 1.0f) {
        out.rest.t = {parent.s.x * (z.about.x - z.k * z.about.x) + parent.t.x,
                      parent.s.y * (z.about.y - z.k * z.about.y) + parent.t.y};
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

void Renderer::FindCover(const SceneObject& o, const RectF& parent_layout, const Xform& parent,
                         float alpha, const Image*& cover) {
    Placed at;
    if (!Place(o, parent_layout, parent, alpha, at) || ToByte(at.alpha) < 255) return;
    const RectF r = at.x.Apply(at.layout);
    if (r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= kCanvasWidth && r.y + r.h >= kCanvasHeight &&
        !o.GetComponent<Button>()) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            const auto* image = dynamic_cast<const Image*>(&o.ComponentAt(i));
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
    if (!covered_ && cache_layers_ && o.ChildCount() > 0 &&
        (o.scale.x != 1.0f || o.scale.y != 1.0f)) {
        const auto* animator = o.GetComponent<Animator>();
        popping = animator && animator->Animating();
    }
    if (o.slide && DrawSlide(o, at)) return;
    if (popping || &o == underlay_.owner) AtUnderlay(o, popping);
    // A pop changes the size of every part each frame: no part's cache would hold.
    if (popping || OverSlide(o)) {
        DrawLayer(o, at.layout, at.rest, at.x, at.alpha);
        return;
    }
    DrawSubtree(o, at.layout, at.x, at.alpha);
}

void Renderer::AtUnderlay(const SceneObject& o, bool popping) {
    if (!painting_) {
        // Come to rest, a window is drawn over its underlay a few frames more: its parts then
        // take the place of its picture without the room under it being drawn again.
        if (!first_layer_ && (popping || underlay_.rest < kUnderlayRestFrames)) {
            first_layer_ = &o;
            first_layer_op_ = ops_.size();
        }
        return;
    }
    if (&o != first_layer_ || layer_reached_) return;
    layer_reached_ = true;
    underlay_.last_used = frame_;
    underlay_.rest = popping ? 0 : underlay_.rest + 1;
    if (under_filling_) FinishUnderlay();
}

void Renderer::DrawSubtree(SceneObject& o, const RectF& layout, const Xform& x, float alpha) {
    DrawComponents(o, x.Apply(layout), alpha, x.s);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) DrawUi(o.Child(i), layout, x, alpha);
}

void Renderer::DrawLayer(SceneObject& o, const RectF& layout, const Xform& rest, const Xform& x,
                         float alpha) {
    LayerEntry& e = layers_[&o];
    if (!painting_) {
        e.last_used = frame_;
        // What the layer holds, as it rests: its own fingerprint and extent.
        const std::uint64_t hash = hash_;
        const bool clipped = clipped_;
        const IRect clip = clip_;
        std::vector<Op> ops;
        ops.swap(ops_);
        hash_ = 0xcbf29ce484222325ull;
        clipped_ = false;
        DrawSubtree(o, layout, rest, 1.0f);
        IRect box{};
        for (const Op& op : ops_)
            box = Rects::Empty(box) ? op.bounds : Rects::Union(box, op.bounds);
        const std::uint64_t content = hash_;
        ops.swap(ops_);
        hash_ = hash;
        clipped_ = clipped;
        clip_ = clip;
        if (Rects::Empty(box)) {
            e.content = content;
            e.box = box;
        } else if ((!e.texture && !e.pixels) || e.content != content || e.box.x != box.x ||
                   e.box.y != box.y || e.box.w != box.w || e.box.h != box.h) {
            DropLayer(e);
            if (RenderLayer(o, layout, rest, box, e)) {
                e.content = content;
                e.box = box;
            }
        }
    }
    if ((!e.texture && !e.pixels) || Rects::Empty(e.box)) {
        DrawSubtree(o, layout, x, alpha);  // nothing to cache, or no texture for it
        return;
    }
    // Where the resting box goes under the object's own scale and offset.
    const RectF box{static_cast<float>(e.box.x), static_cast<float>(e.box.y),
                    static_cast<float>(e.box.w), static_cast<float>(e.box.h)};
    const RectF to{o.scale.x * (box.x - rest.t.x) + x.t.x, o.scale.y * (box.y - rest.t.y) + x.t.y,
                   o.scale.x * box.w, o.scale.y * box.h};
    // On whole output pixels, as the renderer would otherwise cut each edge down on its own.
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    if (e.pixels) {
        const int px0 = static_cast<int>(std::lround(to.x * kx));
        const int py0 = static_cast<int>(std::lround(to.y * ky));
        emit_whole_ = true;
        OutStretch(e, px0, py0, static_cast<int>(std::lround((to.x + to.w) * kx)) - px0,
                   static_cast<int>(std::lround((to.y + to.h) * ky)) - py0, alpha);
        emit_whole_ = false;
        return;
    }
    const float x0 = std::round(to.x * kx) / kx, y0 = std::round(to.y * ky) / ky;
    const float x1 = std::round((to.x + to.w) * kx) / kx, y1 = std::round((to.y + to.h) * ky) / ky;
    emit_whole_ = true;
    OutCopy(e, nullptr, {x0, y0, x1 - x0, y1 - y0}, {1.0f, 1.0f, 1.0f, alpha});
    emit_whole_ = false;
}

// Both drop the layers, so that they are drawn again the other way.
void Renderer::SetLayerStretch(bool on) {
    stretch_layers_ = on;
    DropLayers();
}

void Renderer::SetShadowRims(bool on) {
    shadow_rims_ = on;
    DropLayers();
}

void Renderer::DropLayers() {
    for (auto& [owner, entry] : layers_) DropLayer(entry);
    layers_.clear();
}

void Renderer::DropLayer(LayerEntry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels) SDL_FreeSurface(e.pixels);
    e.texture = nullptr;
    e.pixels = nullptr;
}

void Renderer::OutStretch(const LayerEntry& e, int x, int y, int w, int h, float alpha) {
    const std::uint8_t a = ToByte(alpha);
    if (w <= 0 || h <= 0 || a == 0) return;
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    // A quarter of a pixel in, so that the renderer's truncation lands on these very pixels.
    const auto in = [](int v, float k) {
        return (static_cast<float>(v) + (v < 0 ? -0.25f : 0.25f)) / k;
    };
    const RectF dst{in(x, kx), in(y, ky), in(w, kx), in(h, ky)};
    Fnv f;
    f.Add('s').Add(e.id).Add(x).Add(y).Add(w).Add(h).Add(a);
    Emit(f.h, dst, [&] {
        ++stats_.draw_calls;
        if (!Stretch(e, w, h, a)) return;
        const SDL_Rect src{0, 0, w, h};
        const SDL_FRect to = ToFRect(dst);
        SDL_RenderCopyF(sdl_, scratch_.texture, &src, &to);
    });
}

bool Renderer::Stretch(const LayerEntry& e, int w, int h, std::uint8_t alpha) {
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

bool Renderer::GrowScratch(int w, int h) {
    if (scratch_.texture && w <= scratch_.w && h <= scratch_.h) return true;
    const int sw = std::max(w, scratch_.w), sh = std::max(h, scratch_.h);
    if (scratch_.texture) SDL_DestroyTexture(scratch_.texture);
    scratch_ = Scratch{};
    scratch_.texture =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, sw, sh);
    if (!scratch_.texture) return false;
    SDL_SetTextureBlendMode(scratch_.texture, SDL_BLENDMODE_BLEND);
    scratch_.w = sw;
    scratch_.h = sh;
    return true;
}

bool Renderer::UnderlayFits() const {
    if (!underlay_.texture || underlay_.fresh || underlay_.owner != first_layer_) return false;
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    return underlay_.w == static_cast<int>(std::floor(kCanvasWidth * kx)) &&
           underlay_.h == static_cast<int>(std::floor(kCanvasHeight * ky));
}

bool Renderer::MakeUnderlay() {
    // The canvas in output pixels, drawn into as the kept canvas is.
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    const int w = static_cast<int>(std::floor(kCanvasWidth * kx));
    const int h = static_cast<int>(std::floor(kCanvasHeight * ky));
    if (w <= 0 || h <= 0) return false;
    underlay_.texture =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!underlay_.texture) return false;
    underlay_.w = w;
    underlay_.h = h;
    underlay_.id = next_tex_id_++;
    underlay_.opaque = true;  // the frame's clear is under everything
    underlay_.owner = first_layer_;
    return true;
}

bool Renderer::TargetHoldsLastFrame() const {
    if (!drawn_valid_) return false;
    if (kept_canvas_) return canvas_ && SDL_GetRenderTarget(sdl_) == canvas_;
    return keeps_pixels_ && !SDL_GetRenderTarget(sdl_);
}

void Renderer::StartUnderlay(std::size_t seed) {
    // The canvas in output pixels, drawn into as the kept canvas is.
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    under_whole_from_ = kNoSeed;
    under_op_ = 0;
    if (!underlay_.texture && !MakeUnderlay()) return;
    underlay_.fresh = false;
    SDL_Texture* back = SDL_GetRenderTarget(sdl_);
    // A window's pixels are read before the underlay becomes the target, through the scratch the
    // pop scales into next: the viewport where the canvas shows, with a row and a column to spare
    // for its rounding.
    void* shown = nullptr;
    int pitch = 0;
    if (seed != kNoSeed && !back) {
        SDL_Rect view;
        SDL_RenderGetViewport(sdl_, &view);
        if (static_cast<float>(view.w) * kx > static_cast<float>(underlay_.w + 1) ||
            static_cast<float>(view.h) * ky > static_cast<float>(underlay_.h + 1) ||
            !GrowScratch(underlay_.w + 1, underlay_.h + 1) ||
            SDL_LockTexture(scratch_.texture, nullptr, &shown, &pitch) != 0) {
            seed = kNoSeed;
        } else {
            scratch_.layer = 0;
            if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shown, pitch) != 0)
                seed = kNoSeed;
        }
    }
    const bool target = SDL_SetRenderTarget(sdl_, underlay_.texture) == 0;
    if (target && seed != kNoSeed && SeedUnderlay(back, shown, pitch)) {
        under_whole_from_ = seed;
        ++stats_.underlays_seeded;
    }
    if (shown) SDL_UnlockTexture(scratch_.texture);
    if (!target) {
        SDL_SetRenderTarget(sdl_, back);
        DropUnderlay();
        return;
    }
    SDL_RenderSetScale(sdl_, kx, ky);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    under_back_ = back;
    under_filling_ = true;
    under_ops_.assign(ops_.begin(), ops_.begin() + static_cast<std::ptrdiff_t>(first_layer_op_));
}

bool Renderer::SeedUnderlay(SDL_Texture* from, const void* shown, int pitch) {
    if (!from) return SDL_UpdateTexture(underlay_.texture, nullptr, shown, pitch) == 0;
    if (from != canvas_ || canvas_w_ != underlay_.w || canvas_h_ != underlay_.h) return false;
    SDL_RenderSetScale(sdl_, 1.0f, 1.0f);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(from, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    const SDL_Rect all{0, 0, underlay_.w, underlay_.h};
    return SDL_RenderCopy(sdl_, from, &all, &all) == 0;
}

void Renderer::FinishUnderlay() {
    under_filling_ = false;
    under_whole_from_ = kNoSeed;
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    SDL_SetRenderTarget(sdl_, under_back_);
    if (under_back_) SDL_RenderSetScale(sdl_, kx, ky);
    under_back_ = nullptr;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    partial_ = frame_partial_;
    damage_.swap(frame_damage_);
    if (!partial_) {
        ApplyClip(nullptr);
        BlitUnderlay();
        return;
    }
    for (const IRect& d : damage_) {
        ApplyClip(&d);
        BlitUnderlay();
    }
}

void Renderer::DropUnderlay() {
    if (underlay_.texture) SDL_DestroyTexture(underlay_.texture);
    underlay_ = Underlay{};
    under_ops_.clear();
}

void Renderer::BlitUnderlay() {
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    SDL_SetTextureBlendMode(underlay_.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(underlay_.texture, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(underlay_.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(underlay_.texture, 255);
    const SDL_FRect out{0.0f, 0.0f, static_cast<float>(underlay_.w) / kx,
                        static_cast<float>(underlay_.h) / ky};
    SDL_RenderCopyF(sdl_, underlay_.texture, nullptr, &out);
    ++stats_.draw_calls;
}

bool Renderer::RenderLayer(SceneObject& o, const RectF& layout, const Xform& rest, const IRect& box,
                           LayerEntry& out) {
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    const int w = static_cast<int>(std::ceil(static_cast<float>(box.w) * kx));
    const int h = static_cast<int>(std::ceil(static_cast<float>(box.h) * ky));
    if (w <= 0 || h <= 0 || SDL_GetRenderTarget(sdl_)) return false;
    // Read back into memory, the picture of a pop's first layer is drawn into the underlay that
    // is made for the pop next, not into a texture of its own: one large allocation fewer.
    const bool borrowed =
        StretchesLayers() && !underlay_.texture && first_layer_ == &o && MakeUnderlay();
    if (borrowed) underlay_.fresh = true;
    SDL_Texture* target = borrowed ? underlay_.texture
                                   : SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888,
                                                       SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return false;
    const auto drop = [&] {
        if (!borrowed) SDL_DestroyTexture(target);
    };
    if (SDL_SetRenderTarget(sdl_, target) != 0) {
        drop();
        return false;
    }
    SDL_RenderSetScale(sdl_, kx, ky);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // Drawn as on the canvas, moved so the box starts at the texture's corner.
    const bool painting = painting_, partial = partial_, clipped = clipped_;
    const IRect clip = clip_;
    const std::uint64_t hash = hash_;
    painting_ = true;
    partial_ = false;
    clipped_ = false;
    Xform shifted = rest;
    shifted.t = {rest.t.x - static_cast<float>(box.x), rest.t.y - static_cast<float>(box.y)};
    DrawSubtree(o, layout, shifted, 1.0f);
    SDL_RenderSetClipRect(sdl_, nullptr);
    painting_ = painting;
    partial_ = partial;
    clipped_ = clipped;
    clip_ = clip;
    hash_ = hash;
    // A software renderer keeps the picture in memory only, where it is scaled each frame; a
    // panel over a sliding room is never scaled, only copied.
    SDL_Surface* kept = StretchesLayers() && !OverSlide(o)
                            ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
    std::vector<std::uint32_t> read_into(
        kept ? 0 : static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    auto* rows = kept ? static_cast<std::uint8_t*>(kept->pixels)
                      : reinterpret_cast<std::uint8_t*>(read_into.data());
    const int pitch = kept ? kept->pitch : w * 4;
    const SDL_Rect drawn{0, 0, w, h};
    const bool read =
        SDL_RenderReadPixels(sdl_, &drawn, SDL_PIXELFORMAT_ARGB8888, rows, pitch) == 0;
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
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
    out.id = next_tex_id_++;
    out.opaque = false;
    ++stats_.layers_drawn;
    return true;
}

// ---------------------------------------------------------------- a sliding object

bool Renderer::DrawSlide(SceneObject& o, const Placed& at) {
    const SceneObject::SlideRange& range = *o.slide;
    const Vec2 v = o.visual_offset;
    // A hair past an end is rounding; further out the texture does not hold the view.
    constexpr float kSlack = 0.01f;
    if (!cache_slides_ || covered_ || v.x < range.min.x - kSlack || v.x > range.max.x + kSlack ||
        v.y < range.min.y - kSlack || v.y > range.max.y + kSlack)
        return false;
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    // Drawn as at the range's far end, the view's corner is the texture's: every other view
    // lies right of it or below.
    const Vec2 shift{range.max.x - v.x, range.max.y - v.y};
    Xform shifted = at.x;
    shifted.t = {at.x.t.x + at.rest.s.x * shift.x, at.x.t.y + at.rest.s.y * shift.y};
    if (!painting_) {
        slide_.walked = 0;
        // The texture is opaque: nothing but the background may lie under the object.
        if (ops_.size() > 1) return false;
        const int w = static_cast<int>(std::ceil((range.max.x - range.min.x + kCanvasWidth) * kx));
        const int h = static_cast<int>(std::ceil((range.max.y - range.min.y + kCanvasHeight) * ky));
        if (!PrepareSlide(o, w, h)) return false;
        WalkSlide(o, at, shifted);
        slide_.walked = frame_ + 1;  // the paint that follows counts the next frame
    } else {
        if (slide_.walked != frame_ || slide_.owner != &o) return false;
        if (!PaintSlide(o, at, shifted)) {
            SlideBackdrop({0.0f, 0.0f, kCanvasWidth, kCanvasHeight});  // the clear it spared
            return false;
        }
        slide_.last_used = frame_;
        ++stats_.slides_kept;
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
    Emit(f.h, dst, [&] {
        ++stats_.draw_calls;
        constexpr std::uint8_t kWhole[4] = {255, 255, 255, 255};
        Blit(slide_, src, dst, kWhole);
    });
    // What the texture holds is part of the picture, though not of the copy: while the view
    // stays, a change in the object damages only where it shows.
    hash_ = (hash_ ^ slide_content_) * 0x100000001b3ull;
    if (!painting_) {
        const IRect canvas{0, 0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)};
        for (const Op& op : slide_now_) {
            const RectF seen{static_cast<float>(op.bounds.x) - shift.x,
                             static_cast<float>(op.bounds.y) - shift.y,
                             static_cast<float>(op.bounds.w), static_cast<float>(op.bounds.h)};
            const IRect b = Rects::Bounds(seen, canvas);
            if (!Rects::Empty(b)) ops_.push_back({op.hash, b, op.whole});
        }
    }
    return true;
}

bool Renderer::OverSlide(const SceneObject& o) const {
    // The panels of the layers above (the HUD's, the dock's) rest while the room slides under
    // them: each is kept as one picture and blended over the room, not drawn part by part.
    const std::uint64_t chosen = painting_ ? frame_ : frame_ + 1;
    if (!slide_.owner || slide_.walked != chosen || covered_) return false;
    return &o != slide_.owner && o.parent() && o.parent() == slide_.owner->parent();
}

bool Renderer::PrepareSlide(const SceneObject& o, int w, int h) {
    // Past this the slide costs more memory than it spares time: it is drawn as it moves.
    constexpr long long kMaxSlideBytes = 48LL * 1024 * 1024;
    if (w <= 0 || h <= 0 || 4LL * w * h > kMaxSlideBytes) return false;
    if (slide_.texture && slide_.owner == &o && slide_.range == *o.slide && slide_.w == w &&
        slide_.h == h)
        return true;
    DropSlide();
    slide_.texture =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!slide_.texture) return false;
    slide_.owner = &o;
    slide_.range = *o.slide;
    slide_.w = w;
    slide_.h = h;
    slide_.id = next_tex_id_++;
    slide_.opaque = true;  // the background is under everything
    stats_.slide_bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    return true;
}

void Renderer::WalkSlide(SceneObject& o, const Placed& at, const Xform& shifted) {
    std::vector<Op> frame_ops;
    frame_ops.swap(ops_);
    const std::uint64_t hash = hash_;
    const bool clipped = clipped_;
    const IRect clip = clip_;
    // A popping part is drawn through its own texture, never as the start of an underlay.
    const SceneObject* first_layer = first_layer_;
    const std::size_t first_layer_op = first_layer_op_;
    hash_ = 0xcbf29ce484222325ull;
    clipped_ = false;
    DrawSlideRange(o, at, shifted);
    slide_content_ = hash_;
    slide_now_.swap(ops_);
    ops_.swap(frame_ops);
    hash_ = hash;
    clipped_ = clipped;
    clip_ = clip;
    first_layer_ = first_layer;
    first_layer_op_ = first_layer_op;
}

// The fingerprint walk and the paint both see the slide's whole range as their canvas.
void Renderer::DrawSlideRange(SceneObject& o, const Placed& at, const Xform& shifted) {
    const RectF area{0.0f, 0.0f, slide_.range.max.x - slide_.range.min.x + kCanvasWidth,
                     slide_.range.max.y - slide_.range.min.y + kCanvasHeight};
    limit_ = {0, 0, static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    SlideBackdrop(area);
    DrawSubtree(o, at.layout, shifted, at.alpha);
    limit_ = {0, 0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)};
}

void Renderer::SlideBackdrop(const RectF& area) {
    Fnv f;
    f.Add('b').Add(clear_rgb_);
    Emit(f.h, area, [&] {
        SDL_SetRenderDrawColor(sdl_, clear_rgb_[0], clear_rgb_[1], clear_rgb_[2], 255);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(sdl_, nullptr);  // keeps to the clip
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    });
}

bool Renderer::PaintSlide(SceneObject& o, const Placed& at, const Xform& shifted) {
    if (slide_.filled && slide_.content == slide_content_) return true;
    std::vector<IRect> damage;
    const bool partial = slide_.filled && Diff(slide_ops_, slide_now_, slide_now_.size(), damage);
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    SDL_Texture* back = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, slide_.texture) != 0) {
        SDL_SetRenderTarget(sdl_, back);
        if (back) SDL_RenderSetScale(sdl_, kx, ky);
        DropSlide();
        return false;
    }
    SDL_RenderSetScale(sdl_, kx, ky);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    const bool frame_partial = partial_, clipped = clipped_;
    const IRect clip = clip_;
    const std::uint64_t hash = hash_;
    partial_ = partial;
    damage_.swap(damage);
    clipped_ = false;
    DrawSlideRange(o, at, shifted);
    SDL_RenderSetClipRect(sdl_, nullptr);
    partial_ = frame_partial;
    damage_.swap(damage);
    clipped_ = clipped;
    clip_ = clip;
    hash_ = hash;
    SDL_SetRenderTarget(sdl_, back);
    if (back) SDL_RenderSetScale(sdl_, kx, ky);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (!partial_) ApplyClip(nullptr);
    slide_ops_.swap(slide_now_);
    slide_.content = slide_content_;
    slide_.filled = true;
    return true;
}

void Renderer::DropSlide() {
    if (slide_.texture) SDL_DestroyTexture(slide_.texture);
    slide_ = Slide{};
    slide_ops_.clear();
    stats_.slide_bytes = 0;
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
    if (visible) DrawComponents(o, rect, a, {s.x * ppu / 100.0f, s.y * ppu / 100.0f});
    for (std::size_t i = 0; i < o.ChildCount(); ++i) DrawWorld(o.Child(i), camera, a, s);
}

void Renderer::DrawComponents(SceneObject& o, const RectF& rect, float alpha, Vec2 scale) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& comp = o.ComponentAt(i);
        if (!comp.enabled() || comp.destroyed()) continue;
        if (covered_) {
            if (&comp != cover_) continue;
            covered_ = false;
        }
        if (auto* image = dynamic_cast<Image*>(&comp)) {
            DrawImage(*image, rect, ButtonTint(o, *image), alpha);
        } else if (auto* text = dynamic_cast<Text*>(&comp)) {
            const RectF layout{rect.x, rect.y, scale.x != 0.0f ? rect.w / scale.x : rect.w,
                               scale.y != 0.0f ? rect.h / scale.y : rect.h};
            DrawText(*text, layout, rect, alpha, scale, o);
        } else if (auto* chart = dynamic_cast<LineChart*>(&comp)) {
            DrawChart(*chart, rect, alpha, scale);
        }
    }
}

void Renderer::DrawChart(const LineChart& chart, const RectF& rect, float alpha, Vec2 scale) {
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    const float k = std::max(0.01f, std::min(scale.x, scale.y));
    const auto faded = [alpha](Color c) {
        c.a *= alpha;
        return c;
    };
    const auto rect_of = [&](const RectF& r, Color c) {
        if (c.a * alpha > 0.0f) OutFill(r, faded(c));
    };
    const float grid_h = std::max(1.0f, 2.0f * k);
    for (const float g : chart.grid) {
        const float y = chart.Map({chart.x_min, g}, rect).y;
        if (y >= rect.y - 1.0f && y <= rect.y + rect.h + 1.0f)
            rect_of({rect.x, y - grid_h * 0.5f, rect.w, grid_h}, chart.grid_color);
    }
    // The data may reach past the frame's edges; nothing is drawn beyond them.
    const RectF frame{rect.x, rect.y, rect.w + 1.0f, rect.h + 1.0f};
    OutClip(&frame);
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
    const auto flush = [&] {
        if (verts.empty()) return;
        indices.resize(verts.size());
        for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
        OutGeometry(kNone, verts, indices);
        verts.clear();
    };
    const float bottom = rect.y + rect.h;
    for (const LineChart::Series& s : chart.series) {
        std::vector<Vec2> pts;
        pts.reserve(s.points.size());
        for (const Vec2& p : s.points) pts.push_back(chart.Map(p, rect));
        if (s.fill.a * alpha > 0.0f) {
            const Color c = faded(s.fill);
            for (std::size_t i = 1; i < pts.size(); ++i) {
                const Vec2 a = pts[i - 1], b = pts[i];
                vertex(a, c), vertex(b, c), vertex({b.x, bottom}, c);
                vertex(a, c), vertex({b.x, bottom}, c), vertex({a.x, bottom}, c);
            }
            flush();
        }
        if (s.line.a * alpha <= 0.0f) continue;
        const Color c = faded(s.line);
        const float half = std::max(0.5f, s.thickness * k * 0.5f);
        for (std::size_t i = 1; i < pts.size(); ++i) {
            const Vec2 a = pts[i - 1], b = pts[i];
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float len = std::sqrt(dx * dx + dy * dy);
            if (len <= 0.0f) continue;
            const Vec2 n{-dy / len * half, dx / len * half};
            vertex(a + n, c), vertex(a - n, c), vertex(b - n, c);
            vertex(a + n, c), vertex(b - n, c), vertex(b + n, c);
        }
        // Round joints and ends, so bends show no notches.
        constexpr int kSides = 8;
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
    OutClip(nullptr);
    const float axis = std::max(1.0f, chart.axis_thickness * k);
    rect_of({rect.x - axis * 0.5f, rect.y, axis, rect.h}, chart.axis_color);
    rect_of({rect.x - axis * 0.5f, bottom - axis * 0.5f, rect.w + axis * 0.5f, axis},
            chart.axis_color);
}

void Renderer::DrawImage(const Image& image, const RectF& rect_in, Color tint, float alpha) {
    Color c = image.color * tint;
    c.a *= alpha;
    if (c.a <= 0.0f || rect_in.w <= 0.0f || rect_in.h <= 0.0f) return;
    if (image.fill_method != FillMethod::None && image.fill_amount() <= 0.0f) return;
    static const Tex kNone;
    const Tex& tex = image.sprite.empty() ? kNone : SpriteTex(image.sprite);
    const int tw = tex.w, th = tex.h;
    RectF rect = rect_in;
    if (image.preserve_aspect && (tex.texture || tex.deferred) && tw > 0 && th > 0) {
        const float k = std::min(rect.w / static_cast<float>(tw), rect.h / static_cast<float>(th));
        const float w = static_cast<float>(tw) * k, h = static_cast<float>(th) * k;
        rect = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
    }
    if (image.fill_method == FillMethod::Radial360) {
        if (!image.sprite.empty()) Loaded(image.sprite);
        if (quality_ >= 2 && image.shadow)
            DrawRadial(tex, {rect.x, rect.y + 6.0f, rect.w, rect.h}, {0, 0, 0, 0.22f * c.a},
                       image.fill_amount(), image.fill_reverse);
        DrawRadial(tex, rect, c, image.fill_amount(), image.fill_reverse);
        return;
    }
    bool clipped = false;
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
        OutClip(&part);
        clipped = true;
    }
    if (quality_ >= 2 && image.shadow) {
        // Under a panel whose middle is opaque only the shadow's rim shows: the middle drawn over
        // it replaces every pixel there, so it is left out (a shadow blends at 15 ns a pixel).
        const int b = SliceOf(tex, image.slice);
        IRect hidden{};
        if (shadow_rims_ && b > 0 && tex.opaque_inset <= b && ToByte(c.a) == 255) {
            float kx = 1.0f, ky = 1.0f;
            SDL_RenderGetScale(sdl_, &kx, &ky);
            const PieceEdges e = NineEdges(rect, static_cast<float>(b), kx, ky);
            // A pixel's margin for the filter along the middle piece's edges.
            hidden = {static_cast<int>(e.x[1]) + 2, static_cast<int>(e.y[1]) + 2,
                      static_cast<int>(e.x[2] - e.x[1]) - 4, static_cast<int>(e.y[2] - e.y[1]) - 4};
        }
        DrawTexture(tex, {rect.x, rect.y + 6.0f, rect.w, rect.h},
                    {0.16f, 0.09f, 0.05f, 0.25f * c.a}, image.slice, &image,
                    Rects::Empty(hidden) ? nullptr : &hidden);
    }
    DrawTexture(tex, rect, c, image.slice, &image);
    if (clipped) OutClip(nullptr);
}

int Renderer::SliceOf(const Tex& tex, float slice) {
    return slice <= 0.0f ? 0 : std::min({static_cast<int>(slice), tex.w / 2, tex.h / 2});
}

void Renderer::DrawTexture(const Tex& tex, const RectF& r, Color c, float slice, const Image* owner,
                           const IRect* hidden) {
    if (!tex.texture && !tex.deferred) {
        OutFill(r, c);
        return;
    }
    const int b = SliceOf(tex, slice);
    const Tex* sized = cache_panels_ && owner ? Panel(*owner, tex, b, r) : nullptr;
    if (!sized) {
        if (owner) Loaded(owner->sprite);  // the same entry, now with its pixels
        if (!tex.texture) {
            OutFill(r, c);  // not readable after all
            return;
        }
    }
    const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    // One operation whether it comes from the cache or not: the cache changes the cost, not the
    // picture.
    Fnv f;
    f.Add('i').Add(tex.id).Add(b).Add(quality_).Add(r).Add(rgba);
    Emit(f.h, r, [&] {
        ++stats_.draw_calls;
        if (sized && b == 0) {
            Blit(*sized, nullptr, r, rgba);
            return;
        }
        if (sized) {
            // Where the pieces would go, so the kept picture covers the same pixels.
            float kx = 1.0f, ky = 1.0f;
            SDL_RenderGetScale(sdl_, &kx, &ky);
            const PieceEdges e = NineEdges(r, static_cast<float>(b), kx, ky);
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
        SDL_RenderGetScale(sdl_, &kx, &ky);
        const int sx[4] = {0, b, tex.w - b, tex.w};
        const int sy[4] = {0, b, tex.h - b, tex.h};
        const PieceEdges e = NineEdges(r, static_cast<float>(b), kx, ky);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const int src[4] = {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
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
}

void Renderer::BlitAround(const Tex& tex, int x, int y, const IRect& hole,
                          const std::uint8_t* rgba) {
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    // The hole in the texture's own pixels; an unscaled copy cut into parts gives each part's
    // pixels as the whole copy would.
    const int x0 = std::clamp(hole.x - x, 0, tex.w),
              x1 = std::clamp(hole.x + hole.w - x, x0, tex.w);
    const int y0 = std::clamp(hole.y - y, 0, tex.h),
              y1 = std::clamp(hole.y + hole.h - y, y0, tex.h);
    ++stats_.shadows_cut;
    const int parts[4][4] = {{0, 0, tex.w, y0},
                             {0, y1, tex.w, tex.h - y1},
                             {0, y0, x0, y1 - y0},
                             {x1, y0, tex.w - x1, y1 - y0}};
    for (const auto& src : parts) {
        if (src[2] <= 0 || src[3] <= 0) continue;
        Blit(tex, src, OnPixels(x + src[0], y + src[1], src[2], src[3], kx, ky), rgba);
    }
}

const Renderer::Tex* Renderer::Panel(const Image& owner, const Tex& tex, int b, const RectF& r) {
    // The size in output pixels, as the renderer rounds a copy's rectangle, so the cached
    // picture is copied without scaling.
    float kx = 1.0f, ky = 1.0f;
    SDL_RenderGetScale(sdl_, &kx, &ky);
    // A whole picture is copied as the renderer rounds a copy's rectangle; only pieces need
    // their edges on whole pixels.
    const PieceEdges edges = NineEdges(r, static_cast<float>(b), kx, ky);
    const int w = b == 0 ? static_cast<int>(r.w * kx) : static_cast<int>(edges.x[3] - edges.x[0]);
    const int h = b == 0 ? static_cast<int>(r.h * ky) : static_cast<int>(edges.y[3] - edges.y[0]);
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 4LL * 1024 * 1024) return nullptr;
    if (b == 0 && w == tex.w && h == tex.h) return nullptr;  // shown at its own size already
    PanelEntry& e = panels_[&owner];
    e.last_used = frame_;
    const bool same =
        e.sprite == tex.id && e.slice == b && e.quality == quality_ && e.out_w == w && e.out_h == h;
    if (e.texture && same) return &e;
    if (painting_) return nullptr;  // made on fingerprint walks, seen once a frame
    // A panel that changes size every frame (a pop, a slide-in) is drawn in pieces until it rests.
    if (!same) {
        e.sprite = tex.id;
        e.slice = b;
        e.quality = quality_;
        e.out_w = w;
        e.out_h = h;
        e.seen = 0;
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    // Rasterised straight at the size shown the first time; a size that keeps changing takes
    // the picture at its own size, scaled, like any other.
    const bool large = static_cast<long long>(tex.w) * tex.h >= kShownSizeArea;
    if (tex.deferred && large && b == 0 && e.made == 0 && RasterAtSize(owner.sprite, w, h, e))
        return &e;
    if (e.made > 0 && ++e.seen < 2) return nullptr;
    SDL_Texture* source = PanelSource(owner.sprite);
    if (!source) return nullptr;
    ++e.made;
    SDL_Texture* target =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, target) != 0) {
        SDL_DestroyTexture(target);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    // The pieces are stored as they are: tint and blending come when the panel is drawn.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureScaleMode(source, quality_ == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const int sx[4] = {0, b, tex.w - b, tex.w};
    const int sy[4] = {0, b, tex.h - b, tex.h};
    // The same whole pixels as the pieces drawn on their own, from the picture's corner.
    float dx[4], dy[4];
    for (int i = 0; i < 4; ++i) {
        dx[i] = b == 0 ? (i < 2 ? 0.0f : r.w * kx) : static_cast<float>(edges.x[i] - edges.x[0]);
        dy[i] = b == 0 ? (i < 2 ? 0.0f : r.h * ky) : static_cast<float>(edges.y[i] - edges.y[0]);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) continue;
            SDL_RenderCopyF(sdl_, source, &src, &dst);
        }
    }
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    e.opaque = b == 0 && tex.opaque;
    SDL_SetRenderTarget(sdl_, before);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    e.texture = target;
    e.w = w;
    e.h = h;
    e.id = next_tex_id_++;
    ++stats_.panels_cached;
    return &e;
}

bool Renderer::RasterAtSize(const std::string& name, int w, int h, PanelEntry& e) {
    const SpriteEntry& sprite = sprites_[name];
    // The rasteriser keeps the aspect: the larger scale covers the whole size, and the few
    // pixels past it are left out. A picture stretched out of its shape is scaled instead.
    const float kx = static_cast<float>(w) / static_cast<float>(sprite.w);
    const float ky = static_cast<float>(h) / static_cast<float>(sprite.h);
    if (std::fabs(kx - ky) > 0.01f * std::max(kx, ky)) return false;
    SDL_RWops* file = SDL_RWFromFile(sprite.path.c_str(), "rb");
    if (!file) return false;
    SDL_Surface* surface =
        kx >= ky ? IMG_LoadSizedSVG_RW(file, w, 0) : IMG_LoadSizedSVG_RW(file, 0, h);
    SDL_RWclose(file);
    if (!surface) return false;
    SDL_Surface* view = nullptr;
    if (surface->w >= w && surface->h >= h && !SDL_MUSTLOCK(surface))
        view = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, w, h, 32, surface->pitch,
                                                  surface->format->format);
    SDL_Texture* texture = view ? SDL_CreateTextureFromSurface(sdl_, view) : nullptr;
    const bool opaque = view && IsOpaque(view);
    if (view) SDL_FreeSurface(view);
    SDL_FreeSurface(surface);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    e.texture = texture;
    e.opaque = opaque;
    e.w = w;
    e.h = h;
    e.id = next_tex_id_++;
    ++e.made;
    ++stats_.panels_cached;
    return true;
}

void Renderer::DrawRadial(const Tex& tex, const RectF& r, Color c, float amount, bool reverse) {
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    const Vec2 centre = r.Center();
    const float pi = 3.14159265358979f;
    const float sweep = amount * 2.0f * pi * (reverse ? -1.0f : 1.0f);
    const float start = -pi * 0.5f;  // the top; screen y grows down, so + is clockwise
    std::vector<float> angles;
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64.0f)));
    for (int i = 0; i <= steps; ++i)
        angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
    // The rectangle's corners, where the boundary bends, must be vertices too.
    const float corner = std::atan2(hh, hw);
    for (float a : {corner, pi - corner, pi + corner, 2.0f * pi - corner}) {
        for (float k = -2.0f; k <= 2.0f; k += 1.0f) {
            const float ca = a + k * 2.0f * pi;
            const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
            if (ca > lo && ca < hi) angles.push_back(ca);
        }
    }
    std::sort(angles.begin(), angles.end());
    const SDL_Color col = ToSdl(c);
    auto vertex = [&](Vec2 p) {
        SDL_Vertex v;
        v.position = {p.x, p.y};
        v.color = col;
        v.tex_coord = {(p.x - r.x) / r.w, (p.y - r.y) / r.h};
        return v;
    };
    std::vector<SDL_Vertex> verts;
    verts.push_back(vertex(centre));
    for (float a : angles) {
        const float dx = std::cos(a), dy = std::sin(a);
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        verts.push_back(vertex({centre.x + dx * t, centre.y + dy * t}));
    }
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < verts.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    OutGeometry(tex, verts, indices);
}

const Renderer::TextEntry* Renderer::TextTexture(const Text& text, const TextFit& fit) {
    const TextLayout& layout = fit.layout;
    std::string key = std::to_string(fit.size) + '|' + std::to_string(static_cast<int>(text.align));
    for (const auto& line : layout.lines) {
        key += '\n';
        for (const auto& piece : line.pieces) key += (piece.bold ? "\x01" : "\x02") + piece.text;
    }
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }
    TTF_Font* regular = FontAt(fit.size, false);
    TTF_Font* bold = FontAt(fit.size, true);
    if (!regular || !bold || layout.lines.empty()) return nullptr;
    const int width = std::max(1, layout.width);
    const int height = std::max(1, layout.height);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        int x0 = 0;
        if (text.align == HAlign::Center) x0 = (width - line.width) / 2;
        if (text.align == HAlign::Right) x0 = width - line.width;
        for (const auto& piece : line.pieces) {
            if (piece.text.empty()) continue;
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(piece.bold ? bold : regular, piece.text.c_str(), white);
            if (!glyphs) continue;
            SDL_SetSurfaceBlendMode(glyphs,
                                    SDL_BLENDMODE_NONE);  // pieces never overlap: copy as is
            SDL_Rect dst{x0 + piece.x, static_cast<int>(li) * layout.line_skip, glyphs->w,
                         glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, surface, &dst);
            SDL_FreeSurface(glyphs);
        }
    }
    TextEntry entry;
    entry.texture = SDL_CreateTextureFromSurface(sdl_, surface);
    entry.w = width;
    entry.h = height;
    entry.id = next_tex_id_++;
    entry.last_used = frame_;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    ++stats_.text_rasterized;
    return &texts_.emplace(std::move(key), entry).first->second;
}

void Renderer::DrawText(const Text& text, const RectF& layout, const RectF& rect, float alpha,
                        Vec2 scale, const SceneObject& object) {
    if (text.text().empty()) return;
    Color c = text.color;
    c.a *= alpha;
    const InputField* field = nullptr;
    for (const SceneObject* o = &object; o && !field; o = o->parent()) {
        auto* f = o->GetComponent<InputField>();
        if (f && (f->label == &text)) field = f;
    }
    if (c.a <= 0.0f && !field) return;
    const TextFit& fit = text.Fitted({layout.w, layout.h});
    const TextEntry* entry = TextTexture(text, fit);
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
        if (field->text().empty() || !font) {
            if (text.align == HAlign::Center) return rect.x + rect.w * 0.5f;
            return text.align == HAlign::Right ? rect.x + rect.w : rect.x;
        }
        std::size_t bytes = 0;
        for (std::size_t seen = 0; bytes < field->text().size(); ++bytes) {
            if ((static_cast<unsigned char>(field->text()[bytes]) & 0xC0) == 0x80) continue;
            if (seen++ == chars) break;
        }
        return x + static_cast<float>(Measure(font, field->text().substr(0, bytes))) * scale.x;
    };
    const float caret_h = static_cast<float>(fit.size) * 1.1f * scale.y;
    const float caret_y = rect.y + (rect.h - caret_h) * 0.5f;
    if (field && field->focused() && field->HasSelection()) {
        const float from = x_at(field->selection_start());
        Color sc = field->selection_color;
        sc.a *= alpha;
        OutFill({from, caret_y, x_at(field->selection_end()) - from, caret_h}, sc);
    }
    OutCopy(*entry, nullptr, {x, y, w, h}, c);
    if (field && field->CaretVisible()) {
        Color cc = field->text_color;
        cc.a = alpha;
        OutFill({x_at(field->caret()), caret_y, std::max(2.0f, 3.0f * scale.x), caret_h}, cc);
    }
}

void Renderer::EvictTexts() {
    if (underlay_.texture && !under_filling_ && underlay_.last_used != frame_) DropUnderlay();
    if (slide_.texture && slide_.last_used != frame_) DropSlide();
    // A layer lives only while its animation runs, and what it is scaled into with it.
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (frame_ - it->second.last_used > 1) {
            DropLayer(it->second);
            it = layers_.erase(it);
        } else {
            ++it;
        }
    }
    if (layers_.empty() && scratch_.texture) {
        SDL_DestroyTexture(scratch_.texture);
        scratch_ = Scratch{};
    }
    for (auto it = panels_.begin(); it != panels_.end();) {
        if (frame_ - it->second.last_used > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = panels_.erase(it);
        } else {
            ++it;
        }
    }
    // A sprite drawn from its cached copies alone needs no texture of its own size: it is
    // rasterised again should a new size or a scaling frame need one.
    for (auto& [name, sprite] : sprites_) {
        if (!sprite.texture || !sprite.sized || frame_ - sprite.last_used <= kTextKeepFrames)
            continue;
        SDL_DestroyTexture(sprite.texture);
        sprite.texture = nullptr;
        sprite.deferred = true;
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.last_used > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace quill::engine
