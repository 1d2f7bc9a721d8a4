// Scenes and their objects: the tree, activation, layout, components and their hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/sequence.h"

namespace quill::engine {

class Engine;
class Input;
class Scene;
class SceneManager;
class SceneObject;

// Behaviour attached to a scene object. The hooks run as in most game engines:
// Awake once when the object is first active, OnEnable/OnDisable on every change of
// "active and enabled", Start once before the first Update, OnDestroy once at the end.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    Input& input() const;
    float DeltaTime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool destroyed() const { return destroying_; }
    // Removed at the end of the frame; it gets no further call but OnDisable/OnDestroy.
    void Destroy();

    // Sequences belong to this component and stop when it is destroyed.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran without its OnDisable yet
    bool destroying_ = false;
};

// Layout of a UI object inside its parent's rectangle, y down. Anchors are fractions of
// the parent; `position` moves the pivot away from the anchor point; `size` is added to
// the anchors' span (so it is the whole size when both anchors coincide).
struct RectTransform {
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100.0f, 100.0f};

    RectF Resolve(const RectF& parent) const;

    // A fixed size at an anchor point of the parent (pivot on that same point).
    static RectTransform At(Vec2 anchor, Vec2 position, Vec2 size);
    static RectTransform Centered(Vec2 size, Vec2 position = {});
    // Fills the parent, inset by `margin` on every side.
    static RectTransform Stretch(float margin = 0.0f);
};

class SceneObject final {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool active_self() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroying_; }
    // The object and its subtree go at the end of the frame.
    void Destroy();

    SceneObject* parent() const { return parent_; }
    Scene& scene() const { return *scene_; }
    // Moves the object after the siblings of its layer: it draws over them and takes their
    // pointer hits.
    void SetAsLastSibling();
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_[index]; }
    // Children draw, and take pointer hits, layer by layer from the lowest, and within a
    // layer in the order they were made; a child's layer is fixed when it is made.
    SceneObject& CreateChild(std::string name, int layer = 0);
    int layer() const { return layer_; }
    SceneObject* FindChild(std::string_view name) const;
    // "Tab0/Viewport/Content", relative to this object.
    SceneObject* Find(std::string_view path) const;
    // First object of this name anywhere below, depth first.
    SceneObject* FindDescendant(std::string_view name) const;
    std::string Path() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t i) const { return *components_[i]; }

    // UI objects are laid out on the canvas; world objects sit at a world position and
    // are seen through the camera. Children of a world object are world objects.
    bool world_space() const;
    void SetWorldSpace(bool world) { world_space_ = world; }

    RectTransform rect;
    Vec2 position{};              // local world position (world objects)
    Vec2 world_size{1.0f, 1.0f};  // world units a sprite of this object covers
    // Visual properties, driven by animations: multiplied down the tree.
    float alpha = 1.0f;
    Vec2 scale{1.0f, 1.0f};
    Vec2 visual_offset{};  // slides without touching the layout
    // Set while the object is being slid (a dragged room): its visual_offset moves between
    // `min` and `max`, so the renderer may keep it as one picture wide enough for the whole
    // range and copy the part in view.
    struct SlideRange {
        Vec2 min{};
        Vec2 max{};
        bool operator==(const SlideRange&) const = default;
    };
    std::optional<SlideRange> slide;
    // Looping animations in this subtree hold where they stand (hidden under a window), and
    // go on from there when it is cleared; clips that end still play out.
    bool hold_loops = false;
    bool LoopsHeld() const;

    // The canvas's UI scale on this object; layout rects do not change. A panel marked `grows`
    // (a window, a dialog, a notice), or the one card of a marked dimmer that fills the canvas,
    // is drawn larger about its anchor point by the engine's ui_scale, or by as much of it as
    // keeps it a margin inside the canvas. Panels marked `grows_as_one` (a HUD, a dock, a bar
    // around a world view) share one factor: the scale, or the largest below it at which each
    // stays inside the canvas and clear of every other it is clear of as laid out, so they grow
    // as one picture. A panel that fills the canvas never grows; anything else keeps factor 1.
    // A card marked `scrolls` is read at no less than kReadableShare of the scale: one larger
    // than the canvas then scrolls (`scroll` is how far it reaches past the canvas each way,
    // and `pan` how far the player has scrolled it from its top-left corner).
    static constexpr float kReadableShare = 0.8f;
    // An object marked `stays_in_sight` (a card's close button) moves by `shift`, in its
    // parent's units, as far as keeps it on the canvas while its card scrolls.
    struct Zoom {
        float k = 1.0f;
        Vec2 about{};
        Vec2 scroll{};
        Vec2 shift{};
        bool Moves() const { return k != 1.0f || shift != Vec2{}; }
    };
    Zoom PanelZoom(const RectF& layout, const RectF& parent_layout) const;
    Vec2 pan{};
    // How far this object's panel scrolls each way now (0, 0 when it fits), and a scroll of it
    // by `by`, kept within that.
    Vec2 ScrollReach() const;
    void ScrollBy(Vec2 by);
    // Scrolls the window this object is in, where it scrolls, as far as shows all of it.
    void BringIntoSight();
    // A panel marked `follows_as_one` (a pop-up opened from one of them) takes their factor, as
    // far as it stays inside the canvas, without counting among them.
    bool grows = false;
    bool grows_as_one = false;
    bool follows_as_one = false;
    bool stays_in_sight = false;
    bool scrolls = false;

    RectF LayoutRect() const;  // where the layout puts it, before scale and offset
    RectF ScreenRect() const;  // where it is drawn, canvas pixels
    Vec2 WorldPosition() const;
    float HierarchyAlpha() const;

  private:
    friend class Scene;
    friend class SceneManager;
    SceneObject(Scene* scene, SceneObject* parent, std::string name);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool now_active);
    // OnDisable for the whole subtree, then OnDestroy for the whole subtree.
    void Teardown();
    void TeardownDisable();
    void TeardownDestroy();
    void RemoveDestroyedComponents();
    void MoveToScene(Scene* scene);

    Scene* scene_;
    SceneObject* parent_;
    std::string name_;
    bool active_ = true;
    bool destroying_ = false;
    bool world_space_ = false;
    int layer_ = 0;
    // On a canvas: its `grows_as_one` panels' factor, kept for one frame, scale and count of
    // panels.
    struct SharedGrowth {
        std::uint64_t frame = 0;
        float scale = 0.0f;
        std::size_t children = 0;
        float k = 1.0f;
    };
    mutable SharedGrowth shared_growth_;
    float SharedFactor(float ui_scale) const;
    Zoom InSight(const RectF& layout, const RectF& parent_layout) const;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

class Scene final {
  public:
    Scene(SceneManager* manager, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const;
    SceneManager& manager() const { return *manager_; }

    SceneObject& CreateObject(std::string name);
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_[index]; }
    // A path from a root ("Canvas/MoneyLabel"); when no root matches the first name,
    // that name is searched anywhere, depth first, and the rest is resolved from it.
    SceneObject* Find(std::string_view path) const;

    // Drawn behind everything.
    Color background = Color::Rgb(0x2b2522);
    bool loaded() const { return loaded_; }

    // Hierarchy order, depth first: the order of updates and of drawing.
    void ForEachObject(const std::function<void(SceneObject&)>& fn) const;

  private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Component;
    void Load();  // Awake/OnEnable for everything the builder made
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void DestroyAll();
    std::unique_ptr<SceneObject> Detach(SceneObject& root);
    void Adopt(std::unique_ptr<SceneObject> root);

    SceneManager* manager_;
    std::string name_;
    bool loaded_ = false;
    bool has_destroyed_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

// Scenes by name, built by registered functions. A load replaces the current scene at
// the end of the frame; objects kept with KeepAcrossScenes live in a scene of their own.
class SceneManager final {
  public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine* engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;
    // Deferred to the end of the frame; false when no such scene is registered.
    bool LoadScene(const std::string& name);
    // Replaces the current scene right away (the harness's `scene` command).
    bool LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const;
    Scene* ActiveScene() const { return active_.get(); }
    Scene& PersistentScene() const { return *persistent_; }
    // Moves a root object into the scene that survives every load.
    void KeepAcrossScenes(SceneObject& root);

    // Looks in the active scene, then among the kept objects.
    SceneObject* Find(std::string_view path) const;
    void ForEachScene(const std::function<void(Scene&)>& fn) const;

    Engine& engine() const { return *engine_; }

    // Frame phases, run by the engine.
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void EndFrame();
    void UnloadAll();

  private:
    void Replace(const std::string& name);

    Engine* engine_;
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::string pending_;
    bool has_pending_ = false;
};

}  // namespace quill::engine
