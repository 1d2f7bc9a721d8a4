// The renderer's textures of pictures and labels: sprites, held at their own size only while
// something draws them so; labels rasterised once per content; and, when the panel cache is
// there, images drawn once at the size they are shown (nine-slice or scaled).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/render_types.h"

namespace quill::engine {

class Image;
class Text;
struct TextFit;

class TextureCache final {
  public:
    explicit TextureCache(RenderContext& ctx) : ctx_(ctx) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct TextEntry : Tex {
        std::uint64_t last_used = 0;
    };
    struct SpriteEntry : Tex {
        std::string path;
        bool sized = false;           // its size read from the file: it can be rasterised again
        std::uint64_t last_used = 0;  // the last frame drawn straight from its texture
    };

    // The sprite's size and id, its pixels perhaps not yet rasterised (`deferred`).
    const Tex& SpriteTex(const std::string& name);
    // The sprite rasterised at its own size and kept, for what cannot take it at the size shown.
    const Tex& Loaded(const std::string& name);
    const SpriteEntry& Entry(const std::string& name) { return sprites_[name]; }
    // The sprite at its own size to make a panel from, rasterised for the walk when not kept.
    SDL_Texture* PanelSource(const std::string& name);
    // Ends the walk's hold on the panel source.
    void DropSource();
    const TextEntry* TextTexture(const Text& text, const TextFit& fit);
    // Lets go of what has not been drawn for a while (`now`: of what this frame did not draw),
    // and counts what is kept.
    void Evict(bool now);

  private:
    // The sprite at its own size, or nullptr; the caller owns the texture.
    SDL_Texture* Rasterise(const std::string& name, SpriteEntry& entry);

    RenderContext& ctx_;
    std::map<std::string, TextEntry> texts_;
    std::map<std::string, SpriteEntry> sprites_;
    // One sprite at its own size, kept only through the walk that makes panels from it: the
    // office's pictures are then never all at their own size at once beside their shown copies.
    std::string source_name_;
    SDL_Texture* source_ = nullptr;
};

// Images drawn once at the size they are shown (nine-slice or scaled), for as long as their
// sprite and size stay: a frame then copies them unscaled, which also clips exactly.
class PanelCache final {
  public:
    PanelCache(RenderContext& ctx, TextureCache& textures) : ctx_(ctx), textures_(textures) {}
    ~PanelCache();
    PanelCache(const PanelCache&) = delete;
    PanelCache& operator=(const PanelCache&) = delete;

    // The owner's picture at the size `r` covers on the output, or nullptr when it is to be
    // drawn from the sprite this frame; made only on the fingerprint walk (`walking`).
    const Tex* Panel(const Image& owner, const Tex& tex, int slice, const RectF& r, bool walking);
    // Lets go of what has not been drawn for a while (`now`: of what this frame did not draw).
    void Evict(bool now);

  private:
    struct PanelEntry : Tex {
        std::uint64_t sprite = 0;
        int slice = 0;
        int quality = -1;
        int out_w = 0, out_h = 0;  // the size asked for, in output pixels
        int seen = 0;              // frames in a row at this size; cached from the second
        int made = 0;
        std::uint64_t last_used = 0;
    };
    bool RasterAtSize(const std::string& name, int w, int h, PanelEntry& out);

    RenderContext& ctx_;
    TextureCache& textures_;
    std::map<const Image*, PanelEntry> panels_;
};

}  // namespace quill::engine
