// The frame loop, pointer dispatch to buttons and fields, and the scene-wide queries.
#include "engine/engine.h"

#include "engine/physics.h"
#include "engine/widgets.h"

namespace quill::engine {

namespace {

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

template <typename T>
T* HandlerAbove(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (auto* t = o->GetComponent<T>(); t && t->enabled()) return t;
    }
    return nullptr;
}

void WalkUi(SceneObject& o, SceneObject*& top, Vec2 at) {
    if (!o.active_self() || o.destroyed() || o.world_space()) return;
    if (TakesHits(o) && o.ScreenRect().Contains(at)) top = &o;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) WalkUi(o.Child(i), top, at);
}

}  // namespace

Engine::Engine() : scenes_(std::make_unique<SceneManager>(this)) {}

Engine::~Engine() {
    in_frame_ = false;
    scenes_->UnloadAll();
}

void Engine::Step(float dt) {
    in_frame_ = true;
    time_.delta = dt;
    ++time_.frame;
    input_.BeginFrame();
    DispatchPointer();
    if (hook_) hook_(dt);
    scenes_->RunStart();
    scenes_->RunUpdate();
    sequences_.Tick(dt, time_.frame);
    scenes_->RunLateUpdate();
    scenes_->EndFrame();
    audio_.Update(dt);
    time_.time += dt;
    if (end_hook_) end_hook_();
    in_frame_ = false;
}

void Engine::DispatchPointer() {
    Vec2 at;
    if (input_.PointerPressedThisFrame(&at)) {
        SceneObject* hit = UiHitTest(at);
        Button* button = HandlerAbove<Button>(hit);
        pressed_ = button && button->interactable() && button->IsActiveAndEnabled() ? button : nullptr;
        InputField* field = HandlerAbove<InputField>(hit);
        Focus(field && field->interactable ? field : nullptr);
    }
    if (input_.PointerReleasedThisFrame(&at)) {
        Button* was = pressed_;
        pressed_ = nullptr;
        // A click needs the release over the button that took the press.
        if (was && ButtonAt(at) == was) was->Click();
    } else if (pressed_ && !input_.PointerHeld()) {
        pressed_ = nullptr;
    }
}

void Engine::Focus(InputField* field) {
    if (focused_ == field) return;
    InputField* old = focused_;
    focused_ = field;
    if (old) old->on_end_edit.Raise(old->text());
}

SceneObject* Engine::UiHitTest(Vec2 screen) const {
    SceneObject* top = nullptr;
    scenes_->ForEachScene([&](Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) WalkUi(scene.Root(i), top, screen);
    });
    return top;
}

Button* Engine::ButtonAt(Vec2 screen) const { return HandlerAbove<Button>(UiHitTest(screen)); }

Camera* Engine::MainCamera() const {
    Camera* first = nullptr;
    Camera* main = nullptr;
    scenes_->ForEachScene([&](Scene& scene) {
        scene.ForEachObject([&](SceneObject& o) {
            if (main) return;
            auto* cam = o.GetComponent<Camera>();
            if (!cam || !cam->IsActiveAndEnabled()) return;
            if (!first) first = cam;
            if (cam->main) main = cam;
        });
    });
    return main ? main : first;
}

Collider2D* Engine::OverlapPoint(Vec2 world) const {
    Collider2D* top = nullptr;
    scenes_->ForEachScene([&](Scene& scene) {
        scene.ForEachObject([&](SceneObject& o) {
            auto* collider = o.GetComponent<Collider2D>();
            if (collider && collider->IsActiveAndEnabled() && collider->OverlapPoint(world)) top = collider;
        });
    });
    return top;
}

Vec2 Engine::ScreenCentreOf(const SceneObject& object) const {
    if (!object.world_space()) return object.ScreenRect().Center();
    const Camera* cam = MainCamera();
    return cam ? cam->WorldToScreen(object.WorldPosition()) : Vec2{};
}

void Engine::Release(const Component* widget) {
    if (pressed_ && static_cast<const Component*>(pressed_) == widget) pressed_ = nullptr;
    if (focused_ && static_cast<const Component*>(focused_) == widget) Focus(nullptr);
}

void Engine::ForgetComponent(Component* component) {
    sequences_.StopOwnedBy(component);
    if (pressed_ && static_cast<Component*>(pressed_) == component) pressed_ = nullptr;
    if (focused_ && static_cast<Component*>(focused_) == component) focused_ = nullptr;
}

}  // namespace quill::engine
