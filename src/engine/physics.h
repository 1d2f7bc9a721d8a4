// The orthographic camera and box colliders for world hit tests.
#pragma once

#include "engine/geometry.h"
#include "engine/scene.h"

namespace quill::engine {

// Sits on a world object; its position is the centre of the view. World y points up,
// screen y down; the view's height is twice the orthographic size.
class Camera final : public Component {
  public:
    float orthographic_size = 5.0f;
    bool main = true;

    Vec2 position() const { return object().WorldPosition(); }
    float PixelsPerUnit() const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // Viewport: 0..1 across the canvas, origin bottom-left, as world axes go.
    static Vec2 ScreenToViewport(Vec2 screen);
    static Vec2 ViewportToScreen(Vec2 viewport);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A box in world space around its object's position.
class Collider2D final : public Component {
  public:
    Collider2D() = default;
    explicit Collider2D(Vec2 box, Vec2 shift = {}) : size(box), offset(shift) {}
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{};
    bool OverlapPoint(Vec2 world) const;
};

}  // namespace quill::engine
