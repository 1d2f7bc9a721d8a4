// Screen and world conversions of the camera; collider containment.
#include "engine/physics.h"

#include <cmath>

#include "engine/engine.h"

namespace quill::engine {

// Converts points between canvas pixels and world units, and tests points against boxes. Both
// camera conversions share PixelsPerUnit and flip y around the canvas centre, so each undoes the
// other. A camera is tracked by the engine only between OnEnable and OnDisable.
void Camera::OnEnable() {
    engine().Track(this, true);
}
void Camera::OnDisable() {
    engine().Track(this, false);
}

float Camera::PixelsPerUnit() const {
    // The floor keeps the division finite for a zero or negative size. At size 5 a 1080 pixel
    // canvas gives 108 pixels a unit.
    const float size = orthographic_size > 1e-4f ? orthographic_size : 1e-4f;
    return kCanvasHeight / (2.0f * size);
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    const Vec2 c = position();
    return {c.x + (screen.x - kCanvasWidth * 0.5f) / ppu,
            c.y - (screen.y - kCanvasHeight * 0.5f) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    const Vec2 c = position();
    return {kCanvasWidth * 0.5f + (world.x - c.x) * ppu,
            kCanvasHeight * 0.5f - (world.y - c.y) * ppu};
}

Vec2 Camera::ScreenToViewport(Vec2 screen) {
    return {screen.x / kCanvasWidth, 1.0f - screen.y / kCanvasHeight};
}

Vec2 Camera::ViewportToScreen(Vec2 viewport) {
    return {viewport.x * kCanvasWidth, (1.0f - viewport.y) * kCanvasHeight};
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    const Vec2 c = object().WorldPosition() + offset;
    // Points on the edge count as inside.
    return std::fabs(world.x - c.x) <= size.x * 0.5f && std::fabs(world.y - c.y) <= size.y * 0.5f;
}

}  // namespace quill::engine
