// The layout check over every shown object of the canvases, in layout rectangles (before any
// animation's scale or slide), so a panel popping in is judged where it comes to rest.
#include "engine/layout_check.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <optional>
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
    // Where its items can be brought into sight: the canvas, grown by how far a card larger
    // than it scrolls.
    std::optional<RectF> reach;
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
    if (const SceneObject::Zoom z = o.PanelZoom(box, parent); z.Moves()) {
        grow.t = {grow.k * (z.about.x - z.k * z.about.x + z.shift.x) + grow.t.x,
                  grow.k * (z.about.y - z.k * z.about.y + z.shift.y) + grow.t.y};
        grow.k *= z.k;
        if (z.scroll.x > 0.0f || z.scroll.y > 0.0f) {
            const Vec2 pan{std::clamp(o.pan.x, 0.0f, z.scroll.x),
                           std::clamp(o.pan.y, 0.0f, z.scroll.y)};
            panel.reach =
                RectF{-pan.x, -pan.y, kCanvasWidth + z.scroll.x, kCanvasHeight + z.scroll.y};
        }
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
            // A close button kept in sight floats over its scrolling card's content on purpose.
            if (a.object->stays_in_sight || b.object->stays_in_sight) continue;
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

// A colour key of 5 bits a channel: near shades of one fill count as one colour.
int ColourKey(const Color& c) {
    return (static_cast<int>(ToByte(c.r)) >> 3 << 10) | (static_cast<int>(ToByte(c.g)) >> 3 << 5) |
           (static_cast<int>(ToByte(c.b)) >> 3);
}

// A share of the samples under a text that makes a colour one of its grounds: less is the
// anti-aliased edge of a glyph or a stray line, more is a fill the letters stand on.
constexpr float kGroundShare = 0.12f;

// What the text is drawn on: every colour that fills a good share of its area between the
// glyphs (both parts of a bar the text runs across), leaving out pixels near the text's own
// colour. A text too small to sample inside is read on a ring just outside its area.
std::vector<Color> Grounds(const RectF& area, const Color& ink, const PixelSource& pixel) {
    std::map<int, std::pair<int, Color>> seen;
    int total = 0;
    const auto sample = [&](Vec2 at) {
        const Color c = pixel(at);
        if (Distance(c, ink) < 0.3f) return;
        auto& [count, colour] = seen[ColourKey(c)];
        ++count;
        colour = c;
        ++total;
    };
    const int columns = std::clamp(static_cast<int>(area.w / 3.0f), 1, 3 * kContrastSamples);
    const int rows = std::clamp(static_cast<int>(area.h / 3.0f), 1, kContrastSamples / 2);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            sample({area.x + area.w * (static_cast<float>(i) + 0.5f) / static_cast<float>(columns),
                    area.y + area.h * (static_cast<float>(j) + 0.5f) / static_cast<float>(rows)});
        }
    }
    if (total == 0) {
        const RectF ring{area.x - kRingGap, area.y - kRingGap, area.w + 2.0f * kRingGap,
                         area.h + 2.0f * kRingGap};
        for (int i = 0; i < kContrastSamples; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / kContrastSamples;
            sample({ring.x + ring.w * t, ring.y});
            sample({ring.x + ring.w * t, ring.y + ring.h});
            sample({ring.x, ring.y + ring.h * t});
            sample({ring.x + ring.w, ring.y + ring.h * t});
        }
    }
    std::vector<std::pair<int, Color>> colours;
    for (const auto& [key, entry] : seen) colours.push_back(entry);
    std::stable_sort(colours.begin(), colours.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // A glyph's anti-aliased edge is a blend of the ink and a ground already found: no ground.
    const auto blend = [&ink](const Color& c, const Color& ground) {
        for (int k = 1; k < 16; ++k) {
            if (Distance(c, Color::Lerp(ground, ink, static_cast<float>(k) / 16.0f)) < 0.12f)
                return true;
        }
        return false;
    };
    std::vector<Color> grounds;
    for (const auto& [count, colour] : colours) {
        if (static_cast<float>(count) < kGroundShare * static_cast<float>(total)) break;
        const Color c = colour;
        if (std::none_of(grounds.begin(), grounds.end(),
                         [&](const Color& g) { return blend(c, g); }))
            grounds.push_back(c);
    }
    return grounds;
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
        // A label of a scrolling window beyond the canvas is read once scrolled into sight.
        if (!Covers({0.0f, 0.0f, kCanvasWidth, kCanvasHeight}, item.area)) continue;
        if (VeiledLater(item, panel) || OnInactiveButton(*item.object)) continue;
        if (std::any_of(later.begin(), later.end(),
                        [&item](const RectF& box) { return Overlap(box, item.area); }))
            continue;
        const float alpha = item.text->color.a * item.object->HierarchyAlpha();
        if (alpha <= 0.0f) continue;
        // The letters must read over every ground they stand on: the worst one counts.
        float ratio = 21.0f;
        Color worst;
        for (const Color& bg : Grounds(item.area, item.text->color, pixel)) {
            const float r = ContrastRatio(Color::Lerp(bg, item.text->color, alpha), bg);
            if (r < ratio) {
                ratio = r;
                worst = bg;
            }
        }
        if (ratio < kMinContrast) {
            std::ostringstream line;
            line.precision(2);
            line << std::fixed << "low contrast: " << item.object->Path() << " "
                 << Quote(item.text->text()) << " at " << ratio << ":1 on #" << std::hex
                 << std::setfill('0') << std::setw(6)
                 << ((ToByte(worst.r) << 16) | (ToByte(worst.g) << 8) | ToByte(worst.b));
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

// A top-level panel as the check sees it: its labels and buttons and its opaque pictures.
// The room, which the camera moves under the HUD, and a menu's backdrop lie on the lowest
// layer, the ground the rest floats over: only a full view there (the city map) is judged
// against what is drawn over it.
// A notice: a panel whose picture lets taps through to what is under it.
bool IsNotice(const SceneObject& panel) {
    const auto* image = panel.GetComponent<Image>();
    return image && image->enabled() && !image->raycast_target;
}

struct Drawn {
    const SceneObject* panel;
    PanelItems parts;
    bool ground = false;
};

// Every label or button of a panel in use that a later panel draws over: a notice over the
// window it reports on, a pop-up over the dock, a HUD button over a HUD card. A dimmer is not
// an opaque picture, so it covers nothing here; each covered object is named once, with the
// first (outermost) part of the later panel over it.
void Covering(const std::vector<Drawn>& in_use, const Drawn& now,
              std::vector<std::string>& faults) {
    if (now.ground) return;
    std::vector<std::pair<const SceneObject*, const SceneObject*>> named;
    for (const Drawn& earlier : in_use) {
        if (earlier.ground) continue;
        // A window that fills the canvas by scrolling leaves a notice nowhere else to stand.
        if (earlier.parts.reach && IsNotice(*now.panel)) continue;
        for (const Item& under : earlier.parts.items) {
            const SceneObject* over = nullptr;
            for (const auto& [veil, area] : now.parts.veils) {
                if (Overlap(area, under.area)) {
                    over = veil;
                    break;
                }
            }
            for (const Item& item : now.parts.items) {
                if (over) break;
                if (Overlap(item.area, under.area)) over = item.object;
            }
            if (!over) continue;
            // A label inside a button already named under the same part says nothing new.
            const bool told = std::any_of(named.begin(), named.end(), [&](const auto& pair) {
                return pair.first == over && Inside(*under.object, *pair.second);
            });
            if (told) continue;
            named.emplace_back(over, under.object);
            faults.push_back("covers: " + over->Path() + " over " + under.object->Path());
        }
    }
}

// A window's content area (its card, a field in it a quarter of the card or more, or a tab's
// page) with less than this share drawn on reads as a mistake: a designed state shows what
// there is.
constexpr float kLeastFilled = 1.0f / 3.0f;
constexpr float kAreaShare = 0.25f;
constexpr int kEmptyCells = 48;

struct Area {
    const SceneObject* object;
    RectF box;
    // A tab's or a step's page draws nothing itself: its area starts where its content does,
    // under the window's title and tabs.
    bool page = false;
    std::vector<RectF> drawn;
    // The share of the area drawn on, each drawn thing with the margin of one cell about it:
    // the room a layout gives it.
    float Filled() const {
        RectF b = box;
        if (page && !drawn.empty()) {
            float top = b.y + b.h;
            for (const RectF& r : drawn) top = std::min(top, r.y);
            top = std::clamp(top, b.y, b.y + b.h);
            b = {b.x, top, b.w, b.y + b.h - top};
        }
        // A page with nothing shown on it leaves its card to say why (a list's empty note).
        if (b.w <= 0.0f || b.h <= 0.0f || (page && drawn.empty())) return 1.0f;
        std::vector<bool> cells(kEmptyCells * kEmptyCells, false);
        const float cw = b.w / kEmptyCells, ch = b.h / kEmptyCells;
        for (const RectF& d : drawn) {
            const RectF r{d.x - cw, d.y - ch, d.w + 2.0f * cw, d.h + 2.0f * ch};
            const int x0 = std::max(0, static_cast<int>(std::floor((r.x - b.x) / cw)));
            const int y0 = std::max(0, static_cast<int>(std::floor((r.y - b.y) / ch)));
            const int x1 =
                std::min(kEmptyCells, static_cast<int>(std::ceil((r.x + r.w - b.x) / cw)));
            const int y1 =
                std::min(kEmptyCells, static_cast<int>(std::ceil((r.y + r.h - b.y) / ch)));
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x)
                    cells[static_cast<std::size_t>(y * kEmptyCells + x)] = true;
            }
        }
        return static_cast<float>(std::count(cells.begin(), cells.end(), true)) /
               static_cast<float>(cells.size());
    }
};

// What a shown object draws itself: a picture, a button, or its text's area.
bool Draws(const SceneObject& o, const RectF& box, RectF& drawn) {
    drawn = box;
    if (const auto* text = o.GetComponent<Text>();
        text && text->enabled() && !text->text().empty()) {
        const TextFit& fit = text->Fitted({box.w, box.h});
        if (fit.measured) drawn = TextArea(*text, box, fit);
        return true;
    }
    if (o.GetComponent<Button>()) return true;
    const auto* image = o.GetComponent<Image>();
    return image && image->enabled() && image->color.a > 0.0f;
}

// `depth` 1 is a child of the card: a page there (a tab's content) is an area of its own.
void Fill(const SceneObject& o, const RectF& parent, float card_area, int depth,
          std::vector<Area>& open, std::vector<Area>& done) {
    if (!Shown(o)) return;
    const RectF box = o.rect.Resolve(parent);
    RectF drawn;
    const bool draws = Draws(o, box, drawn);
    const bool large = o.ChildCount() > 0 && box.w * box.h >= kAreaShare * card_area;
    const bool field = large && draws && !o.GetComponent<Button>() && !o.GetComponent<Text>();
    // A page spans its whole card, as a tab's content or a wizard's step does.
    const bool page =
        !draws && depth == 1 && o.ChildCount() > 0 && box.w * box.h >= 0.95f * card_area;
    const bool area = field || page || (depth == 0 && o.ChildCount() > 0);
    if (area) {
        open.push_back({&o, box, page, {}});
    } else if (draws) {
        for (Area& a : open) a.drawn.push_back(drawn);
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        Fill(o.Child(i), box, card_area, depth + 1, open, done);
    if (area) {
        done.push_back(std::move(open.back()));
        open.pop_back();
    }
}

// A window (a panel over its dimmer) whose cards are mostly bare: each content area with less
// than a third drawn on is named with its window, the innermost only.
void Empty(const SceneObject& window, const RectF& root_box, std::vector<std::string>& faults) {
    // A full view (the city map) is its own picture, not a card on a dimmer.
    if (IsVeil(window)) return;
    const RectF box = window.rect.Resolve(root_box);
    for (std::size_t i = 0; i < window.ChildCount(); ++i) {
        const SceneObject& card = window.Child(i);
        if (!Shown(card)) continue;
        const RectF card_box = card.rect.Resolve(box);
        std::vector<Area> open, done;
        Fill(card, box, card_box.w * card_box.h, 0, open, done);
        std::vector<const SceneObject*> told;
        for (const Area& a : done) {  // innermost first: a field ends before its card
            if (a.Filled() >= kLeastFilled) continue;
            if (std::any_of(told.begin(), told.end(),
                            [&a](const SceneObject* inner) { return Inside(*inner, *a.object); }))
                continue;
            told.push_back(a.object);
            std::ostringstream line;
            line << "mostly empty: " << a.object->Path() << " of " << window.Path() << ", "
                 << static_cast<int>(std::lround(100.0f * (1.0f - a.Filled()))) << " % bare";
            faults.push_back(line.str());
        }
    }
}

// The panel a press on `o` belongs to: its top-level object.
const SceneObject* TopOf(const SceneObject* o) {
    while (o->parent() && o->parent()->parent()) o = o->parent();
    return o;
}

// A press on the picture around a button reaches only the buttons of that picture's panel
// (Engine::ButtonInReach): within it, no other panel's button can take the press.
bool ReachWithinOwnPicture(const SceneObject& button, const RectF& reach) {
    for (const SceneObject* p = button.parent(); p && p->parent(); p = p->parent()) {
        const auto* image = p->GetComponent<Image>();
        if (image && image->enabled() && image->raycast_target && Covers(p->ScreenRect(), reach))
            return true;
    }
    return false;
}

// Each shown canvas of every scene, with the box it lays its panels out in.
template <typename Visit>
void ForEachCanvas(const SceneManager& scenes, Visit visit) {
    const RectF canvas{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    scenes.ForEachScene([&](Scene& scene) {
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            const SceneObject& root = scene.Root(r);
            if (root.world_space() || !Shown(root)) continue;
            visit(root, root.rect.Resolve(canvas));
        }
    });
}

}  // namespace

std::vector<std::string> CheckTapReach(const SceneManager& scenes, float least) {
    std::vector<std::string> faults;
    ForEachCanvas(scenes, [&](const SceneObject& root, const RectF& root_box) {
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
            const bool sheltered = ReachWithinOwnPicture(*a.object, reach);
            for (const Item& b : buttons) {
                if (a.object == b.object || Inside(*a.object, *b.object) ||
                    Inside(*b.object, *a.object) || !Overlap(reach, b.area.GrownTo(least)))
                    continue;
                if (sheltered && TopOf(b.object) != TopOf(a.object)) continue;
                std::ostringstream line;
                line << "too small to tap: " << a.object->Path() << " " << a.area.w << "x"
                     << a.area.h << ", its reach shared with " << b.object->Path();
                faults.push_back(line.str());
                break;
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
    ForEachCanvas(scenes, [&](const SceneObject& root, const RectF& root_box) {
        // The panels in use: those over the last one that takes the whole canvas (an
        // open window over its dimmer hides what is under it), that one included.
        std::vector<Drawn> in_use;
        // What covers what among them: a later window puts it all out of use.
        std::vector<std::string> covering;
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            const SceneObject& child = root.Child(i);
            Drawn drawn{&child, {}, child.layer() == 0};
            Collect(child, root_box, {}, drawn.parts, faults);
            Overlaps(drawn.parts.items, faults);
            Outside(drawn.parts.items, drawn.parts.reach.value_or(root_box), faults);
            if (!Shown(child)) continue;
            if (TakesTheCanvas(child, PanelBox(child, root_box))) {
                in_use.clear();
                covering.clear();
                drawn.ground = false;
                Empty(child, root_box, faults);
            } else {
                Covering(in_use, drawn, covering);
            }
            in_use.push_back(std::move(drawn));
        }
        faults.insert(faults.end(), covering.begin(), covering.end());
        if (!pixels) return;
        // What a later panel draws over an earlier one: its pictures, labels and buttons.
        std::vector<RectF> later;
        for (std::size_t i = in_use.size(); i-- > 0;) {
            Contrast(in_use[i].parts, later, *pixels, faults);
            for (const auto& veil : in_use[i].parts.veils) later.push_back(veil.second);
            for (const Item& item : in_use[i].parts.items) later.push_back(item.area);
        }
    });
    return faults;
}

}  // namespace quill::engine
