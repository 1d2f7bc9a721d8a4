// Sprites, labels and shown-size panels as textures. Text is rasterised white once per distinct
// content and tinted at draw time, so a colour change or an animation never re-renders glyphs.
#include "engine/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

#include "engine/assets.h"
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

}  // namespace

TextureCache::~TextureCache() {
    DropSource();
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
    for (auto& [name, entry] : sprites_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

const Tex& TextureCache::SpriteTex(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    SpriteEntry entry;
    entry.path = SpritePath(name).string();
    int w = 0, h = 0;
    // Its size is enough to place it; its pixels wait for the size it is shown at.
    if (SvgFileSize(entry.path, w, h)) {
        entry.w = w;
        entry.h = h;
        entry.id = ctx_.NewId();
        entry.deferred = true;
        entry.sized = true;
        return sprites_.emplace(name, std::move(entry)).first->second;
    }
    sprites_.emplace(name, std::move(entry));
    return Loaded(name);
}

const Tex& TextureCache::Loaded(const std::string& name) {
    SpriteEntry& entry = sprites_[name];
    entry.last_used = ctx_.frame;
    if (entry.texture || (!entry.deferred && entry.id != 0)) return entry;
    entry.deferred = false;
    if (name == source_name_) {
        entry.texture = source_;  // the walk's own copy, kept now
        source_ = nullptr;
        source_name_.clear();
    } else {
        entry.texture = Rasterise(name, entry);
    }
    if (entry.id == 0) entry.id = ctx_.NewId();
    return entry;
}

SDL_Texture* TextureCache::Rasterise(const std::string& name, SpriteEntry& entry) {
    SDL_Surface* surface = entry.path.empty() ? nullptr : IMG_Load(entry.path.c_str());
    if (!surface) {
        DiagnosticLog::Warning("Sprite not found: " + name);
        return nullptr;
    }
    entry.opaque_inset = OpaqueInset(surface);
    entry.opaque = entry.opaque_inset == 0;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(ctx_.sdl, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++ctx_.stats.sprites_loaded;
    return texture;
}

SDL_Texture* TextureCache::PanelSource(const std::string& name) {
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

void TextureCache::DropSource() {
    if (source_) SDL_DestroyTexture(source_);
    source_ = nullptr;
    source_name_.clear();
}

const TextureCache::TextEntry* TextureCache::TextTexture(const Text& text, const TextFit& fit) {
    const TextLayout& layout = fit.layout;
    std::string key = std::to_string(fit.size) + '|' + std::to_string(static_cast<int>(text.align));
    for (const auto& line : layout.lines) {
        key += '\n';
        for (const auto& piece : line.pieces) key += (piece.bold ? "\x01" : "\x02") + piece.text;
    }
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.last_used = ctx_.frame;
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
    entry.texture = SDL_CreateTextureFromSurface(ctx_.sdl, surface);
    entry.w = width;
    entry.h = height;
    entry.id = ctx_.NewId();
    entry.last_used = ctx_.frame;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    ++ctx_.stats.text_rasterized;
    return &texts_.emplace(std::move(key), entry).first->second;
}

void TextureCache::Evict(bool now) {
    const std::uint64_t frame = ctx_.frame;
    const std::uint64_t keep = now ? 0 : kTextKeepFrames;
    // A sprite drawn from its cached copies alone needs no texture of its own size: it is
    // rasterised again should a new size or a scaling frame need one.
    for (auto& [name, sprite] : sprites_) {
        if (!sprite.texture || !sprite.sized || frame - sprite.last_used <= keep) continue;
        ctx_.Released(sprite);
        SDL_DestroyTexture(sprite.texture);
        sprite.texture = nullptr;
        sprite.deferred = true;
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame - it->second.last_used > keep) {
            ctx_.Released(it->second);
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    ctx_.stats.cached_texts = texts_.size();
    ctx_.stats.sprites_kept =
        static_cast<std::size_t>(std::count_if(sprites_.begin(), sprites_.end(), [](const auto& s) {
            return s.second.texture != nullptr;
        }));
}

// ---------------------------------------------------------------- panels

PanelCache::~PanelCache() {
    for (auto& [owner, entry] : panels_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

const Tex* PanelCache::Panel(const Image& owner, const Tex& tex, int b, const RectF& r,
                             bool walking) {
    // The size in output pixels, as the renderer rounds a copy's rectangle, so the cached
    // picture is copied without scaling.
    const Vec2 k = ctx_.Scale();
    // A whole picture is copied as the renderer rounds a copy's rectangle; only pieces need
    // their edges on whole pixels.
    const PieceEdges edges = NineEdges(r, static_cast<float>(b), k.x, k.y);
    const int w = b == 0 ? static_cast<int>(r.w * k.x) : static_cast<int>(edges.x[3] - edges.x[0]);
    const int h = b == 0 ? static_cast<int>(r.h * k.y) : static_cast<int>(edges.y[3] - edges.y[0]);
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > 4LL * 1024 * 1024) return nullptr;
    if (b == 0 && w == tex.w && h == tex.h) return nullptr;  // shown at its own size already
    PanelEntry& e = panels_[&owner];
    e.last_used = ctx_.frame;
    const int quality = ctx_.quality;
    const bool same =
        e.sprite == tex.id && e.slice == b && e.quality == quality && e.out_w == w && e.out_h == h;
    if (e.texture && same) return &e;
    if (!walking) return nullptr;  // made on fingerprint walks, seen once a frame
    // A panel that changes size every frame (a pop, a slide-in) is drawn in pieces until it rests.
    if (!same) {
        e.sprite = tex.id;
        e.slice = b;
        e.quality = quality;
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
    SDL_Texture* source = textures_.PanelSource(owner.sprite);
    if (!source) return nullptr;
    ++e.made;
    SDL_Renderer* sdl = ctx_.sdl;
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    SDL_Texture* before = SDL_GetRenderTarget(sdl);
    if (SDL_SetRenderTarget(sdl, target) != 0) {
        SDL_DestroyTexture(target);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    // The pieces are stored as they are: tint and blending come when the panel is drawn.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureScaleMode(source, quality == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const int sx[4] = {0, b, tex.w - b, tex.w};
    const int sy[4] = {0, b, tex.h - b, tex.h};
    // The same whole pixels as the pieces drawn on their own, from the picture's corner.
    float dx[4], dy[4];
    for (int i = 0; i < 4; ++i) {
        dx[i] = b == 0 ? (i < 2 ? 0.0f : r.w * k.x) : static_cast<float>(edges.x[i] - edges.x[0]);
        dy[i] = b == 0 ? (i < 2 ? 0.0f : r.h * k.y) : static_cast<float>(edges.y[i] - edges.y[0]);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) continue;
            SDL_RenderCopyF(sdl, source, &src, &dst);
        }
    }
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    e.opaque = b == 0 && tex.opaque;
    SDL_SetRenderTarget(sdl, before);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    e.texture = target;
    e.w = w;
    e.h = h;
    e.id = ctx_.NewId();
    ++ctx_.stats.panels_cached;
    return &e;
}

bool PanelCache::RasterAtSize(const std::string& name, int w, int h, PanelEntry& e) {
    const TextureCache::SpriteEntry& sprite = textures_.Entry(name);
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
    SDL_Texture* texture = view ? SDL_CreateTextureFromSurface(ctx_.sdl, view) : nullptr;
    const bool opaque = view && IsOpaque(view);
    if (view) SDL_FreeSurface(view);
    SDL_FreeSurface(surface);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    e.texture = texture;
    e.opaque = opaque;
    e.w = w;
    e.h = h;
    e.id = ctx_.NewId();
    ++e.made;
    ++ctx_.stats.panels_cached;
    return true;
}

void PanelCache::Evict(bool now) {
    const std::uint64_t keep = now ? 0 : kTextKeepFrames;
    for (auto it = panels_.begin(); it != panels_.end();) {
        if (ctx_.frame - it->second.last_used > keep) {
            if (it->second.texture) {
                ctx_.Released(it->second);
                SDL_DestroyTexture(it->second.texture);
            }
            it = panels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace quill::engine
