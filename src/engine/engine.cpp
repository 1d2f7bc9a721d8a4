// The frame loop, pointer dispatch to buttons and fields, and the scene-wide queries.
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/physics.h"
#include "engine/widgets.h"

namespace quill::engine {

namespace {

// A component that is disabled or destroyed is skipped, so an object with nothing else to catch
// the pointer lets it through. A button that is enabled but not interactable still takes the hit.
bool TakesHits(const SceneObject& o) {
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (!c.enabled() || c.destroyed()) continue;
        if (auto* image = dynamic_cast<Image*>(&c); image && image->raycast_target) return true;
        if (auto* text = dynamic_cast<Text*>(&c); text && text->raycast_target) return true;
        if (dynamic_cast<Button*>(&c) || dynamic_cast<InputField*>(&c)) return true;
    }
    return false;
}

// Climbs from the hit object to its root, so a press on a button's label finds the button. A
// disabled handler is passed over and the climb goes on; a null `hit` gives null.
template <typename T>
T* HandlerAbove(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (auto* t = o->GetComponent<T>(); t && t->enabled()) return t;
    }
    return nullptr;
}

// Parents are tested before children and each match overwrites `top`, so the last one in tree
// order wins: a child over its parent, a later sibling over an earlier one. An inactive object
// cuts off its whole subtree, but a child is tested even where it lies outside its parent's
// rectangle.
void WalkUi(SceneObject& o, SceneObject*& top, Vec2 at) {
    if (!o.active_self() || o.destroyed() || o.world_space()) return;
    if (TakesHits(o) && o.ScreenRect().Contains(at)) top = &o;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) WalkUi(o.Child(i), top, at);
}

// The top-level panel an object is drawn in: its ancestor just below a scene's root.
const SceneObject* PanelOf(const SceneObject* o) {
    while (o && o->parent() && o->parent()->parent()) o = o->parent();
    // A root has no parent and comes back as itself.
    return o;
}

// The nearest object at or above `hit` whose panel scrolls, being larger than the canvas.
SceneObject* ScrollerOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        const Vec2 reach = o->ScrollReach();
        if (reach.x > 0.0f || reach.y > 0.0f) return o;
    }
    return nullptr;
}

// How far a press moves, in canvas pixels, before it scrolls its window instead of tapping.
constexpr float kScrollSlop = 24.0f;
// How far one notch of the mouse wheel scrolls.
constexpr float kWheelStep = 120.0f;

// Zero inside the rectangle, else the straight distance to its nearest edge or corner: for x 10 to
// 30 and y 10 to 30, the point (33, 34) gives dx 3, dy 4 and so 5.
float DistanceTo(const RectF& r, Vec2 p) {
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.w)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.h)});
    return std::hypot(dx, dy);
}

// The query and the best answer so far, handed through WalkReach's recursion and across the
// scenes.
struct Reach {
    Vec2 at;
    float least = 0.0f;
    const SceneObject* panel = nullptr;  // only this panel's buttons, when set
    Button* best = nullptr;
    float distance = 0.0f;
};

void WalkReach(SceneObject& o, Reach& reach) {
    if (!o.active_self() || o.destroyed() || o.world_space()) return;
    auto* button = o.GetComponent<Button>();
    if (button && button->enabled() && button->interactable() &&
        (!reach.panel || PanelOf(&o) == reach.panel)) {
        const RectF r = o.ScreenRect();
        const float d = DistanceTo(r, reach.at);
        // With a least size of 60, a button spanning x 100 to 140 reaches from 90 to 150. Where
        // reaches overlap the nearer rectangle wins, and on a tie the one met first stays.
        if (r.GrownTo(reach.least).Contains(reach.at) && (!reach.best || d < reach.distance)) {
            reach.best = button;
            reach.distance = d;
        }
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) WalkReach(o.Child(i), reach);
}

}  // namespace

// If the canvas is shown at half a point per canvas pixel, 44 points make 88 canvas pixels. The
// smaller ratio is the letterboxed scale; a screen without size gives 0, which turns the wider
// reach off.
float FingerTapSize(float screen_width, float screen_height) {
    constexpr float kFingerPoints = 44.0f;
    const float points = std::min(screen_width / kCanvasWidth, screen_height / kCanvasHeight);
    return points > 0.0f ? kFingerPoints / points : 0.0f;
}

Engine::Engine() : scenes_(std::make_unique<SceneManager>(this)) {}

// Scenes are unloaded in the body, while every member still exists, because departing components
// may call back through ForgetComponent.
Engine::~Engine() {
    in_frame_ = false;
    scenes_->UnloadAll();
}

void Engine::Step(float dt) {
    in_frame_ = true;
    time_.delta = dt;
    ++time_.frame;
    input_.BeginFrame();
    // Goes before the fullscreen check, so a key being chosen as a hotkey does not also toggle the
    // window.
    HandKeyToTaker();
    if (input_.TakeKeyDown(fullscreen_key_) || input_.TakeKeyDown(Key::Enter, kModAlt))
        SetFullscreen(!fullscreen_);
    DispatchPointer();
    if (hook_) hook_(dt);
    scenes_->RunStart();
    scenes_->RunUpdate();
    sequences_.Tick(dt, time_.frame);
    scenes_->RunLateUpdate();
    scenes_->EndFrame();
    audio_.Update(dt);
    // Advanced only after the updates: during a frame `time` is still the moment it began, while
    // `delta` and `frame` are already the new ones.
    time_.time += dt;
    if (end_hook_) end_hook_();
    in_frame_ = false;
}

void Engine::DispatchPointer() {
    Vec2 at;
    const bool finger = input_.touch_count() > 0;
    if (input_.PointerPressedThisFrame(&at)) {
        SceneObject* hit = UiHitTest(at);
        // A panel that has only just appeared takes the press from everything, itself included.
        const auto* guard = HandlerAbove<InputGuard>(hit);
        const bool guarded = guard && guard->Guarding();
        // Clearing `hit` also keeps the press from focusing a field or starting a scroll; a field
        // focused before loses its focus.
        if (guarded) hit = nullptr;
        Button* button = nullptr;
        if (!guarded) button = finger ? ReachFrom(at, hit) : HandlerAbove<Button>(hit);
        pressed_ =
            button && button->interactable() && button->IsActiveAndEnabled() ? button : nullptr;
        InputField* field = HandlerAbove<InputField>(hit);
        Focus(field && field->interactable ? field : nullptr);
        // Set after Focus, which clears `dragging_` when the focus moves to another field.
        dragging_ = focused_;
        if (focused_) focused_->PointerDown(at);
        scroll_from_ = scroll_last_ = at;
        scrolling_ = false;
        may_scroll_ = ScrollerOf(hit) != nullptr;
    } else if (dragging_ && (input_.PointerHeld(&at) || input_.PointerReleasedThisFrame(&at))) {
        dragging_->PointerDrag(at);
    } else if (may_scroll_ && input_.PointerHeld(&at)) {
        // A press dragged over a window larger than the canvas scrolls it, and taps nothing.
        SceneObject* scroller = ScrollerOf(UiHitTest(at));
        // The press must travel more than the slop: a move of (20, 15) is 25 pixels and starts the
        // scroll. From then on the distance is no longer checked.
        if (!scrolling_ && scroller &&
            std::hypot(at.x - scroll_from_.x, at.y - scroll_from_.y) > kScrollSlop) {
            scrolling_ = true;
            pressed_ = nullptr;
        }
        // `scroll_last_` follows the pointer even before the slop is passed, so the first scroll
        // moves by one frame's travel and does not jump by the whole distance.
        if (scrolling_ && scroller) scroller->ScrollBy(scroll_last_ - at);
        scroll_last_ = at;
    }
    if (const float wheel = input_.mouse_wheel(); wheel != 0.0f) {
        if (SceneObject* scroller = ScrollerOf(UiHitTest(input_.mouse_position())))
            scroller->ScrollBy({0.0f, -wheel * kWheelStep});
    }
    // Comes after the drag branch, so the field still gets the position of the release.
    if (!input_.PointerHeld()) dragging_ = nullptr;
    if (input_.PointerReleasedThisFrame(&at)) {
        // `pressed_` is cleared before Click, so whatever the click runs sees no button held.
        Button* was = pressed_;
        pressed_ = nullptr;
        // A click needs the release over the button that took the press, or a finger's within
        // its reach.
        if (was && (finger ? ButtonInReach(at) : ButtonAt(at)) == was) was->Click();
    } else if (pressed_ && !input_.PointerHeld()) {
        // The pointer is no longer held but no release was reported: the press is dropped without
        // a click.
        pressed_ = nullptr;
    }
}

void Engine::HandKeyToTaker() {
    if (!key_taker_) return;
    const auto& keys = input_.keys_pressed();
    const auto it = std::find_if(keys.begin(), keys.end(),
                                 [](const KeyPress& k) { return !IsModifierKey(k.key); });
    // Modifiers alone leave the taker waiting.
    if (it == keys.end()) return;
    // Copied, since `it` points into the list that TakeAllKeys is about to clear.
    const KeyPress press = *it;
    // None of this frame's presses acts anywhere else: they were meant for the choice.
    input_.TakeAllKeys();
    // Moved out and emptied before the call, so the taker may itself ask for the next key without
    // that request being wiped afterwards.
    auto taker = std::move(key_taker_);
    key_taker_ = nullptr;
    taker(press);
}

// Asks by the exact middle point, without the finger's wider reach. Another button lying over the
// middle, even a child of this one, makes it false.
bool Engine::TapWouldReach(const Button& button) const {
    if (!button.IsActiveAndEnabled() || !button.interactable()) return false;
    SceneObject* hit = UiHitTest(ScreenCentreOf(button.object()));
    if (const auto* guard = HandlerAbove<InputGuard>(hit); guard && guard->Guarding()) return false;
    return HandlerAbove<Button>(hit) == &button;
}

// The old field's end of edit is raised last, so its handlers already see the new focus. Focusing
// the same field again does nothing.
void Engine::Focus(InputField* field) {
    if (focused_ == field) return;
    InputField* old = focused_;
    focused_ = field;
    if (field) field->RestartBlink();
    if (dragging_ != field) dragging_ = nullptr;
    if (old) old->on_end_edit.Raise(old->text());
}

// Scenes and their roots share one `top`, so a hit in a later one replaces a hit in an earlier
// one.
SceneObject* Engine::UiHitTest(Vec2 screen) const {
    SceneObject* top = nullptr;
    scenes_->ForEachScene([&](Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) WalkUi(scene.Root(i), top, screen);
    });
    return top;
}

Button* Engine::ButtonAt(Vec2 screen) const {
    return HandlerAbove<Button>(UiHitTest(screen));
}

Button* Engine::ButtonInReach(Vec2 screen) const {
    return ReachFrom(screen, UiHitTest(screen));
}

// A button on or above the hit object wins outright, however near another one is. When nothing was
// hit, the buttons of every panel are candidates.
Button* Engine::ReachFrom(Vec2 screen, SceneObject* hit) const {
    if (Button* on = HandlerAbove<Button>(hit)) return on;
    if (min_tap_size_ <= 0.0f) return nullptr;
    Reach reach{screen, min_tap_size_, hit ? PanelOf(hit) : nullptr};
    scenes_->ForEachScene([&](Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) WalkReach(scene.Root(i), reach);
    });
    return reach.best;
}

Camera* Engine::MainCamera() const {
    for (Camera* cam : cameras_) {
        if (cam->main) return cam;
    }
    return cameras_.empty() ? nullptr : cameras_.front();
}

// Erasing first keeps each pointer in the list once, and enabling again moves it to the end.
void Engine::Track(Animator* animator, bool live) {
    std::erase(animators_, animator);
    if (live) animators_.push_back(animator);
}

void Engine::Track(Camera* camera, bool live) {
    std::erase(cameras_, camera);
    if (live) cameras_.push_back(camera);
}

bool Engine::Animating() const {
    if (pressed_ || focused_) return true;
    return std::any_of(animators_.begin(), animators_.end(),
                       [](const Animator* a) { return a->Animating(); });
}

// The state is stored before the event, so handlers read the new value, and one that sets the same
// value again ends at the first line.
void Engine::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    fullscreen_ = on;
    on_fullscreen.Raise(on);
}

void Engine::SetWindowShown(bool shown) {
    if (shown == window_shown_) return;
    window_shown_ = shown;
    on_window_shown.Raise(shown);
}

void Engine::SetWindowFocused(bool focused) {
    if (focused == window_focused_) return;
    window_focused_ = focused;
    on_window_focused.Raise(focused);
}

// The last match in visiting order wins, as in the UI hit test.
Collider2D* Engine::OverlapPoint(Vec2 world) const {
    Collider2D* top = nullptr;
    scenes_->ForEachScene([&](Scene& scene) {
        scene.ForEachObject([&](SceneObject& o) {
            auto* collider = o.GetComponent<Collider2D>();
            if (collider && collider->IsActiveAndEnabled() && collider->OverlapPoint(world))
                top = collider;
        });
    });
    return top;
}

// Without a camera a world object yields the origin.
Vec2 Engine::ScreenCentreOf(const SceneObject& object) const {
    if (!object.world_space()) return object.ScreenRect().Center();
    const Camera* cam = MainCamera();
    return cam ? cam->WorldToScreen(object.WorldPosition()) : Vec2{};
}

// The focused field goes through Focus, so its end of edit is raised; ForgetComponent only clears
// the pointer, as that component is going away.
void Engine::Release(const Component* widget) {
    if (pressed_ && static_cast<const Component*>(pressed_) == widget) pressed_ = nullptr;
    if (dragging_ && static_cast<const Component*>(dragging_) == widget) dragging_ = nullptr;
    if (focused_ && static_cast<const Component*>(focused_) == widget) Focus(nullptr);
}

std::string Engine::ClipboardText() const {
    return clipboard_get_ ? clipboard_get_() : clipboard_;
}

// With a backend set, the text kept here is left unchanged.
void Engine::SetClipboardText(const std::string& text) {
    if (clipboard_set_) return clipboard_set_(text);
    clipboard_ = text;
}

void Engine::SetClipboardBackend(std::function<std::string()> get,
                                 std::function<void(const std::string&)> set) {
    clipboard_get_ = std::move(get);
    clipboard_set_ = std::move(set);
}

// Must cover every list and pointer that holds a component, or a later frame would use one that is
// gone. The comparison is by address only, and no event is raised.
void Engine::ForgetComponent(Component* component) {
    sequences_.StopOwnedBy(component);
    std::erase_if(animators_, [component](const Animator* a) {
        return static_cast<const Component*>(a) == component;
    });
    std::erase_if(cameras_, [component](const Camera* c) {
        return static_cast<const Component*>(c) == component;
    });
    if (pressed_ && static_cast<Component*>(pressed_) == component) pressed_ = nullptr;
    if (focused_ && static_cast<Component*>(focused_) == component) focused_ = nullptr;
    if (dragging_ && static_cast<Component*>(dragging_) == component) dragging_ = nullptr;
}

}  // namespace quill::engine
