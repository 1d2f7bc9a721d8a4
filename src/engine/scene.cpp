// Scene objects, their activation cascade and hook order, and the scene manager.
#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "platform/platform.h"

namespace quill::engine {

namespace {

// Cuts the first segment off `path` and leaves the rest in it: "a/b/c" gives "a" and leaves "b/c".
// Without a slash the whole text is returned and `path` becomes empty. A leading or doubled slash
// gives an empty head, which the callers skip.
std::string_view NextSegment(std::string_view& path) {
    const auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return head;
}

// Depth first over active, live objects; children added meanwhile are visited too.
template <typename Fn>
void WalkActive(SceneObject& object, Fn& fn) {
    if (!object.active_self() || object.destroyed()) return;
    fn(object);
    // `fn` may have hidden or destroyed the object by now, and its children are still walked. That
    // is why the callbacks ask ActiveInHierarchy before each component.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) WalkActive(object.Child(i), fn);
}

}  // namespace

// ---------------------------------------------------------------- component

Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return scene().engine();
}
Input& Component::input() const {
    return engine().input();
}
float Component::DeltaTime() const {
    return engine().time().delta;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_->ActiveInHierarchy();
}

// `live_` means that OnEnable has been called without an OnDisable since. It changes before the
// hook runs, so a nested call sees the new state and no hook runs twice.
void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Here the flag alone changes. PropagateActivation or Attach reads `enabled_` when the
    // component is next woken or shown.
    if (!awoken_ || destroying_ || !object_->ActiveInHierarchy()) return;
    if (enabled && !live_) {
        live_ = true;
        OnEnable();
    } else if (!enabled && live_) {
        live_ = false;
        OnDisable();
    }
}

// Marks the component and leaves it in place, because a walk may be standing on it. Its OnDisable,
// OnDestroy and removal come in Scene::FlushDestroyed, which `has_destroyed_` asks for.
void Component::Destroy() {
    if (destroying_) return;
    destroying_ = true;
    engine().ForgetComponent(this);
    scene().has_destroyed_ = true;
}

// A component marked for destruction starts nothing and gets 0 back.
SequenceId Component::StartSequence(Sequence sequence) {
    if (destroying_) return 0;
    return engine().sequences().Start(this, std::move(sequence), engine().time().frame);
}

void Component::StopSequence(SequenceId id) {
    engine().sequences().Stop(id);
}
void Component::StopAllSequences() {
    engine().sequences().StopOwnedBy(this);
}
bool Component::IsSequenceRunning(SequenceId id) const {
    return engine().sequences().IsRunning(id);
}

// ---------------------------------------------------------------- layout

RectF RectTransform::Resolve(const RectF& parent) const {
    // The anchors are shares of the parent, and `size` is added to the span between them. With a
    // parent 1000 wide, anchors 0 and 1, size -20, pivot 0.5 and position 0, the width is 980 and
    // x is 0 + 500 - 490 = 10. When both anchors coincide, the span is 0 and `size` is the whole
    // size.
    const float ax0 = parent.x + anchor_min.x * parent.w;
    const float ax1 = parent.x + anchor_max.x * parent.w;
    const float ay0 = parent.y + anchor_min.y * parent.h;
    const float ay1 = parent.y + anchor_max.y * parent.h;
    RectF r;
    r.w = (ax1 - ax0) + size.x;
    r.h = (ay1 - ay0) + size.y;
    r.x = ax0 + (ax1 - ax0) * pivot.x + position.x - pivot.x * r.w;
    r.y = ay0 + (ay1 - ay0) * pivot.y + position.y - pivot.y * r.h;
    return r;
}

RectTransform RectTransform::At(Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform t;
    // Pivot and anchor are the same point, so anchor {1, 1} with position {0, 0} lays the rect's
    // far corner on the parent's far corner.
    t.anchor_min = t.anchor_max = t.pivot = anchor;
    t.position = position;
    t.size = size;
    return t;
}

RectTransform RectTransform::Centered(Vec2 size, Vec2 position) {
    return At({0.5f, 0.5f}, position, size);
}

RectTransform RectTransform::Stretch(float margin) {
    RectTransform t;
    t.anchor_min = {0.0f, 0.0f};
    t.anchor_max = {1.0f, 1.0f};
    // The size is what the rect has beyond its anchors: a margin of 10 makes it 20 smaller than
    // the parent on each axis. A pivot of 0.5 splits that evenly between the two sides.
    t.size = {-2.0f * margin, -2.0f * margin};
    return t;
}

// ---------------------------------------------------------------- scene object

SceneObject::SceneObject(Scene* scene, SceneObject* parent, std::string name)
    : scene_(scene), parent_(parent), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

// An object being destroyed hides its whole subtree here, although Destroy sets the flag on the
// top object alone.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_ || o->destroying_) return false;
    }
    return true;
}

bool SceneObject::LoopsHeld() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o->hold_loops) return true;
    }
    return false;
}

// Compares the state through all ancestors before and after. Under a hidden parent just the flag
// changes, and the hooks follow when that parent is shown. Before the scene is loaded no hook runs
// either; Load does that for the whole tree.
void SceneObject::SetActive(bool active) {
    if (active == active_ || destroying_) return;
    const bool was = ActiveInHierarchy();
    active_ = active;
    const bool now = ActiveInHierarchy();
    if (scene_->loaded_ && was != now) PropagateActivation(now);
}

// Runs the hooks of this object's components, then goes down into the children. The loops go by
// index because a hook may attach components or create children, which can move the lists'
// storage. Something Attach has already woken is not woken again, since `awoken_` and `live_` are
// set.
void SceneObject::PropagateActivation(bool now_active) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroying_) continue;
        if (now_active) {
            if (!ActiveInHierarchy()) return;  // an Awake or OnEnable hid us again
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            // Awake may have disabled this component, enabled it already or hidden the object, so
            // all three are asked again before OnEnable.
            if (c.enabled_ && !c.live_ && ActiveInHierarchy()) {
                c.live_ = true;
                c.OnEnable();
            }
        } else if (c.live_) {
            c.live_ = false;
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        SceneObject& child = *children_[i];
        // A child hidden by its own flag stays as it is: its hooks do not depend on what happens
        // above it until it is shown itself.
        if (!child.active_ || child.destroying_) continue;
        // A hook in an earlier child may have hidden this object. Going on would enable children
        // beneath a hidden parent.
        if (now_active && !ActiveInHierarchy()) return;
        child.PropagateActivation(now_active);
    }
}

// Marks the object and tells the engine to forget the components of the whole subtree. The hooks
// and the freeing wait for Scene::FlushDestroyed, so references held during the current walk stay
// valid.
void SceneObject::Destroy() {
    if (destroying_) return;
    // Before the flag: ActiveInHierarchy must still see the subtree as it was.
    std::function<void(SceneObject&)> forget = [&](SceneObject& o) {
        for (auto& c : o.components_) scene_->engine().ForgetComponent(c.get());
        for (auto& child : o.children_) forget(*child);
    };
    forget(*this);
    destroying_ = true;
    scene_->has_destroyed_ = true;
}

// Two passes over the subtree: the OnDisable calls come before the first OnDestroy, so a component
// being disabled does not meet one whose OnDestroy has already run in this teardown.
void SceneObject::Teardown() {
    TeardownDisable();
    TeardownDestroy();
}

void SceneObject::TeardownDisable() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.live_) {
            c.live_ = false;
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->TeardownDisable();
}

void SceneObject::TeardownDestroy() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // A component that was never awake, say on an object that was never shown, gets no
        // OnDestroy.
        if (c.awoken_) {
            c.awoken_ = false;
            c.OnDestroy();
        }
        // Flag and ForgetComponent come after the hook: until then StartSequence still accepts
        // this component, so OnDestroy may have handed it to the engine once more.
        c.destroying_ = true;
        scene_->engine().ForgetComponent(&c);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->TeardownDestroy();
}

// Handles components destroyed one by one on an object that lives on. The hooks run first and the
// erasing follows after the loop, so no index shifts while the loop goes.
void SceneObject::RemoveDestroyedComponents() {
    bool any = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.destroying_) continue;
        any = true;
        if (c.live_) {
            c.live_ = false;
            c.OnDisable();
        }
        if (c.awoken_) {
            c.awoken_ = false;
            c.OnDestroy();
        }
    }
    if (any) std::erase_if(components_, [](const auto& c) { return c->destroying_; });
}

// The owner is set before Awake, because scene(), engine() and input() go through it. In an
// unloaded scene or on a hidden object the component is just stored, and PropagateActivation wakes
// it later. `c` stays valid after the move, since the component itself does not change its
// address.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    if (!scene_->loaded_ || !ActiveInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && !c.live_ && !c.destroying_ && ActiveInHierarchy()) {
        c.live_ = true;
        c.OnEnable();
    }
}

// Moves the object behind the siblings of its own layer, not past higher ones: with layers A0 B0
// C0 D1, moving A gives B0 C0 A0 D1. This relies on the list being sorted by layer, as CreateChild
// keeps it.
void SceneObject::SetAsLastSibling() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& o) { return o.get() == this; });
    if (it == siblings.end()) return;
    const auto layer_end =
        std::find_if(it, siblings.end(), [this](const auto& o) { return o->layer_ > layer_; });
    // A rotation keeps the list's size and storage, so a walk over it by index stays valid.
    std::rotate(it, it + 1, layer_end);
}

SceneObject& SceneObject::CreateChild(std::string name, int layer) {
    auto child = std::unique_ptr<SceneObject>(new SceneObject(scene_, this, std::move(name)));
    child->layer_ = layer;
    // The child goes before the first sibling of a higher layer and after those of its own: layer
    // 1 added to 0, 0, 2 lands at index 2.
    const auto at = std::find_if(children_.begin(), children_.end(),
                                 [layer](const auto& o) { return o->layer_ > layer; });
    return **children_.insert(at, std::move(child));
}

// Finds hidden children too. Among children of the same name the first in the list wins.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name && !child->destroying_) return child.get();
    }
    return nullptr;
}

// An empty path gives the object itself, and empty segments are skipped, so "a//b" equals "a/b".
// Each step settles on the first match: if that one lacks the next segment, a later sibling of the
// same name is not tried.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (at && !path.empty()) {
        const std::string_view head = NextSegment(path);
        if (head.empty()) continue;
        at = at->FindChild(head);
    }
    return const_cast<SceneObject*>(at);
}

// Depth first: the whole subtree of one child is searched before the next child, so a deep match
// can win over a later direct child. Subtrees being destroyed are left out.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->destroying_) continue;
        if (child->name_ == name) return child.get();
        if (auto* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool SceneObject::world_space() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o->world_space_) return true;
    }
    return false;
}

// The rect as laid out, before any zoom, scale or visual offset; ScreenRect adds those. A root, or
// a child of a world-space object, is laid out against the whole canvas.
RectF SceneObject::LayoutRect() const {
    const RectF parent = parent_ && !parent_->world_space()
                             ? parent_->LayoutRect()
                             : RectF{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    return rect.Resolve(parent);
}

namespace {

// What a grown window's card keeps clear of the canvas's edges: its header reaches above it.
constexpr float kZoomMargin = 72.0f;
// What any other grown panel keeps clear of the edges, and one around the world view of its
// neighbours.
constexpr float kEdgeMargin = 8.0f;

bool CoversRect(const RectF& outer, const RectF& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

// The largest factor about `at` that keeps [lo, hi] within [min, max] on one axis.
float AxisLimit(float lo, float hi, float at, float min, float max, float k) {
    // With lo 100, hi 300, at 200, min 0 and max 1000 the sides allow 200 / 100 = 2 and 800 / 100
    // = 8, so a `k` of 3 comes down to 2. A side lying on `at` does not move and is skipped, which
    // also avoids a division by zero. A range already outside its bounds can give less than 1; the
    // callers treat that as no growth.
    if (lo < at) k = std::min(k, (at - min) / (at - lo));
    if (hi > at) k = std::min(k, (max - at) / (hi - at));
    return k;
}

// The point that stays put while a panel grows. It leaves out `position`, so the distance to the
// anchor grows as well: a panel 20 from its anchor at factor 1.5 ends up 30 from it.
Vec2 AnchorPoint(const RectTransform& rect, const RectF& parent) {
    const Vec2 anchor{rect.anchor_min.x + rect.pivot.x * (rect.anchor_max.x - rect.anchor_min.x),
                      rect.anchor_min.y + rect.pivot.y * (rect.anchor_max.y - rect.anchor_min.y)};
    return {parent.x + anchor.x * parent.w, parent.y + anchor.y * parent.h};
}

// The largest factor at which [a_lo, a_hi] grown about `a` stays `gap` before [b_lo, b_hi]
// grown about `b` on one axis, the first lying before the second as laid out.
float ApartLimit(float a_hi, float a, float b_lo, float b, float gap) {
    // Solves a + k * (a_hi - a) + gap = b + k * (b_lo - b) for k. With a 0, a_hi 100, b 1000, b_lo
    // 800 and gap 8, d is 300 and k is 992 / 300, about 3.3. When d is not positive, growing does
    // not bring the two closer, and the huge value stands for no limit.
    const float d = (a_hi - a) - (b_lo - b);
    return d > 0.0f ? (b - a - gap) / d : 1e9f;
}

}  // namespace

// Called on a root: finds one factor for all its children marked `grows_as_one`, so that they stay
// inside the canvas and off one another.
float SceneObject::SharedFactor(float ui_scale) const {
    const std::uint64_t frame = scene_->engine().time().frame;
    SharedGrowth& cache = shared_growth_;
    // The answer is kept for the frame, the scale and the number of children. A panel that moves
    // or is hidden later in the same frame does not change it until one of these differs.
    if (cache.frame == frame && cache.scale == ui_scale && cache.children == children_.size())
        return cache.k;
    const RectF canvas = LayoutRect();
    struct Placed {
        RectF r;
        Vec2 at;
    };
    std::vector<Placed> panels;
    for (const auto& child : children_) {
        if (!child->grows_as_one || child->destroying_ || child->world_space_) continue;
        const RectF r = child->rect.Resolve(canvas);
        if (r.w <= 0.0f || r.h <= 0.0f) continue;
        panels.push_back({r, AnchorPoint(child->rect, canvas)});
    }
    float k = ui_scale;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const Placed& p = panels[i];
        k = AxisLimit(p.r.x, p.r.x + p.r.w, p.at.x, canvas.x + kEdgeMargin,
                      canvas.x + canvas.w - kEdgeMargin, k);
        k = AxisLimit(p.r.y, p.r.y + p.r.h, p.at.y, canvas.y + kEdgeMargin,
                      canvas.y + canvas.h - kEdgeMargin, k);
        for (std::size_t j = i + 1; j < panels.size(); ++j) {
            const Placed& q = panels[j];
            // Apart on either axis as laid out, they stay apart on the one that lasts longest.
            float pair = 0.0f;
            bool apart = false;
            const auto axis = [&](float plo, float phi, float pa, float qlo, float qhi, float qa) {
                if (phi <= qlo) {
                    // Panels laid out closer than the edge margin keep the gap they have. With
                    // that, the limit for a pair that starts apart does not fall below 1.
                    pair = std::max(pair,
                                    ApartLimit(phi, pa, qlo, qa, std::min(kEdgeMargin, qlo - phi)));
                    apart = true;
                } else if (qhi <= plo) {
                    pair = std::max(pair,
                                    ApartLimit(qhi, qa, plo, pa, std::min(kEdgeMargin, plo - qhi)));
                    apart = true;
                }
            };
            axis(p.r.x, p.r.x + p.r.w, p.at.x, q.r.x, q.r.x + q.r.w, q.at.x);
            axis(p.r.y, p.r.y + p.r.h, p.at.y, q.r.y, q.r.y + q.r.h, q.at.y);
            // Panels that overlap on both axes as laid out set no limit on each other.
            if (apart) k = std::min(k, pair);
        }
    }
    // Floored at 1: a layout that is already too tight is left as it is, not shrunk.
    cache = {frame, ui_scale, children_.size(), std::max(1.0f, k)};
    return cache.k;
}

// Decides how much larger than laid out the object is drawn, and about which point; an empty Zoom
// means no change. The cases are tried in order: panels kept in sight, those sharing one factor,
// those following that factor, then panels marked `grows` and window cards. The result applies to
// the subtree too, so just children of the root, or of a host that fills the canvas, get a factor
// here.
SceneObject::Zoom SceneObject::PanelZoom(const RectF& layout, const RectF& parent_layout) const {
    // The manager is asked for first because engine() is reached through it.
    if (!parent_ || !scene_->manager_) return {};
    const float grow = scene_->engine().ui_scale();
    if (grow <= 1.0f || world_space()) return {};
    const SceneObject* root = parent_;
    while (root->parent_) root = root->parent_;
    if (stays_in_sight) return InSight(layout, parent_layout);
    const Vec2 at = AnchorPoint(rect, parent_layout);
    const bool top = parent_ == root;
    if (top && grows_as_one) {
        const float k = root->SharedFactor(grow);
        if (k <= 1.0f) return {};
        return {k, at};
    }
    const RectF canvas = root->LayoutRect();
    // A marked host that fills the canvas (a dimmer) passes the scale on.
    const bool hosted =
        !top && parent_->grows && parent_->parent_ == root && CoversRect(parent_layout, canvas);
    // Starts from the shared factor and is held to the canvas by its own rect, but it does not
    // take part in finding that factor, so it cannot slow the others down.
    if ((top || hosted) && follows_as_one) {
        float k = AxisLimit(layout.x, layout.x + layout.w, at.x, canvas.x + kEdgeMargin,
                            canvas.x + canvas.w - kEdgeMargin, root->SharedFactor(grow));
        k = AxisLimit(layout.y, layout.y + layout.h, at.y, canvas.y + kEdgeMargin,
                      canvas.y + canvas.h - kEdgeMargin, k);
        if (k <= 1.0f) return {};
        return {k, at};
    }
    // An unmarked object directly under the root does not grow. Under a host it does if it is the
    // only child: that is the window's card.
    if (!grows && (top || parent_->children_.size() != 1)) return {};
    if (!top && !hosted) return {};
    if (CoversRect(layout, canvas)) return {};
    // A window's card covers what is under it anyway: one marked `scrolls` is read at a size
    // that reads, and scrolls where it is larger than the canvas.
    const bool card = !top && !grows;
    const float margin = card ? kZoomMargin : kEdgeMargin;
    float k = AxisLimit(layout.x, layout.x + layout.w, at.x, canvas.x + margin,
                        canvas.x + canvas.w - margin, grow);
    k = AxisLimit(layout.y, layout.y + layout.h, at.y, canvas.y + margin,
                  canvas.y + canvas.h - margin, k);
    // If the card fits at a large enough share of the wanted scale, the fitted factor is used and
    // nothing scrolls.
    if (!card || !scrolls || k >= grow * kReadableShare) return k <= 1.0f ? Zoom{} : Zoom{k, at};
    k = grow * kReadableShare;
    const RectF g{at.x + k * (layout.x - at.x), at.y + k * (layout.y - at.y), k * layout.w,
                  k * layout.h};
    Zoom z{k, at, {}};
    // The move is folded into the fixed point: a point p lands on k * p + (1 - k) * about, so
    // adding shift / (1 - k) to `about` moves the result by `shift`. At k 2 and shift 30, `about`
    // goes back by 30 and the picture forward by 30.
    Vec2 shift{};
    // On each axis: scrolled from its top-left corner where it is larger than the canvas less
    // the margins, else moved just as far as keeps it inside them.
    const auto axis = [](float lo, float size, float min, float max, float scrolled, float& moved,
                         float& reach) {
        // On a canvas of 1000 the margins leave 72 to 928. A card grown to 1000 overflows by 144,
        // its reach: scrolled by 0 its start lies at 72, scrolled by 144 its end lies at 928.
        if (size > max - min) {
            reach = size - (max - min);
            moved = min - lo - std::clamp(scrolled, 0.0f, reach);
        } else {
            moved = std::clamp(0.0f, min - lo, max - lo - size);
        }
    };
    axis(g.x, g.w, canvas.x + kZoomMargin, canvas.x + canvas.w - kZoomMargin, pan.x, shift.x,
         z.scroll.x);
    axis(g.y, g.h, canvas.y + kZoomMargin, canvas.y + canvas.h - kZoomMargin, pan.y, shift.y,
         z.scroll.y);
    // A factor about `about` that also moves by `shift`.
    z.about = {at.x + shift.x / (1.0f - k), at.y + shift.y / (1.0f - k)};
    return z;
}

// Keeps a part of a scrolled card on the canvas: it works out where the card's zoom draws the
// part, then how far that lies outside the edges. A card that does not scroll needs no correction.
SceneObject::Zoom SceneObject::InSight(const RectF& layout, const RectF& parent_layout) const {
    if (!parent_->parent_) return {};
    const Zoom card = parent_->PanelZoom(parent_layout, parent_->parent_->LayoutRect());
    if (card.scroll.x <= 0.0f && card.scroll.y <= 0.0f) return {};
    const float k = card.k;
    const Vec2 t{card.about.x * (1.0f - k) + card.shift.x,
                 card.about.y * (1.0f - k) + card.shift.y};
    const RectF drawn{k * layout.x + t.x, k * layout.y + t.y, k * layout.w, k * layout.h};
    const RectF canvas{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    const auto axis = [](float lo, float size, float min, float max) {
        return lo < min ? min - lo : (lo + size > max ? max - lo - size : 0.0f);
    };
    Zoom z;
    // Divided by `k` because the card's zoom is applied on top of this shift: a part drawn at -42
    // must move 50 to reach the margin of 8, which at k 2 is a shift of 25.
    z.shift = {
        axis(drawn.x, drawn.w, canvas.x + kEdgeMargin, canvas.x + canvas.w - kEdgeMargin) / k,
        axis(drawn.y, drawn.h, canvas.y + kEdgeMargin, canvas.y + canvas.h - kEdgeMargin) / k};
    return z;
}

Vec2 SceneObject::ScrollReach() const {
    if (!parent_) return {};
    return PanelZoom(LayoutRect(), parent_->LayoutRect()).scroll;
}

// Looks for the nearest object, from this one upwards, that can scroll, and pans it as little as
// brings this object inside the margins.
void SceneObject::BringIntoSight() {
    SceneObject* scroller = nullptr;
    for (SceneObject* o = this; o && !scroller; o = o->parent_) {
        const Vec2 reach = o->ScrollReach();
        if (reach.x > 0.0f || reach.y > 0.0f) scroller = o;
    }
    if (!scroller) return;
    const RectF r = ScreenRect();
    const auto axis = [](float lo, float size, float max) {
        // The result is added to the present pan, since ScreenRect already includes that. On a
        // canvas of 1000, an object at 900 of size 200 asks for 108. One at 100 of size 1200 would
        // need 308 to show its end, but the smaller 92 is taken, which puts its start at the
        // margin.
        if (lo < kEdgeMargin) return lo - kEdgeMargin;
        if (lo + size > max - kEdgeMargin)
            return std::min(lo - kEdgeMargin, lo + size - max + kEdgeMargin);
        return 0.0f;
    };
    scroller->ScrollBy({axis(r.x, r.w, kCanvasWidth), axis(r.y, r.h, kCanvasHeight)});
}

// The reach is worked out anew, so a pan left over from a larger layout is pulled back into range,
// and to 0 when nothing scrolls any more.
void SceneObject::ScrollBy(Vec2 by) {
    const Vec2 reach = ScrollReach();
    pan = {std::clamp(pan.x + by.x, 0.0f, reach.x), std::clamp(pan.y + by.y, 0.0f, reach.y)};
}

// Goes from the root down to this object and gathers a scale `s` and an offset `t`, so that a
// laid-out point p is drawn at s * p + t. At each step the panel zoom comes first, then the
// object's own scale about its pivot and its visual offset.
RectF SceneObject::ScreenRect() const {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = this; o; o = o->parent_) chain.push_back(o);
    Vec2 s{1.0f, 1.0f}, t{};
    RectF layout;
    RectF parent_layout{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SceneObject& n = **it;
        if (it != chain.rbegin()) parent_layout = layout;
        layout = n.LayoutRect();
        if (const Zoom z = n.PanelZoom(layout, parent_layout); z.Moves()) {
            // `t` must be updated before `s`, as it needs the scale gathered so far without this
            // step.
            t = {s.x * (z.about.x - z.k * z.about.x + z.shift.x) + t.x,
                 s.y * (z.about.y - z.k * z.about.y + z.shift.y) + t.y};
            s = {s.x * z.k, s.y * z.k};
        }
        const Vec2 p{layout.x + n.rect.pivot.x * layout.w, layout.y + n.rect.pivot.y * layout.h};
        // The offset that keeps the pivot in place: with the pivot at 100 and scale 1.5 it is 100
        // - 150 = -50, and 1.5 * 100 - 50 is 100 again.
        const Vec2 c{p.x - n.scale.x * p.x + n.visual_offset.x,
                     p.y - n.scale.y * p.y + n.visual_offset.y};
        t = {s.x * c.x + t.x, s.y * c.y + t.y};
        s = {s.x * n.scale.x, s.y * n.scale.y};
    }
    return {s.x * layout.x + t.x, s.y * layout.y + t.y, s.x * layout.w, s.y * layout.h};
}

// Adds up positions and visual offsets along the world-space ancestors. A parent outside world
// space ends the sum.
Vec2 SceneObject::WorldPosition() const {
    Vec2 p = position + visual_offset;
    if (parent_ && parent_->world_space()) p = p + parent_->WorldPosition();
    return p;
}

float SceneObject::HierarchyAlpha() const {
    float a = 1.0f;
    for (const SceneObject* o = this; o; o = o->parent_) a *= o->alpha;
    return a;
}

// Each object holds its own scene pointer, and its components reach the engine through it, so the
// whole subtree must change over.
void SceneObject::MoveToScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->MoveToScene(scene);
}

// ---------------------------------------------------------------- scene

Scene::Scene(SceneManager* manager, std::string name) : manager_(manager), name_(std::move(name)) {}

// Tears the objects down while the scene is still whole, because their hooks reach the engine
// through it.
Scene::~Scene() {
    DestroyAll();
}

Engine& Scene::engine() const {
    return manager_->engine();
}

SceneObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::unique_ptr<SceneObject>(new SceneObject(this, nullptr, std::move(name))));
    return *roots_.back();
}

// Takes the first segment as a root's name, then, if no root leads to the full path, as the name
// of an object anywhere below a root. "Panel/Title" thus finds a nested Panel as well. Under each
// root just the first descendant of that name is followed.
SceneObject* Scene::Find(std::string_view path) const {
    std::string_view rest = path;
    std::string_view head = NextSegment(rest);
    while (head.empty() && !rest.empty()) head = NextSegment(rest);
    if (head.empty()) return nullptr;
    for (const auto& root : roots_) {
        if (root->name_ == head && !root->destroying_) {
            if (auto* found = root->Find(rest)) return found;
        }
    }
    for (const auto& root : roots_) {
        if (root->destroying_) continue;
        if (auto* start = root->FindDescendant(head)) {
            if (auto* found = start->Find(rest)) return found;
        }
    }
    return nullptr;
}

// Parents come before their children. Unlike WalkActive it visits hidden objects and those marked
// for destruction too.
void Scene::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        fn(o);
        for (std::size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void Scene::Load() {
    // Set before the first hook: what an Awake attaches or shows in this scene then gets its own
    // hooks at once.
    loaded_ = true;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        SceneObject& root = *roots_[i];
        if (root.active_ && !root.destroying_) root.PropagateActivation(true);
    }
}

// Start runs once per component, the first time this walk finds it live. The update passes ask for
// `started_`, so a component attached during an update is not updated before a RunStart has
// reached it.
void Scene::RunStart() {
    auto fn = [](SceneObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (!o.ActiveInHierarchy()) return;
            if (c.live_ && !c.started_ && !c.destroying_) {
                c.started_ = true;
                c.Start();
            }
        }
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) WalkActive(*roots_[i], fn);
}

void Scene::RunUpdate() {
    auto fn = [](SceneObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (!o.ActiveInHierarchy()) return;
            if (c.live_ && c.started_ && !c.destroying_) c.Update();
        }
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) WalkActive(*roots_[i], fn);
}

void Scene::RunLateUpdate() {
    auto fn = [](SceneObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (!o.ActiveInHierarchy()) return;
            if (c.live_ && c.started_ && !c.destroying_) c.LateUpdate();
        }
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) WalkActive(*roots_[i], fn);
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; go round until nothing new was marked.
    for (int round = 0; has_destroyed_ && round < 64; ++round) {
        // Cleared before any hook runs, so that something marked by a hook sets it again and
        // brings on another round.
        has_destroyed_ = false;
        std::vector<SceneObject*> doomed;
        std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
            if (o.destroying_) {
                // Stops at the topmost marked object, whose Teardown covers everything below. The
                // pointers collected therefore do not lie inside one another, and freeing one
                // leaves the others valid.
                doomed.push_back(&o);
                return;
            }
            o.RemoveDestroyedComponents();
            for (std::size_t i = 0; i < o.children_.size(); ++i) collect(*o.children_[i]);
        };
        for (std::size_t i = 0; i < roots_.size(); ++i) collect(*roots_[i]);
        // All hooks run before anything is freed, so an OnDestroy can still reach another object
        // doomed in the same round.
        for (SceneObject* o : doomed) o->Teardown();
        for (SceneObject* o : doomed) {
            auto& siblings = o->parent_ ? o->parent_->children_ : roots_;
            std::erase_if(siblings, [o](const auto& p) { return p.get() == o; });
        }
    }
}

void Scene::DestroyAll() {
    for (auto& root : roots_) {
        if (!root->destroying_) root->Destroy();
    }
    FlushDestroyed();
    // Drops what hooks created during the flush without marking it for destruction.
    roots_.clear();
}

// Hands over ownership without running hooks; nullptr when the object is not a root of this scene.
// Its scene pointer still names this scene until Adopt changes it.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject& root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> root) {
    root->MoveToScene(this);
    roots_.push_back(std::move(root));
}

// ---------------------------------------------------------------- scene manager

SceneManager::SceneManager(Engine* engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(this, "KeptAcrossScenes")) {
    // No Load is called for this scene, so it counts as loaded from the start and Attach runs the
    // hooks at once.
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::UnloadAll() {
    // The active scene goes first, so its hooks can still find the objects kept across scenes.
    active_.reset();
    if (persistent_) persistent_->DestroyAll();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return builders_.contains(name);
}

// Notes the name and leaves the change to EndFrame. A second call before then replaces the first;
// an unknown name leaves an earlier request standing.
bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        DiagnosticLog::Error("Scene not found: " + name);
        return false;
    }
    pending_ = name;
    has_pending_ = true;
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (engine_->InFrame())
        return LoadScene(name);  // never pull a scene out from under its updates
    if (!IsRegistered(name)) {
        DiagnosticLog::Error("Scene not found: " + name);
        return false;
    }
    Replace(name);
    return true;
}

// The old scene is gone, hooks included, before the new one is made. The builder fills the new
// scene while it is not yet loaded, so no Awake runs in it until Load, when the whole tree is
// there to be found. The pending mark is cleared first, so a LoadScene called by a hook or the
// builder still counts.
void SceneManager::Replace(const std::string& name) {
    has_pending_ = false;
    active_.reset();
    active_ = std::make_unique<Scene>(this, name);
    const Builder builder = builders_.at(name);  // a builder may register others
    builder(*active_);
    active_->Load();
}

const std::string& SceneManager::ActiveSceneName() const {
    // The function returns a reference, so the empty name must outlive the call.
    static const std::string none;
    return active_ ? active_->name() : none;
}

// Moves the whole tree that holds the object, since a scene can hand over roots only.
void SceneManager::KeepAcrossScenes(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    Scene& from = root->scene();
    if (&from == persistent_.get()) return;
    auto owned = from.Detach(*root);
    if (!owned) return;
    persistent_->Adopt(std::move(owned));
    // Called from a builder, the tree has had no hooks yet, and the old scene's Load will no
    // longer reach it, so they run here. From a loaded scene they have run already.
    if (!from.loaded() && root->active_self()) root->PropagateActivation(true);
}

SceneObject* SceneManager::Find(std::string_view path) const {
    if (active_) {
        if (auto* found = active_->Find(path)) return found;
    }
    return persistent_->Find(path);
}

void SceneManager::ForEachScene(const std::function<void(Scene&)>& fn) const {
    if (active_) fn(*active_);
    fn(*persistent_);
}

void SceneManager::RunStart() {
    persistent_->RunStart();
    if (active_) active_->RunStart();
}

void SceneManager::RunUpdate() {
    persistent_->RunUpdate();
    if (active_) active_->RunUpdate();
}

void SceneManager::RunLateUpdate() {
    persistent_->RunLateUpdate();
    if (active_) active_->RunLateUpdate();
}

// Destroyed objects are flushed before a pending scene replaces the active one, at a point where
// no update walk is under way in either scene.
void SceneManager::EndFrame() {
    persistent_->FlushDestroyed();
    if (active_) active_->FlushDestroyed();
    if (has_pending_) {
        has_pending_ = false;
        // A copy, because a LoadScene called while the new scene is built would overwrite
        // `pending_` while Replace is still using the name.
        const std::string name = pending_;
        Replace(name);
    }
}

}  // namespace quill::engine
