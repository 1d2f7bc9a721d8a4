// The layout check over every shown object of the canvases, in layout rectangles (before any
// animation's scale or slide), so a panel popping in is judged where it comes to rest.
#include "engine/layout_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill::engine {

namespace {

// Less than this many canvas pixels of overlap is a shared edge, not a collision.
constexpr float kOverlapSlack = 2.0f;

struct Item {
    const SceneObject* object;
    RectF area;
    std::vector<std::pair<const SceneObject*, RectF>> veils;  // opaque pictures it is drawn on
    const Text* text = nullptr;    // the label drawn there, for its contrast
    std::size_t veils_before = 0;  // how many of its panel's veils were drawn before it
};

// A panel's labels and buttons, and its veils in drawing order.
struct PanelItems {
    std::vector<Item> items;
    std::vector<std::pair<const SceneObject*, RectF>> veils;
};

// A picture that hides what was drawn before it under its rectangle: a lock's veil over a
// card is drawn on purpose over the card's texts. A button is never a veil: a button over a
// text hides the text and takes its taps.
bool IsVeil(const SceneObject& o) {
    if (o.GetComponent<Button>()) return false;
    const auto* image = o.GetComponent<Image>();
    return image && image->enabled() && image->color.a >= 0.85f;
}

bool Covers(const RectF& outer, const RectF& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool Shown(const SceneObject& o) {
    return o.active_self() && !o.destroyed() && o.alpha > 0.0f;
}

bool OnCanvas(const RectF& r) {
    return r.w > 0.0f && r.h > 0.0f && r.x < kCanvasWidth && r.y < kCanvasHeight &&
           r.x + r.w > 0.0f && r.y + r.h > 0.0f;
}

// Where the label's text is drawn inside its box, as the renderer aligns it.
RectF TextArea(const Text& text, const RectF& box, const TextFit& fit) {
    const float w = std::min(static_cast<float>(fit.layout.width), box.w);
    const float h = std::min(static_cast<float>(fit.layout.height), box.h);
    float x = box.x, y = box.y;
    if (text.align == HAlign::Center) x += (box.w - w) * 0.5f;
    if (text.align == HAlign::Right) x += box.w - w;
    if (text.valign == VAlign::Middle) y += (box.h - h) * 0.5f;
    if (text.valign == VAlign::Bottom) y += box.h - h;
    return {x, y, w, h};
}

bool Inside(const SceneObject& o, const SceneObject& ancestor) {
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        if (p == &ancestor) return true;
    }
    return false;
}

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

// Where a panel's UI scale draws a layout rectangle: a factor about a point.
struct Grow {
    float k = 1.0f;
    Vec2 t{};
    RectF Apply(const RectF& r) const { return {k * r.x + t.x, k * r.y + t.y, k * r.w, k * r.h}; }
};

void Collect(const SceneObject& o, const RectF& parent,
             std::vector<std::pair<const SceneObject*, RectF>> veils, PanelItems& panel,
             std::vector<std::string>& faults, Grow grow = {}) {
    std::vector<Item>& items = panel.items;
    if (!Shown(o)) return;
    const RectF box = o.rect.Resolve(parent);
    if (const SceneObject::Zoom z = o.PanelZoom(box, parent); z.k != 1.0f) {
        grow.t = {grow.k * (z.about.x - z.k * z.about.x) + grow.t.x,
                  grow.k * (z.about.y - z.k * z.about.y) + grow.t.y};
        grow.k *= z.k;
    }
    if (IsVeil(o)) {
        veils.emplace_back(&o, grow.Apply(box));
        panel.veils.push_back(veils.back());
    }
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        const Component& c = o.ComponentAt(i);
        if (!c.enabled() || c.destroyed()) continue;
        if (const auto* text = dynamic_cast<const Text*>(&c)) {
            if (text->text().empty() || text->color.a <= 0.0f || !OnCanvas(box)) continue;
            const TextFit& fit = text->Fitted({box.w, box.h});
            if (!fit.measured) continue;
            if (!fit.fits) {
                std::ostringstream line;
                line << "does not fit: " << o.Path() << " " << Quote(text->text()) << " in "
                     << box.w << "x" << box.h << " even at size " << fit.size;
                faults.push_back(line.str());
            }
            items.push_back(
                {&o, grow.Apply(TextArea(*text, box, fit)), veils, text, panel.veils.size()});
        } else if (dynamic_cast<const Button*>(&c) && OnCanvas(box)) {
            items.push_back({&o, grow.Apply(box), veils, nullptr, panel.veils.size()});
        }
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        Collect(o.Child(i), box, veils, panel, faults, grow);
}

bool Overlap(const RectF& a, const RectF& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kOverlapSlack && h > kOverlapSlack;
}

void Overlaps(const std::vector<Item>& items, std::vector<std::string>& faults) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& a = items[i];
            const Item& b = items[j];
            if (a.object == b.object || Inside(*a.object, *b.object) ||
                Inside(*b.object, *a.object))
                continue;
            // `b` is drawn later: a veil it sits on that is not under `a` too hides `a`.
            const bool veiled = std::any_of(b.veils.begin(), b.veils.end(), [&a](const auto& veil) {
                return !Inside(*a.object, *veil.first) && Covers(veil.second, a.area);
            });
            if (veiled) continue;
            if (Overlap(a.area, b.area)) {
                faults.push_back("overlap: " + a.object->Path() + " and " + b.object->Path());
            }
        }
    }
}

// A label or button of a panel that its UI scale pushes past the canvas's edge, which the
// window crops: one laid out inside the canvas must be drawn inside it.
void Outside(const std::vector<Item>& items, const RectF& canvas,
             std::vector<std::string>& faults) {
    const RectF inner{canvas.x - kOverlapSlack, canvas.y - kOverlapSlack,
                      canvas.w + 2.0f * kOverlapSlack, canvas.h + 2.0f * kOverlapSlack};
    for (const Item& item : items) {
        if (!Covers(inner, item.area))
            faults.push_back("outside the window: " + item.object->Path());
    }
}

// Less than this reads poorly for most eyes; the guidelines' floor for body text.
constexpr float kMinContrast = 4.5f;
// Samples along each side of a text's area, and how far outside it they are taken.
constexpr int kContrastSamples = 24;
constexpr float kRingGap = 4.0f;

float Luminance(const Color& c) {
    const auto lin = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float Distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// What the text is drawn on: the commonest colour on a ring just outside its area, where no
// glyph reaches, leaving out pixels near the text's own colour.
bool Background(const RectF& area, const Color& ink, const PixelSource& pixel, Color& out) {
    const RectF ring{area.x - kRingGap, area.y - kRingGap, area.w + 2.0f * kRingGap,
                     area.h + 2.0f * kRingGap};
    std::map<int, std::pair<int, Color>> seen;
    const auto sample = [&](Vec2 at) {
        const Color c = pixel(at);
        if (Distance(c, ink) < 0.3f) return;
        const int key = (static_cast<int>(ToByte(c.r)) >> 3 << 10) |
                        (static_cast<int>(ToByte(c.g)) >> 3 << 5) |
                        (static_cast<int>(ToByte(c.b)) >> 3);
        auto& [count, colour] = seen[key];
        ++count;
        colour = c;
    };
    for (int i = 0; i < kContrastSamples; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / kContrastSamples;
        sample({ring.x + ring.w * t, ring.y});
        sample({ring.x + ring.w * t, ring.y + ring.h});
        sample({ring.x, ring.y + ring.h * t});
        sample({ring.x + ring.w, ring.y + ring.h * t});
    }
    int best = 0;
    for (const auto& [key, entry] : seen) {
        if (entry.first > best) {
            best = entry.first;
            out = entry.second;
        }
    }
    return best > 0;
}

// A caption of a button that cannot be pressed now (a chosen tab, a bought item) is dimmed on
// purpose; the guidelines leave inactive controls out of the contrast rule.
bool OnInactiveButton(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent()) {
        if (const auto* button = p->GetComponent<Button>(); button && !button->interactable())
            return true;
    }
    return false;
}

// Whether a veil drawn after the item hides it on purpose (a lock over a card's texts).
bool VeiledLater(const Item& item, const PanelItems& panel) {
    for (std::size_t v = item.veils_before; v < panel.veils.size(); ++v) {
        const auto& [veil, area] = panel.veils[v];
        if (!Inside(*item.object, *veil) && Covers(area, item.area)) return true;
    }
    return false;
}

// A label under a panel drawn later (a notice over the HUD) is judged by the overlap rules.
void Contrast(const PanelItems& panel, const std::vector<RectF>& later, const PixelSource& pixel,
              std::vector<std::string>& faults) {
    for (const Item& item : panel.items) {
        if (!item.text || item.area.w < 1.0f || item.area.h < 1.0f) continue;
        if (VeiledLater(item, panel) || OnInactiveButton(*item.object)) continue;
        if (std::any_of(later.begin(), later.end(),
                        [&item](const RectF& box) { return Overlap(box, item.area); }))
            continue;
        const float alpha = item.text->color.a * item.object->HierarchyAlpha();
        if (alpha <= 0.0f) continue;
        Color bg;
        if (!Background(item.area, item.text->color, pixel, bg)) continue;
        const Color ink = Color::Lerp(bg, item.text->color, alpha);
        const float ratio = ContrastRatio(ink, bg);
        if (ratio < kMinContrast) {
            std::ostringstream line;
            line.precision(2);
            line << std::fixed << "low contrast: " << item.object->Path() << " "
                 << Quote(item.text->text()) << " at " << ratio << ":1";
            faults.push_back(line.str());
        }
    }
}

// Where a top-level panel is drawn: its layout grown by its UI scale.
RectF PanelBox(const SceneObject& panel, const RectF& root_box) {
    const RectF box = panel.rect.Resolve(root_box);
    const SceneObject::Zoom z = panel.PanelZoom(box, root_box);
    if (z.k == 1.0f) return box;
    return Grow{z.k, {z.about.x - z.k * z.about.x, z.about.y - z.k * z.about.y}}.Apply(box);
}

// A panel that fills the canvas and takes its taps: an open window or dialog over its dimmer,
// or a full-screen view.
bool TakesTheCanvas(const SceneObject& panel, const RectF& box) {
    const auto* image = panel.GetComponent<Image>();
    return image && image->enabled() && image->raycast_target && box.w >= kCanvasWidth &&
           box.h >= kCanvasHeight;
}

// A notice: a panel whose picture lets taps through to what is under it.
bool IsNotice(const SceneObject& panel) {
    const auto* image = panel.GetComponent<Image>();
    return image && image->enabled() && !image->raycast_target;
}

}  // namespace

std::vector<std::string> CheckTapReach(const SceneManager& scenes, float least) {
    std::vector<std::string> faults;
    const RectF canvas{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    scenes.ForEachScene([&](Scene& scene) {
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            const SceneObject& root = scene.Root(r);
            if (root.world_space() || !Shown(root)) continue;
            const RectF root_box = root.rect.Resolve(canvas);
            std::vector<Item> buttons;
            for (std::size_t i = 0; i < root.ChildCount(); ++i) {
                const SceneObject& child = root.Child(i);
                if (!Shown(child)) continue;
                PanelItems collected;
                std::vector<std::string> judged_elsewhere;
                Collect(child, root_box, {}, collected, judged_elsewhere);
                const RectF box = PanelBox(child, root_box);
                // An open window takes every tap: what lies under it is not in use.
                if (TakesTheCanvas(child, box)) buttons.clear();
                for (const Item& item : collected.items) {
                    const auto* button = item.object->GetComponent<Button>();
                    if (!item.text && button && button->interactable()) buttons.push_back(item);
                }
            }
            for (const Item& a : buttons) {
                if (a.area.w >= least && a.area.h >= least) continue;
                const RectF reach = a.area.GrownTo(least);
                for (const Item& b : buttons) {
                    if (a.object == b.object || Inside(*a.object, *b.object) ||
                        Inside(*b.object, *a.object) || !Overlap(reach, b.area.GrownTo(least)))
                        continue;
                    std::ostringstream line;
                    line << "too small to tap: " << a.object->Path() << " " << a.area.w << "x"
                         << a.area.h << ", its reach shared with " << b.object->Path();
                    faults.push_back(line.str());
                    break;
                }
            }
        }
    });
    return faults;
}

float ContrastRatio(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<std::string> CheckLayout(const SceneManager& scenes, const PixelSource* pixels) {
    std::vector<std::string> faults;
    const RectF canvas{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    scenes.ForEachScene([&](Scene& scene) {
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            const SceneObject& root = scene.Root(r);
            if (root.world_space() || !Shown(root)) continue;
            const RectF root_box = root.rect.Resolve(canvas);
            // The items of the last open window or view, which a notice shown over it must
            // leave readable and in sight: it is there to be used while the notice shows.
            bool window_open = false;
            std::vector<Item> window_items;
            // Panels under the last open window's dimmer are not in use: their contrast waits.
            std::vector<PanelItems> in_use;
            for (std::size_t i = 0; i < root.ChildCount(); ++i) {
                const SceneObject& child = root.Child(i);
                PanelItems collected;
                Collect(child, root_box, {}, collected, faults);
                std::vector<Item>& panel = collected.items;
                Overlaps(panel, faults);
                Outside(panel, root_box, faults);
                if (pixels && Shown(child)) {
                    RectF whole = child.rect.Resolve(root_box);
                    if (TakesTheCanvas(child, whole)) in_use.clear();
                    in_use.push_back(collected);
                }
                if (!Shown(child)) continue;
                const RectF box = PanelBox(child, root_box);
                if (TakesTheCanvas(child, box)) {
                    window_open = true;
                    window_items = std::move(panel);
                } else if (window_open && IsNotice(child)) {
                    for (const Item& item : window_items) {
                        if (Overlap(box, item.area)) {
                            faults.push_back("covers: " + child.Path() + " over " +
                                             item.object->Path());
                        }
                    }
                }
            }
            // What a later panel draws over an earlier one: its pictures, labels and buttons.
            std::vector<RectF> later;
            for (std::size_t i = in_use.size(); i-- > 0;) {
                Contrast(in_use[i], later, *pixels, faults);
                for (const auto& veil : in_use[i].veils) later.push_back(veil.second);
                for (const Item& item : in_use[i].items) later.push_back(item.area);
            }
        }
    });
    return faults;
}

}  // namespace quill::engine
