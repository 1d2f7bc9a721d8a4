// The layout check over every shown object of the canvases, in layout rectangles (before any
// animation's scale or slide), so a panel popping in is judged where it comes to rest.
#include "engine/layout_check.h"

#include <algorithm>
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
             std::vector<std::pair<const SceneObject*, RectF>> veils, std::vector<Item>& items,
             std::vector<std::string>& faults, Grow grow = {}) {
    if (!Shown(o)) return;
    const RectF box = o.rect.Resolve(parent);
    if (const SceneObject::Zoom z = o.PanelZoom(box, parent); z.k != 1.0f) {
        grow.t = {grow.k * (z.about.x - z.k * z.about.x) + grow.t.x,
                  grow.k * (z.about.y - z.k * z.about.y) + grow.t.y};
        grow.k *= z.k;
    }
    if (IsVeil(o)) veils.emplace_back(&o, grow.Apply(box));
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
            items.push_back({&o, grow.Apply(TextArea(*text, box, fit)), veils});
        } else if (dynamic_cast<const Button*>(&c) && OnCanvas(box)) {
            items.push_back({&o, grow.Apply(box), veils});
        }
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        Collect(o.Child(i), box, veils, items, faults, grow);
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

std::vector<std::string> CheckLayout(const SceneManager& scenes) {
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
            for (std::size_t i = 0; i < root.ChildCount(); ++i) {
                const SceneObject& child = root.Child(i);
                std::vector<Item> panel;
                Collect(child, root_box, {}, panel, faults);
                Overlaps(panel, faults);
                Outside(panel, root_box, faults);
                if (!Shown(child)) continue;
                RectF box = child.rect.Resolve(root_box);
                if (const SceneObject::Zoom z = child.PanelZoom(box, root_box); z.k != 1.0f)
                    box =
                        Grow{z.k, {z.about.x - z.k * z.about.x, z.about.y - z.k * z.about.y}}.Apply(
                            box);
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
        }
    });
    return faults;
}

}  // namespace quill::engine
