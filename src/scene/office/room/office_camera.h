// The office camera: placed for the current office, dragged sideways within its range.
#pragma once

#include <array>

#include "engine/geometry.h"
#include "engine/physics.h"
#include "engine/scene.h"

namespace quill {

// Sits on the camera object. The room is drawn on the canvas's room layer, moved by the
// camera's world position at its pixels per unit, so the HUD and the windows stay put above it.
class CameraController final : public engine::Component {
  public:
    static constexpr float PanSpeed = 15.0f;
    static constexpr float ZoomSpeedTouch = 0.5f;
    static constexpr float ZoomSpeedMouse = 2.5f;
    static constexpr std::array<float, 10> BoundsX = {-1, 1, 48, 48, 105, 107, 171, 178, 252, 283};
    static constexpr std::array<float, 2> BoundsY = {0, 0};
    static constexpr std::array<float, 2> ZoomBounds = {5, 5};
    // Where the camera is placed in each office.
    static constexpr std::array<float, 5> OfficeX = {0, 48, 106, 175, 268};
    // A press that moves further than this is a drag: it no longer taps what it started on.
    static constexpr float kTapSlop = 16.0f;

    engine::Camera* cam = nullptr;
    engine::SceneObject* View = nullptr;  // the room, drawn through the camera
    bool web_build = false;               // a web build always reads the mouse

    engine::Vec2 lastPanPosition{};
    int panFingerId = 0;
    bool wasZoomingLastFrame = false;
    std::array<engine::Vec2, 2> lastZoomPositions{};
    int latestOffice = 0;

    engine::Vec2 Position() const;
    // Canvas pixels the room is shifted by for the camera at `position`.
    static engine::Vec2 ViewOffset(engine::Vec2 position, float pixels_per_unit);

  protected:
    void Start() override;
    void Update() override;

  private:
    void HandleTouch();
    void HandleMouse();
    void BeginPan(engine::Vec2 at);
    void PanCamera(engine::Vec2 to);
    void ZoomCamera(float offset, float speed);
    void PlaceForOffice();
    void ApplyView();
    // While a drag holds the room, the renderer may keep it as one picture of the whole range.
    void Slide(bool on);

    bool panning_ = false;  // the press began on the room, not on a panel over it
    bool dragged_ = false;
    bool sliding_ = false;  // the room is held as one picture while it is dragged
    engine::Vec2 press_at_{};
};

}  // namespace quill
