// The office's panel kit: palette, canvas layers, windows, dialogs, cards, pages and text helpers.
#include "scene/widgets/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/culture.h"
#include "core/game_manager.h"
#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "platform/platform.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_localized_text.h"
#include "text/localization_manager.h"

namespace quill::ui {

using engine::RectTransform;
using engine::SceneObject;

namespace {
// The close button's side and its distance from the card's top-right corner.
constexpr float kCloseSize = 84.0f;
constexpr float kCloseInset = 24.0f;

// The layers under the highest shown cover hold their loops; the others run.
void RestUnderCovers(SceneObject& canvas) {
    // With no cover shown this stays at -1, so no object on layer 0 or above is held.
    int top = -1;
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
        const SceneObject& o = canvas.Child(i);
        if (o.active_self() && !o.destroyed() && o.GetComponent<Covers>())
            top = std::max(top, o.layer());
    }
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
        SceneObject& o = canvas.Child(i);
        // The comparison is strict, so objects on the cover's own layer keep their loops running,
        // as does the cover itself.
        o.hold_loops = o.layer() < top;
    }
}
}  // namespace

SceneObject& OnLayer(SceneObject& canvas, Layer layer, const std::string& name) {
    SceneObject& o = canvas.CreateChild(name, static_cast<int>(layer));
    // What stands around the room (the HUD, the dock, the bars) grows with the UI scale as one
    // picture; what opens over them grows on its own, the level hints among them. The room
    // keeps its size; the tutorial's pages and ring stay on what they point at in it.
    o.grows_as_one = layer == Layer::Hud || layer == Layer::Dock;
    o.grows = layer == Layer::Windows || layer == Layer::Dialogs || layer == Layer::Notices ||
              layer == Layer::Tutorial;
    return o;
}

namespace {
// Goes through the whole tree, hidden objects included, so a window that is closed during the
// change is already in its right place when it opens.
void FollowAll(SceneObject& o, bool grown) {
    if (auto* place = o.GetComponent<GrownPlace>()) place->Follow(grown);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) FollowAll(o.Child(i), grown);
}
}  // namespace

void GrownPlaces::Follow() {
    // There are just two arrangements, normal and grown. A step from 1.25 to 1.5 changes nothing
    // here; the tree is walked only when the scale crosses 1.
    const bool grown = engine().ui_scale() > 1.0f;
    if (grown == grown_) return;
    grown_ = grown;
    FollowAll(object(), grown);
}

// The rect the object has at this moment is kept as its normal place, so it must be set before the
// call.
void WhenGrown(SceneObject& o, RectTransform grown) {
    o.AddComponent<GrownPlace>(o.rect, grown);
    SceneObject* canvas = &o;
    while (canvas->parent()) canvas = canvas->parent();
    // One GrownPlaces on the root serves all the objects below it, so later calls under the same
    // canvas find it and add none.
    if (!canvas->GetComponent<GrownPlaces>()) canvas->AddComponent<GrownPlaces>();
}

// The held layers are worked out afresh from what is shown, not counted up and down, so covers may
// open and close in any order. The parent is taken for the canvas, so a cover belongs directly
// under it.
void Covers::OnEnable() {
    if (SceneObject* canvas = object().parent()) RestUnderCovers(*canvas);
}

void Covers::OnDisable() {
    if (SceneObject* canvas = object().parent()) RestUnderCovers(*canvas);
}

// Climbs until the parent is the root. For a button in a card in a window on the canvas it gives
// the window; a direct child of the canvas, or the canvas itself, comes back unchanged.
SceneObject& TopLevel(SceneObject& o) {
    SceneObject* top = &o;
    while (top->parent() && top->parent()->parent()) top = top->parent();
    return *top;
}

engine::Button& EscapeWith(engine::Button& control) {
    SceneObject& window = TopLevel(control.object());
    // The first control registered for a window stays its Escape control; later calls for the same
    // window change nothing and still return their own button.
    if (!window.GetComponent<EscapeCloses>()) window.AddComponent<EscapeCloses>(&control);
    return control;
}

// Dialogs are searched before windows, and within a layer from the last child back, so the one
// created last is closed first. The order of creation decides, not the order of opening. Null
// means neither layer has anything shown.
SceneObject* EscapeRule::Target() const {
    const SceneObject& canvas = object();
    for (const Layer layer : {Layer::Dialogs, Layer::Windows}) {
        for (std::size_t i = canvas.ChildCount(); i-- > 0;) {
            SceneObject& o = canvas.Child(i);
            if (o.layer() == static_cast<int>(layer) && o.active_self() && !o.destroyed())
                return &o;
        }
    }
    return nullptr;
}

void EscapeRule::Update() {
    engine::Input& in = input();
    // This only looks at the keys. The press is taken further down, once it is known that
    // something here will use it, so otherwise it stays available to others.
    if (!in.GetKeyDown(engine::Key::Escape) && !in.GetKeyDown(engine::Key::Back)) return;
    const SceneObject& canvas = object();
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
        const SceneObject& o = canvas.Child(i);
        if (o.active_self() && !o.destroyed() && o.GetComponent<HoldsEscape>()) {
            // A shown HoldsEscape child uses the press up without closing anything. Back is taken
            // only if there was no Escape to take.
            if (!in.TakeKeyDown(engine::Key::Escape)) in.TakeKeyDown(engine::Key::Back);
            return;
        }
    }
    SceneObject* target = Target();
    if (!target && !fallback) return;
    // Taken, so a canvas drawn under this one does not act on the same press.
    if (!in.TakeKeyDown(engine::Key::Escape)) in.TakeKeyDown(engine::Key::Back);
    if (!target) {
        fallback();
        return;
    }
    auto* closes = target->GetComponent<EscapeCloses>();
    // A window with no Escape control stays open, and the press is gone all the same, so it does
    // not reach the fallback or a canvas below.
    if (!closes) return;
    engine::Button* control = closes->control;
    // A usable control is clicked so that its own handler runs, just as for a tap. If it is
    // missing, hidden or disabled, the window is simply hidden and that handler does not run.
    if (control && control->IsActiveAndEnabled() && control->interactable()) {
        control->Click();
    } else {
        target->SetActive(false);
    }
}

// Null is accepted, so callers such as the tip and the gain badge can pass an optional object
// without a check.
void Show(SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void ShowAndPlay(SceneObject* o) {
    if (!o) return;
    if (!o->active_self()) {
        o->SetActive(true);  // the animator plays its first state on enabling
        return;
    }
    // An object already shown gets no enabling to start its animation, so the current state is
    // played again by hand. A toast shown twice in a row thus runs its time from the start.
    if (auto* anim = o->GetComponent<engine::Animator>()) anim->Play(anim->CurrentState());
}

RectTransform TopLeft(engine::Vec2 position, engine::Vec2 size) {
    return RectTransform::At({0.0f, 0.0f}, position, size);
}

// The rectangle is stretched, so its size is an amount added to the parent's and has to be
// negative. In a 700 by 200 parent, Inset(190, 24, 30, 106) gives 480 by 70 at (190, 24).
RectTransform Inset(float left, float top, float right, float bottom) {
    RectTransform t = RectTransform::Stretch();
    t.pivot = {0.0f, 0.0f};
    t.position = {left, top};
    t.size = {-(left + right), -(top + bottom)};
    return t;
}

RectTransform Across(float y, float height, float margin) {
    RectTransform t = RectTransform::Stretch();
    // Pulling the lower anchor up to the top edge makes the height absolute while the width still
    // follows the parent. With a margin of 30 in a 700-wide parent the strip is 640 wide.
    t.anchor_max.y = 0.0f;
    t.pivot = {0.0f, 0.0f};
    t.position = {margin, y};
    t.size = {-2.0f * margin, height};
    return t;
}

RectTransform TopCentre(float y, engine::Vec2 size, float dx) {
    return RectTransform::At({0.5f, 0.0f}, {dx, y}, size);
}

RectTransform LeftMiddle(engine::Vec2 size, float x) {
    return RectTransform::At({0.0f, 0.5f}, {x, 0.0f}, size);
}

// Cells run left to right, then down, and columns must be at least 1. With 3 columns, cells of 200
// by 100 and a gap of 10, cell 4 is column 1 of row 1, offset by 210 and 110.
RectTransform Cell(int i, int columns, engine::Vec2 origin, engine::Vec2 size, float gap) {
    const int col = i % columns;
    const int row = i / columns;
    return TopLeft({origin.x + static_cast<float>(col) * (size.x + gap),
                    origin.y + static_cast<float>(row) * (size.y + gap)},
                   size);
}

// Without a localization manager the key itself is shown in place of its text.
std::string Loc(std::string_view key) {
    if (GameManager::Locale()) return GameManager::Locale()->GetText(key);
    return std::string(key);
}

std::string LocFill(std::string_view key, std::initializer_list<std::string> values) {
    std::string text = Loc(key);
    int i = 0;
    for (const std::string& v : values) {
        // Values go to marks by number, not by position, so a translation may put {1} before {0}.
        // The number advances even when a mark is absent, so a text that leaves one out still gets
        // the others right. One occurrence of each mark is replaced.
        const std::string mark = "{" + std::to_string(i++) + "}";
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), v);
    }
    return text;
}

std::string GainLossMark(double amount) {
    // Zero counts as a gain. The sign is already part of the mark.
    return amount < 0 ? "\u25BC \u2212" : "\u25B2 +";
}

std::string Money(double amount) {
    return "$" + FormatFigure(amount);
}

engine::Text& Label(SceneObject& parent, const std::string& name, const std::string& text, int size,
                    RectTransform rect, engine::Color color, engine::HAlign align) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = rect;
    auto& t = o.AddComponent<engine::Text>(text, size);
    t.color = color;
    t.align = align;
    return t;
}

engine::Image& Panel(SceneObject& o, const std::string& sprite, float slice) {
    // The "ui/" folder is added here, so callers pass a bare name, unlike Icon, which takes the
    // whole path.
    auto& image = o.AddComponent<engine::Image>("ui/" + sprite);
    image.slice = slice;
    image.shadow = true;
    return image;
}

engine::Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& caption,
                           RectTransform rect, const std::string& sprite, int font) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = rect;
    Panel(o, sprite, 30.0f);
    auto& button = o.AddComponent<engine::Button>();
    // The child's name is relied on elsewhere: KeyButton and the tab strip find the caption by
    // "Label".
    Label(o, "Label", caption, font, RectTransform::Stretch(6.0f), kCream, engine::HAlign::Center)
        .bold = true;
    return button;
}

// Returns the fill image and not the background, so the caller can move the bar with
// SetFillAmount. The fill lies 5 inside the background, which leaves a frame around it.
engine::Image& Bar(SceneObject& parent, const std::string& name, RectTransform rect, float fill) {
    SceneObject& back = parent.CreateChild(name);
    back.rect = rect;
    back.AddComponent<engine::Image>("ui/bar_back").slice = 19.0f;
    SceneObject& fill_object = back.CreateChild("Fill");
    fill_object.rect = RectTransform::Stretch(5.0f);
    auto& image = fill_object.AddComponent<engine::Image>("ui/bar_fill");
    image.slice = 16.0f;
    image.fill_method = engine::FillMethod::Horizontal;
    image.SetFillAmount(fill);
    return image;
}

engine::Image& Icon(SceneObject& parent, const std::string& name, const std::string& sprite,
                    RectTransform rect) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = rect;
    auto& image = o.AddComponent<engine::Image>(sprite);
    image.preserve_aspect = true;
    // An icon often lies on a button, and must not catch the tap meant for what is under it.
    image.raycast_target = false;
    return image;
}

// The card is returned for filling, but the window to show or hide is its parent, the dimmer,
// which carries the given name. It is built hidden.
SceneObject& Modal(SceneObject& canvas, Layer layer, const std::string& name, engine::Vec2 size,
                   const std::string& title) {
    SceneObject& dimmer = OnLayer(canvas, layer, name);
    dimmer.rect = RectTransform::Stretch();
    dimmer.AddComponent<engine::Image>("", kDim);
    // This goes on the dimmer rather than the card because covers are looked for among the
    // canvas's direct children.
    dimmer.AddComponent<Covers>();
    SceneObject& card = dimmer.CreateChild("Card");
    card.rect = RectTransform::Centered(size);
    card.scrolls = true;
    Panel(card);
    PopIn(card);
    if (!title.empty()) {
        SceneObject& head = card.CreateChild("Header");
        // Narrow enough on a small card to keep clear of the close button in its corner.
        const float width = std::min(size.x - 2.0f * (kCloseInset + kCloseSize + 12.0f), 760.0f);
        // The close button takes 24 + 84 + 12 = 120, kept free on both sides so the header stays
        // centred. A 700-wide card gets a header of 460; from 1000 up it stays at 760. The
        // negative y raises it 34 above the card's top edge.
        head.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, -34.0f}, {width, 92.0f});
        Panel(head, "panel_header", 40.0f);
        Label(head, "Title", title, 44, RectTransform::Stretch(), kCream, engine::HAlign::Center)
            .bold = true;
    }
    dimmer.SetActive(false);
    return card;
}

engine::Button& CloseButton(SceneObject& card) {
    SceneObject& o = card.CreateChild("CloseButton");
    o.stays_in_sight = true;  // in the corner of the canvas while a grown card scrolls
    o.rect = RectTransform::At({1.0f, 0.0f}, {-kCloseInset, kCloseInset}, {kCloseSize, kCloseSize});
    Panel(o, "button", 30.0f);
    Icon(o, "Icon", "office/close", RectTransform::Stretch(20.0f));
    // EscapeWith climbs from the button to find the window, so the card must already be in its
    // place under the canvas. This overload sets no click handler; that is left to the caller.
    return EscapeWith(o.AddComponent<engine::Button>());
}

void CloseButton(SceneObject& card, SceneObject& window) {
    // The handler keeps a reference to the window, which therefore has to outlive the button.
    CloseButton(card).OnClick([&window] { window.SetActive(false); });
}

void SharedSize::Update() {
    // A snapshot of the visible texts, with an empty string for a hidden or null label. A new
    // text, a new language or a label shown or hidden changes it; otherwise the measuring below is
    // skipped.
    std::vector<std::string> now;
    for (const engine::Text* t : labels)
        now.push_back(t && t->object().ActiveInHierarchy() ? t->text() : std::string());
    if (now == seen_) return;
    seen_ = std::move(now);
    if (labels.empty() || !labels.front()) return;
    // The size of the first label, read before anything here has shrunk it, is the largest size
    // for the whole group. Zero means it has not been read yet.
    if (base_ == 0) base_ = labels.front()->font_size;
    int size = base_;
    for (engine::Text* t : labels) {
        if (!t || !t->object().ActiveInHierarchy() || t->text().empty()) continue;
        // Measuring has to start from the full size. Left at the last shared size, the labels
        // could shrink but would not grow back for shorter texts.
        t->font_size = base_;
        const engine::RectF box = t->object().LayoutRect();
        const engine::TextFit& fit = t->Fitted({box.w, box.h});
        if (fit.measured) size = std::min(size, fit.size);
    }
    // The smallest fitting size goes to all the labels, hidden ones too. If they fit at 30, 24 and
    // 27, all become 24.
    for (engine::Text* t : labels) {
        if (t) t->font_size = size;
    }
}

SceneObject& Tag(SceneObject& card, const std::string& name, const std::string& key,
                 RectTransform rect, engine::Color colour) {
    SceneObject& tag = card.CreateChild(name);
    tag.rect = rect;
    // A white pill: it takes the colour as it is.
    auto& pill = tag.AddComponent<engine::Image>("ui/pill", colour);
    pill.slice = 28.0f;
    pill.raycast_target = false;
    auto& label = KeyLabel(tag, "Label", key, 30, RectTransform::Stretch(8.0f), kCream,
                           engine::HAlign::Center);
    label.bold = true;
    Fit(label, 18);
    // Built hidden; the owner of the card shows it when it applies.
    tag.SetActive(false);
    return tag;
}

SceneObject& OwnedTag(SceneObject& card, RectTransform rect) {
    return Tag(card, "Owned", "UI_OWNED", rect, kTeal);
}

SceneObject& Card(SceneObject& parent, const std::string& name, RectTransform rect) {
    SceneObject& card = parent.CreateChild(name);
    card.rect = rect;
    card.AddComponent<engine::Image>("ui/field").slice = 24.0f;
    return card;
}

namespace {
constexpr float kNoticeGap = 16.0f;

// The common base of both kinds of toast, without an animation, because the callers differ in
// that. It catches no taps, so controls under a notice still work.
SceneObject& Notice(SceneObject& canvas, const std::string& name, engine::Vec2 size, float y) {
    SceneObject& o = OnLayer(canvas, Layer::Notices, name);
    o.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, y}, size);
    o.AddComponent<NoticeSlot>().home = y;
    Panel(o).raycast_target = false;
    return o;
}
}  // namespace

void NoticeSlot::MoveHome(float y) {
    home = y;
    // A hidden notice only remembers its new home, as Place works against the notices shown at
    // that moment.
    if (object().active_self()) Place();
}

void NoticeSlot::Place() {
    SceneObject* canvas = object().parent();
    if (!canvas) return;
    // Every notice is centred across the canvas, so only their heights can meet.
    const float height = object().rect.size.y;
    float y = home;
    // The search starts over after each move, because the new place may meet a notice already
    // passed. It ends because y only ever grows. With home at 100, a height of 200 and another
    // notice from 100 to 300, it settles at 316; the strict comparisons let a gap of exactly 16
    // stand.
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
            const SceneObject& other = canvas->Child(i);
            if (&other == &object() || !other.active_self() || !other.GetComponent<NoticeSlot>())
                continue;
            const float top = other.rect.position.y, bottom = top + other.rect.size.y;
            if (y < bottom + kNoticeGap && top < y + height + kNoticeGap) {
                y = bottom + kNoticeGap;
                moved = true;
            }
        }
    }
    object().rect.position.y = y;
}

SceneObject& Toast(SceneObject& canvas, const std::string& name, engine::Vec2 size, float y) {
    SceneObject& o = Notice(canvas, name, size, y);
    PopIn(o);
    o.SetActive(false);
    return o;
}

float EdgeToastY(engine::Vec2 window, engine::Vec2 size) {
    // Centres the toast on the bottom edge of a window that is itself centred. For a window 600
    // high that edge is 300 below the canvas's middle; a toast 100 high starts at 250 below it and
    // ends at 350.
    return (engine::kCanvasHeight + window.y - size.y) * 0.5f;
}

SceneObject& EdgeToast(SceneObject& canvas, const std::string& name, engine::Vec2 window,
                       engine::Vec2 size) {
    return Toast(canvas, name, size, EdgeToastY(window, size));
}

SceneObject& TimedToast(SceneObject& canvas, const std::string& name, engine::Vec2 size, float y,
                        float seconds) {
    SceneObject& o = Notice(canvas, name, size, y);
    // One state does it all: pop and fade in, hold, fade out over the last 0.4 seconds, then hide.
    // At 3 seconds the fade starts at 2.6. As the toast hides itself, showing it again enables it
    // and plays the state anew.
    o.AddComponent<engine::Animator>().AddState("Show", engine::AnimationClip(seconds)
                                                            .Pop(0.85f, 0.0f, 0.3f)
                                                            .Fade(0.0f, 1.0f, 0.0f, 0.15f)
                                                            .Fade(1.0f, 0.0f, seconds - 0.4f, 0.4f)
                                                            .SetActive(false, seconds, ""));
    o.SetActive(false);
    return o;
}

SceneObject& FigureToast(SceneObject& canvas, const std::string& name, const std::string& title_key,
                         const std::string& icon, float seconds, int title_size,
                         const std::string& figure_name, int figure_size) {
    SceneObject& o = TimedToast(canvas, name, {700.0f, 200.0f}, 330.0f, seconds);
    Icon(o, "Icon", icon, LeftMiddle({140, 140}, 30));
    // In a toast 200 high the title takes y 24 to 94 and the figure 100 to 170, both starting
    // right of the icon, which ends at 170.
    KeyLabel(o, "Title", title_key, title_size, Inset(190, 24, 30, 106)).bold = true;
    Label(o, figure_name, "", figure_size, Inset(190, 100, 30, 30), kTeal).bold = true;
    return o;
}

void Pager::Turn(int by) {
    // The page count is added before the remainder because a negative remainder stays negative in
    // C++. Stepping back from page 0 of 4 gives (0 - 1 + 4) % 4 = 3, so the pages go round.
    page_ = (page_ + by + Pages()) % Pages();
    Refresh();
}

int Pager::Pages() const {
    // Rounds up: 7 cards at 3 per page make (7 + 2) / 3 = 3 pages. There is at least one page even
    // without cards, which also keeps Turn from dividing by zero.
    return std::max(1, (static_cast<int>(cards.size()) + per_page - 1) / per_page);
}

void Pager::Refresh() {
    // Integer division gives each card its page: at 3 per page, cards 3 to 5 are on page 1, which
    // the label shows as 2. It has to be called again after the cards change.
    for (std::size_t i = 0; i < cards.size(); ++i)
        cards[i]->SetActive(static_cast<int>(i) / per_page == page_);
    if (label) label->SetText(std::to_string(page_ + 1) + " / " + std::to_string(Pages()));
}

void CardGrid::Update() {
    std::vector<SceneObject*> shown;
    for (std::size_t i = 0; i < object().ChildCount(); ++i) {
        SceneObject& c = object().Child(i);
        // Hidden cards take no cell, so those after them close up. The two messages are children
        // as well and must not be counted as cards.
        if (c.active_self() && &c != Empty && &c != Few) shown.push_back(&c);
    }
    const int count = static_cast<int>(shown.size());
    // The width of a full row, with no gap after its last cell: 3 columns of 200 with gaps of 10
    // make 620.
    const float full = static_cast<float>(columns) * (cell.x + gap) - gap;
    for (int k = 0; k < count; ++k) {
        const int col = k % columns, row = k / columns;
        float x = static_cast<float>(col) * (cell.x + gap);
        if (centred) {
            // Only a row that is not full moves. Two cards in that 620 row use 410, so they shift
            // right by 105.
            const int in_row = std::min(columns, count - row * columns);
            const float used = static_cast<float>(in_row) * (cell.x + gap) - gap;
            x += (full - used) * 0.5f;
        }
        shown[static_cast<std::size_t>(k)]->rect =
            TopLeft({origin.x + x, origin.y + static_cast<float>(row) * (cell.y + gap)}, cell);
    }
    // The state is compared first, so SetActive is called on a change and not in each frame. Few
    // is for a first row that is started but not full; with no cards at all, Empty takes its
    // place.
    if (Empty && Empty->active_self() != (count == 0)) Empty->SetActive(count == 0);
    const bool few = count > 0 && count < columns;
    if (Few && Few->active_self() != few) Few->SetActive(few);
}

engine::Button& PageArrow(SceneObject& parent, const std::string& name, Pager& pager, int by,
                          RectTransform rect, int font) {
    auto& button = MakeButton(parent, name, by < 0 ? "<" : ">", rect, "button_secondary", font);
    // The button keeps a pointer to the pager, so the pager has to live as long as the button.
    button.OnClick([p = &pager, by] { p->Turn(by); });
    return button;
}

// The text is set at once, and the key is then stored with the label. A label that already has a
// key gets it replaced, so calling this again does not add a second component.
engine::Text& KeyText(engine::Text& text, const std::string& key) {
    text.SetText(Loc(key));
    if (auto* keyed = text.object().GetComponent<LocalizationUIText>()) {
        keyed->key = key;
    } else {
        text.object().AddComponent<LocalizationUIText>(key);
    }
    return text;
}

engine::Text& KeyLabel(SceneObject& parent, const std::string& name, const std::string& key,
                       int size, RectTransform rect, engine::Color color, engine::HAlign align) {
    return KeyText(Label(parent, name, "", size, rect, color, align), key);
}

engine::Button& KeyButton(SceneObject& parent, const std::string& name, const std::string& key,
                          RectTransform rect, const std::string& sprite, int font) {
    engine::Button& button = MakeButton(parent, name, "", rect, sprite, font);
    KeyText(*button.object().FindChild("Label")->GetComponent<engine::Text>(), key);
    return button;
}

SceneObject& KeyModal(SceneObject& canvas, Layer layer, const std::string& name, engine::Vec2 size,
                      const std::string& key) {
    // The key must give a text that is not empty, since Modal builds the header looked up on the
    // next line only when there is a title.
    SceneObject& card = Modal(canvas, layer, name, size, Loc(key));
    KeyText(*card.FindChild("Header")->FindChild("Title")->GetComponent<engine::Text>(), key);
    return card;
}

engine::Text& Fit(engine::Text& text, int min_size) {
    // This only sets the lower limit; the shrinking happens when the text is fitted to its box.
    text.min_size = min_size;
    return text;
}

void FigureRow::Arrange() {
    constexpr float kGap = 8.0f;
    const float half = size_.x * 0.5f;
    caption_->object().rect = TopLeft(at_, {half, size_.y});
    // The value starts where the caption's measured text ends, and the caption gets at most half
    // the row. In a row 400 wide, a caption of 120 puts the value at 128 with 272 left; a longer
    // one stops at 200.
    const float used =
        std::min(half, static_cast<float>(caption_->Fitted({half, size_.y}).layout.width));
    value_->object().rect = TopLeft({at_.x + used + kGap, at_.y}, {size_.x - used - kGap, size_.y});
}

engine::Text& CaptionValue(SceneObject& parent, const std::string& caption_key, engine::Vec2 at,
                           engine::Vec2 size, const RowStyle& style) {
    // A positive caption width gives a fixed column, so values in several rows line up. Without it
    // the value follows its caption, and both start with the full row until FigureRow arranges
    // them.
    const bool fixed = style.caption_width > 0.0f;
    const float split = fixed ? style.caption_width : size.x;
    auto& caption = KeyLabel(parent, style.caption_name, caption_key, style.caption_size,
                             TopLeft(at, {split, size.y}), style.caption_colour);
    caption.wrap = false;
    if (style.caption_min > 0) caption.min_size = style.caption_min;
    const float left = fixed ? split + style.gap : 0.0f;
    auto& value = Label(parent, style.value_name, "", style.value_size,
                        TopLeft({at.x + left, at.y}, {size.x - left, size.y}), style.value_colour,
                        style.value_align);
    value.bold = true;
    value.wrap = false;
    if (style.value_min > 0) value.min_size = style.value_min;
    // Needed for the following kind alone: the caption's width differs between languages and is
    // not known until it is measured.
    if (!fixed) caption.object().AddComponent<FigureRow>(caption, value, at, size);
    return value;
}

engine::Text& CaptionFigure(SceneObject& parent, const std::string& name,
                            const std::string& caption_key, engine::Vec2 at, engine::Vec2 size,
                            int caption_size, int value_size) {
    // The value may shrink to 12, or not at all if its own size is already smaller, so the minimum
    // does not exceed the size.
    return CaptionValue(parent, caption_key, at, size,
                        {.caption_name = name + "Caption",
                         .value_name = name,
                         .caption_size = caption_size,
                         .value_size = value_size,
                         .value_min = std::min(value_size, 12)});
}

engine::Text& IconFigure(SceneObject& parent, const std::string& name, const std::string& icon,
                         RectTransform rect, float icon_side, float gap, int font) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = rect;
    Icon(o, "Icon", icon, LeftMiddle({icon_side, icon_side}));
    return Label(o, "Value", "", font, Inset(icon_side + gap, 0, 0, 0));
}

engine::Text& IconLine(SceneObject& parent, const std::string& name, const std::string& icon,
                       engine::Vec2 at, float width, int font) {
    constexpr float kSide = 54.0f;
    constexpr float kStep = 70.0f;
    Icon(parent, name + "Icon", icon, TopLeft(at, {kSide, kSide}));
    auto& t = Label(parent, name, "", font, TopLeft({at.x + kStep, at.y}, {width - kStep, kSide}));
    t.wrap = false;
    return t;
}

engine::Text& DialogBody(SceneObject& card, const std::string& icon, const std::string& text_key,
                         int font, engine::Vec2 text_size) {
    Icon(card, "Icon", icon, TopLeft({60, 110}, {150, 150}));
    return KeyLabel(card, "Text", text_key, font, TopLeft({240, 100}, text_size), kMuted);
}

engine::Image& OfferPicture(SceneObject& offer, const std::string& icon, float inset) {
    SceneObject& pic = offer.CreateChild("Picture");
    pic.rect = TopLeft({70, 120}, {300, 300});
    pic.AddComponent<engine::Image>("ui/round", kSand).raycast_target = false;
    // The icon is returned rather than the disc behind it, so the caller can change the picture
    // for another offer.
    return Icon(pic, "Icon", icon, RectTransform::Stretch(inset));
}

OfferButtons OfferControls(SceneObject& offer, const std::string& take_key) {
    OfferButtons b;
    // The row runs from 410 to 530, 550 to 670 and 700 to 1050. No handlers are set here; the
    // returned pointers are for the caller to connect.
    b.prev = &MakeButton(offer, "PrevButton", "<", TopLeft({410, 560}, {120, 100}),
                         "button_secondary", 48);
    b.next = &MakeButton(offer, "NextButton", ">", TopLeft({550, 560}, {120, 100}),
                         "button_secondary", 48);
    b.take = &KeyButton(offer, "TakeButton", take_key, TopLeft({700, 560}, {350, 100}));
    return b;
}

namespace {

constexpr float kTipHoldSeconds = 0.5f;
constexpr int kTipFont = 28;
constexpr float kTipWidth = 900.0f;
constexpr float kTipPadding = 18.0f;
constexpr float kTipGap = 8.0f;

// The last label under `at` in drawing order whose text ends in an ellipsis in its box.
void CutLabelAt(const SceneObject& o, const engine::RectF& parent, engine::Vec2 at,
                const SceneObject& skip, const engine::Text*& found, engine::RectF& where) {
    // Leaving here drops the whole branch, so labels inside a hidden or fully transparent parent
    // are not found. The skipped object is the tip's own host, which would otherwise find itself.
    if (&o == &skip || !o.active_self() || o.destroyed() || o.alpha <= 0.0f) return;
    // Each box is worked out from its parent's on the way down, which is why the parent's box is
    // passed along.
    const engine::RectF box = o.rect.Resolve(parent);
    const auto* text = o.GetComponent<engine::Text>();
    if (text && text->enabled() && !text->text().empty() && box.Contains(at)) {
        const engine::TextFit& fit = text->Fitted({box.w, box.h});
        if (fit.measured && !fit.fits) {
            found = text;
            where = box;
        }
    }
    // Children come after their parent and overwrite an earlier find, so the label drawn last wins
    // where several overlap.
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        CutLabelAt(o.Child(i), box, at, skip, found, where);
}

}  // namespace

void FullTextTip::Update() {
    const engine::Input& in = input();
    engine::Vec2 at = in.mouse_position();
    // A mouse pointer counts as resting straight away. On a touch device nothing rests until a
    // finger has been down for half a second, and lifting it resets that time.
    bool resting = !in.touch_supported();
    if (in.touch_count() > 0) {
        at = in.GetTouch(0).position;
        held_ += DeltaTime();
        resting = held_ >= kTipHoldSeconds;
    } else {
        held_ = 0.0f;
    }
    if (!resting) {
        // A position no pointer has, so that the next rest is looked up even if it is at the very
        // same place.
        at_ = {-1.0f, -1.0f};
        Point(nullptr, {});
        return;
    }
    // Searching the whole canvas and fitting its texts is costly, so it is done only when the
    // pointer has moved.
    if (at.x == at_.x && at.y == at_.y) return;
    at_ = at;
    const SceneObject* canvas = object().parent();
    if (!canvas) return;
    const engine::RectF box =
        canvas->rect.Resolve({0.0f, 0.0f, engine::kCanvasWidth, engine::kCanvasHeight});
    const engine::Text* found = nullptr;
    engine::RectF where{};
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
        CutLabelAt(canvas->Child(i), box, at, object(), found, where);
    Point(found, where);
}

void FullTextTip::Point(const engine::Text* label, const engine::RectF& box) {
    // While the pointer stays within one label the tip is already right. A change to null goes on
    // and hides it.
    if (label == label_) return;
    label_ = label;
    Show(Tip, label != nullptr);
    if (!label || !Tip || !TipText) return;
    TipText->SetText(label->text());
    TipText->bold = label->bold;
    const engine::TextFit& fit =
        TipText->Fitted({kTipWidth - 2.0f * kTipPadding, engine::kCanvasHeight});
    // A pixel to spare, so the tip's own box wraps the lines just as they were measured.
    const engine::Vec2 size{static_cast<float>(fit.layout.width) + 2.0f * kTipPadding + 2.0f,
                            static_cast<float>(fit.layout.height) + 2.0f * kTipPadding};
    // Above the label, or under it when there is no room above; always on the canvas.
    float y = box.y - size.y - kTipGap;
    if (y < 0.0f) y = box.y + box.h + kTipGap;
    // Centred over the label, then pushed in so that at least the gap of 8 stays free at either
    // side of the canvas.
    const float x = std::clamp(box.x + (box.w - size.x) * 0.5f, kTipGap,
                               engine::kCanvasWidth - size.x - kTipGap);
    Tip->rect = TopLeft({x, std::min(y, engine::kCanvasHeight - size.y)}, size);
}

SceneObject& MakeFullTextTip(SceneObject& canvas) {
    SceneObject& host = OnLayer(canvas, Layer::Notices, "FullTextTip");
    host.rect = RectTransform::Stretch();
    // The component sits on the host, which stays active, and shows or hides the child. On the
    // child itself it would go inactive along with the tip.
    auto& tip = host.AddComponent<FullTextTip>();
    SceneObject& o = host.CreateChild("Tip");
    Panel(o, "field", 24.0f).raycast_target = false;
    auto& text = Label(o, "Text", "", kTipFont, RectTransform::Stretch(kTipPadding), kInk);
    // With the minimum equal to the font size the tip's text does not shrink; the box is made to
    // suit the text instead.
    text.min_size = kTipFont;
    tip.Tip = &o;
    tip.TipText = &text;
    o.SetActive(false);
    return host;
}

void GainBadge::Update() {
    const double factor = GameManager::Instance()->GetMoneyGainFactor();
    // An empty applies means no further condition. When it is set, the badge also needs its
    // consent; a factor of 1 or less hides the badge in either case.
    const bool shown = factor > 1.0 && (!applies || applies());
    Show(tag, shown);
    // Formatting a number every frame would be the badge's whole cost while the game sits idle.
    if (shown && label && factor != shown_factor_) {
        // The legacy's money bonus adds tenths to the cat's two.
        label->SetText("\u00d7" + NumberText(std::round(factor * 10) / 10));
        // The factor is kept unrounded, as it is compared with the raw value. Rounding to tenths
        // is for the label alone, so a sum such as 1.2000001 reads as 1.2.
        shown_factor_ = factor;
    }
}

GainBadge& MoneyGainBadge(SceneObject& parent, const std::string& name, RectTransform rect) {
    SceneObject& tag = parent.CreateChild(name);
    tag.rect = rect;
    auto& back = tag.AddComponent<engine::Image>("ui/button", kTeal);
    back.slice = 18.0f;
    back.raycast_target = false;
    // All measures follow the height. At 40 the icon is 48 by 36, the font 24, and the text starts
    // at 54.
    const float h = rect.size.y;
    Icon(tag, "Icon", "office/cat", LeftMiddle({h * 1.2f, h - 4.0f}, 4.0f));
    auto& label = Label(tag, "Factor", "", static_cast<int>(h * 0.6f),
                        Inset(h * 1.2f + 6.0f, 0, 4, 0), kCream, engine::HAlign::Center);
    label.bold = true;
    label.wrap = false;
    // Added to the parent and not to the tag, because the tag starts hidden and its component has
    // to be running to show it.
    auto& badge = parent.AddComponent<GainBadge>();
    badge.tag = &tag;
    badge.label = &label;
    tag.SetActive(false);
    return badge;
}

void PopIn(SceneObject& o) {
    auto& anim = o.AddComponent<engine::Animator>();
    // As the single state it is also the first, so it plays each time the object is enabled.
    anim.AddState("Show",
                  engine::AnimationClip(0.3f).Pop(0.85f, 0.0f, 0.3f).Fade(0.0f, 1.0f, 0.0f, 0.15f));
}

std::string FamilySprite(const std::string& folder, const std::string& name) {
    // Pictures a designer added without art fall back to their family's ("contract_7" to
    // "contract"), said once per name so the log shows what still needs drawing.
    static std::set<std::string> told;
    const std::string prefix = folder + "/";
    std::string n = name;
    // Cuts the name at its last underscore until a picture exists: "contract_big_7", then
    // "contract_big", then "contract".
    while (!n.empty()) {
        if (!engine::SpritePath(prefix + n).empty()) {
            // insert reports whether the name is new to the set, which limits the warning to one
            // per full name for the whole run.
            if (n != name && told.insert(prefix + name).second)
                engine::DiagnosticLog::Warning("No picture of its own for " + name + ": shown as " +
                                               n);
            return prefix + n;
        }
        const auto cut = n.rfind('_');
        if (cut == std::string::npos) break;
        n.resize(cut);
    }
    // With no picture in the family, the full path of the original name is returned, not the
    // shortened one. An empty name gives an empty string, without the folder.
    return name.empty() ? std::string() : prefix + name;
}

std::string OfficeSprite(const std::string& name) {
    return FamilySprite("office", name);
}

}  // namespace quill::ui
