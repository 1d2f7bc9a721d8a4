// The SDL drawing of scenes. Text is rasterised white once per distinct content and
// tinted at draw time, so a colour change or an animation never re-renders glyphs.
#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets.h"
#include "engine/physics.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/text_layout.h"
#include "engine/widgets.h"

namespace quill::engine {

namespace {

// A label's texture goes when it has not been drawn for this many frames.
constexpr std::uint64_t kTextKeepFrames = 240;

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

SDL_FRect ToFRect(const RectF& r) { return {r.x, r.y, r.w, r.h}; }

int Measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

Color ButtonTint(const SceneObject& object, const Image& image) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (auto* button = o->GetComponent<Button>()) {
            if (button->target == &image || (!button->target && o == &object)) return button->CurrentTint();
        }
        if (o != &object) break;  // a button tints its own image or the one it names
    }
    return {};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
    for (auto& [name, entry] : sprites_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

const Renderer::Tex& Renderer::SpriteTex(const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) {
        SpriteEntry entry;
        const auto path = SpritePath(name);
        SDL_Surface* surface = path.empty() ? nullptr : IMG_Load(path.c_str());
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(sdl_, surface);
            entry.w = surface->w;
            entry.h = surface->h;
            entry.id = next_tex_id_++;
            SDL_FreeSurface(surface);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            ++stats_.sprites_loaded;
        } else {
            DiagnosticLog::Warning("Sprite not found: " + name);
        }
        it = sprites_.emplace(name, entry).first;
    }
    return it->second;
}

SDL_Texture* Renderer::Sprite(const std::string& name, int* w, int* h) {
    const Tex& tex = SpriteTex(name);
    if (w) *w = tex.w;
    if (h) *h = tex.h;
    return tex.texture;
}

// ---------------------------------------------------------------- output

void Renderer::Mix(const void* data, std::size_t size) {
    // FNV-1a: enough to tell two pictures apart, and cheap next to drawing either.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
}

void Renderer::OutClear(Color c) {
    const std::uint8_t rgb[3] = {ToByte(c.r), ToByte(c.g), ToByte(c.b)};
    Mix(rgb, sizeof rgb);
    if (!painting_) return;
    SDL_SetRenderDrawColor(sdl_, rgb[0], rgb[1], rgb[2], 255);
    SDL_RenderClear(sdl_);
}

void Renderer::OutClip(const RectF* clip) {
    SDL_Rect r{0, 0, 0, 0};
    if (clip) {
        const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
        r = {x0, y0, static_cast<int>(std::ceil(clip->x + clip->w)) - x0,
             static_cast<int>(std::ceil(clip->y + clip->h)) - y0};
    }
    const char kind = clip ? 'c' : 'u';
    MixValue(kind);
    MixValue(r);
    if (painting_) SDL_RenderSetClipRect(sdl_, clip ? &r : nullptr);
}

void Renderer::OutFill(const RectF& r, Color c) {
    const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    const char kind = 'f';
    MixValue(kind);
    MixValue(r);
    Mix(rgba, sizeof rgba);
    if (!painting_) return;
    ++stats_.draw_calls;
    SDL_SetRenderDrawColor(sdl_, rgba[0], rgba[1], rgba[2], rgba[3]);
    const SDL_FRect fr = ToFRect(r);
    SDL_RenderFillRectF(sdl_, &fr);
}

void Renderer::OutCopy(const Tex& tex, const int* src, const RectF& dst, Color c) {
    const std::uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    const char kind = 't';
    MixValue(kind);
    MixValue(tex.id);
    MixValue(quality_);
    if (src) Mix(src, 4 * sizeof(int));
    MixValue(dst);
    Mix(rgba, sizeof rgba);
    if (!painting_) return;
    ++stats_.draw_calls;
    SDL_SetTextureScaleMode(tex.texture, quality_ == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(tex.texture, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(tex.texture, rgba[3]);
    const SDL_Rect src_rect = src ? SDL_Rect{src[0], src[1], src[2], src[3]} : SDL_Rect{};
    const SDL_FRect fr = ToFRect(dst);
    SDL_RenderCopyF(sdl_, tex.texture, src ? &src_rect : nullptr, &fr);
}

void Renderer::OutGeometry(const Tex& tex, const std::vector<SDL_Vertex>& verts, const std::vector<int>& indices) {
    const char kind = 'g';
    MixValue(kind);
    MixValue(tex.id);
    Mix(verts.data(), verts.size() * sizeof(SDL_Vertex));
    Mix(indices.data(), indices.size() * sizeof(int));
    if (!painting_) return;
    ++stats_.draw_calls;
    if (tex.texture) {
        // Geometry carries the colour in its vertices.
        SDL_SetTextureAlphaMod(tex.texture, 255);
        SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
        SDL_SetTextureScaleMode(tex.texture, quality_ == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    SDL_RenderGeometry(sdl_, tex.texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::Draw(const SceneManager& scenes, const Camera* camera) {
    painting_ = true;
    Walk(scenes, camera);
}

bool Renderer::DrawIfChanged(const SceneManager& scenes, const Camera* camera) {
    painting_ = false;
    Walk(scenes, camera);
    if (drawn_valid_ && hash_ == drawn_hash_) {
        ++stats_.frames_skipped;
        return false;
    }
    painting_ = true;
    Walk(scenes, camera);
    return true;
}

void Renderer::Walk(const SceneManager& scenes, const Camera* camera) {
    hash_ = 0xcbf29ce484222325ull;
    if (painting_) ++frame_;  // a fingerprint walk is not a frame the texts were used in
    quality_ = Device::QualityLevel();
    const Scene* active = scenes.ActiveScene();
    OutClear(active ? active->background : Color::Rgb(0x2b2522));
    if (painting_) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (camera) {
        scenes.ForEachScene([&](Scene& scene) {
            for (std::size_t i = 0; i < scene.RootCount(); ++i) {
                SceneObject& root = scene.Root(i);
                if (root.world_space()) DrawWorld(root, *camera, 1.0f, {1.0f, 1.0f});
            }
        });
    }
    const RectF canvas{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    scenes.ForEachScene([&](Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            SceneObject& root = scene.Root(i);
            if (!root.world_space()) DrawUi(root, canvas, Xform{}, 1.0f);
        }
    });
    if (!painting_) return;
    drawn_hash_ = hash_;
    drawn_valid_ = true;
    ++stats_.frames_drawn;
    EvictTexts();
    stats_.cached_texts = texts_.size();
}

void Renderer::DrawUi(SceneObject& o, const RectF& parent_layout, const Xform& parent, float alpha) {
    if (!o.active_self() || o.destroyed()) return;
    const RectF layout = o.rect.Resolve(parent_layout);
    const Vec2 p{layout.x + o.rect.pivot.x * layout.w, layout.y + o.rect.pivot.y * layout.h};
    const Vec2 c{p.x - o.scale.x * p.x + o.visual_offset.x, p.y - o.scale.y * p.y + o.visual_offset.y};
    Xform x;
    x.t = {parent.s.x * c.x + parent.t.x, parent.s.y * c.y + parent.t.y};
    x.s = {parent.s.x * o.scale.x, parent.s.y * o.scale.y};
    const float a = alpha * o.alpha;
    if (a <= 0.0f) return;
    const RectF rect = x.Apply(layout);
    DrawComponents(o, rect, a, x.s);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) DrawUi(o.Child(i), layout, x, a);
}

void Renderer::DrawWorld(SceneObject& o, const Camera& camera, float alpha, Vec2 scale) {
    if (!o.active_self() || o.destroyed()) return;
    const float a = alpha * o.alpha;
    if (a <= 0.0f) return;
    const Vec2 s{scale.x * o.scale.x, scale.y * o.scale.y};
    const float ppu = camera.PixelsPerUnit();
    const Vec2 centre = camera.WorldToScreen(o.WorldPosition());
    const RectF rect{centre.x - o.world_size.x * s.x * ppu * 0.5f, centre.y - o.world_size.y * s.y * ppu * 0.5f,
                     o.world_size.x * s.x * ppu, o.world_size.y * s.y * ppu};
    const bool visible = rect.x < kCanvasWidth && rect.y < kCanvasHeight && rect.x + rect.w > 0 && rect.y + rect.h > 0;
    // A label on a world object reads its font size at 100 pixels a world unit.
    if (visible) DrawComponents(o, rect, a, {s.x * ppu / 100.0f, s.y * ppu / 100.0f});
    for (std::size_t i = 0; i < o.ChildCount(); ++i) DrawWorld(o.Child(i), camera, a, s);
}

void Renderer::DrawComponents(SceneObject& o, const RectF& rect, float alpha, Vec2 scale) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& comp = o.ComponentAt(i);
        if (!comp.enabled() || comp.destroyed()) continue;
        if (auto* image = dynamic_cast<Image*>(&comp)) {
            DrawImage(*image, rect, ButtonTint(o, *image), alpha);
        } else if (auto* text = dynamic_cast<Text*>(&comp)) {
            const RectF layout{rect.x, rect.y, scale.x != 0.0f ? rect.w / scale.x : rect.w,
                               scale.y != 0.0f ? rect.h / scale.y : rect.h};
            DrawText(*text, layout, rect, alpha, scale, o);
        }
    }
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
    if (image.preserve_aspect && tex.texture && tw > 0 && th > 0) {
        const float k = std::min(rect.w / static_cast<float>(tw), rect.h / static_cast<float>(th));
        const float w = static_cast<float>(tw) * k, h = static_cast<float>(th) * k;
        rect = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
    }
    if (image.fill_method == FillMethod::Radial360) {
        if (quality_ >= 2 && image.shadow)
            DrawRadial(tex, {rect.x, rect.y + 6.0f, rect.w, rect.h}, {0, 0, 0, 0.22f * c.a}, image.fill_amount(), image.fill_reverse);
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
        DrawTexture(tex, {rect.x, rect.y + 6.0f, rect.w, rect.h}, {0.16f, 0.09f, 0.05f, 0.25f * c.a}, image.slice);
    }
    DrawTexture(tex, rect, c, image.slice);
    if (clipped) OutClip(nullptr);
}

void Renderer::DrawTexture(const Tex& tex, const RectF& r, Color c, float slice) {
    if (!tex.texture) {
        OutFill(r, c);
        return;
    }
    if (slice <= 0.0f) {
        OutCopy(tex, nullptr, r, c);
        return;
    }
    const int tw = tex.w, th = tex.h;
    // Nine pieces: corners keep their size, edges stretch one way, the middle both.
    const int b = std::min({static_cast<int>(slice), tw / 2, th / 2});
    const float bd = std::min({static_cast<float>(b), r.w * 0.5f, r.h * 0.5f});
    const int sx[4] = {0, b, tw - b, tw};
    const int sy[4] = {0, b, th - b, th};
    const float dx[4] = {r.x, r.x + bd, r.x + r.w - bd, r.x + r.w};
    const float dy[4] = {r.y, r.y + bd, r.y + r.h - bd, r.y + r.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int src[4] = {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const RectF dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src[2] <= 0 || src[3] <= 0 || dst.w <= 0.0f || dst.h <= 0.0f) continue;
            OutCopy(tex, src, dst, c);
        }
    }
}

void Renderer::DrawRadial(const Tex& tex, const RectF& r, Color c, float amount, bool reverse) {
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    const Vec2 centre = r.Center();
    const float pi = 3.14159265358979f;
    const float sweep = amount * 2.0f * pi * (reverse ? -1.0f : 1.0f);
    const float start = -pi * 0.5f;  // the top; screen y grows down, so + is clockwise
    std::vector<float> angles;
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64.0f)));
    for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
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
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(piece.bold ? bold : regular, piece.text.c_str(), white);
            if (!glyphs) continue;
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);  // pieces never overlap: copy as is
            SDL_Rect dst{x0 + piece.x, static_cast<int>(li) * layout.line_skip, glyphs->w, glyphs->h};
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

void Renderer::DrawText(const Text& text, const RectF& layout, const RectF& rect, float alpha, Vec2 scale,
                        const SceneObject& object) {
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
    const float w = static_cast<float>(entry->w) * scale.x, h = static_cast<float>(entry->h) * scale.y;
    float x = rect.x, y = rect.y;
    if (text.align == HAlign::Center) x = rect.x + (rect.w - w) * 0.5f;
    if (text.align == HAlign::Right) x = rect.x + rect.w - w;
    if (text.valign == VAlign::Middle) y = rect.y + (rect.h - h) * 0.5f;
    if (text.valign == VAlign::Bottom) y = rect.y + rect.h - h;
    x = std::round(x);
    y = std::round(y);
    OutCopy(*entry, nullptr, {x, y, w, h}, c);
    if (field && field->CaretVisible()) {
        TTF_Font* font = FontAt(fit.size, text.bold);
        float cx = x;
        if (font && !field->text().empty()) {
            std::string prefix;
            std::size_t chars = 0;
            for (char ch : field->text()) {
                if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
                    if (chars == field->caret()) break;
                    ++chars;
                }
                prefix += ch;
            }
            cx = x + static_cast<float>(Measure(font, prefix)) * scale.x;
        } else if (field->text().empty()) {
            cx = text.align == HAlign::Center ? rect.x + rect.w * 0.5f : (text.align == HAlign::Right ? rect.x + rect.w : rect.x);
        }
        Color cc = field->text_color;
        cc.a = alpha;
        const float ch = static_cast<float>(fit.size) * 1.1f * scale.y;
        OutFill({cx, rect.y + (rect.h - ch) * 0.5f, std::max(2.0f, 3.0f * scale.x), ch}, cc);
    }
}

void Renderer::EvictTexts() {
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
