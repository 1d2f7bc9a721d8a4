// The office camera: touch and mouse drags, the fixed zoom, and the jump to the current office.
#include "scene/office/room/office_camera.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/widgets.h"

namespace quill {

namespace {

// Turns touch or mouse input into a camera position and shifts the room's view to match. A press
// is first judged by walking up the parents of what it hit, and only one that belongs to the room,
// or hits nothing, may pan. Later moves shift the camera within the current office's range and
// cancel the tap once they count as a drag. Each frame handles input first, then a change of
// office, and applies the view last.
bool Within(const engine::SceneObject* o, const engine::SceneObject* root) {
    for (; o; o = o->parent()) {
        if (o == root) return true;
    }
    return false;
}

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

engine::Vec2 CameraController::Position() const {
    return object().position;
}

// The room moves against the camera: at 108 pixels per unit, a camera at x 48 shifts it by -5184.
// The y sign stays positive because canvas y points down.
engine::Vec2 CameraController::ViewOffset(engine::Vec2 position, float pixels_per_unit) {
    return {-position.x * pixels_per_unit, position.y * pixels_per_unit};
}

void CameraController::Start() {
    ApplyView();
}

void CameraController::Update() {
    bool held = false;
    if (input().touch_supported() && !web_build) {
        HandleTouch();
        held = input().touch_count() == 1 &&
               input().GetTouch(0).phase != engine::TouchPhase::Ended &&
               input().GetTouch(0).phase != engine::TouchPhase::Canceled;
    } else {
        HandleMouse();
        held = input().GetMouseButton(0);
    }
    PlaceForOffice();
    ApplyView();
    Slide(panning_ && dragged_ && held);
}

void CameraController::HandleTouch() {
    engine::Input& in = input();
    if (in.touch_count() == 2) {
        const engine::Vec2 now[2] = {in.GetTouch(0).position, in.GetTouch(1).position};
        // The first frame of a pinch has no earlier distance to compare with, so it only stores
        // the finger positions.
        if (wasZoomingLastFrame) {
            ZoomCamera(
                Distance(now[0], now[1]) - Distance(lastZoomPositions[0], lastZoomPositions[1]),
                ZoomSpeedTouch);
        } else {
            wasZoomingLastFrame = true;
        }
        lastZoomPositions = {now[0], now[1]};
        // A pinch is no pan: the fingers lifting one by one must not jump the camera.
        panning_ = false;
        return;
    }
    wasZoomingLastFrame = false;
    if (in.touch_count() != 1) return;
    const engine::Touch& t = in.GetTouch(0);
    if (t.phase == engine::TouchPhase::Began) {
        BeginPan(t.position);
        panFingerId = t.finger_id;
    } else if (t.finger_id == panFingerId && t.phase == engine::TouchPhase::Moved) {
        // Follows only the finger that began the pan; another finger's moves would make the camera
        // jump.
        PanCamera(t.position);
    }
}

void CameraController::HandleMouse() {
    engine::Input& in = input();
    if (in.GetMouseButtonDown(0)) {
        BeginPan(in.mouse_position());
    } else if (in.GetMouseButton(0)) {
        PanCamera(in.mouse_position());
    }
    ZoomCamera(in.mouse_wheel(), ZoomSpeedMouse);
}

void CameraController::BeginPan(engine::Vec2 at) {
    lastPanPosition = at;
    press_at_ = at;
    dragged_ = false;
    // Only a press on the room moves it; one on the HUD or an open window does not.
    const engine::SceneObject* hit = engine().UiHitTest(at);
    panning_ = !hit || Within(hit, View);
}

void CameraController::PanCamera(engine::Vec2 to) {
    if (!panning_ || !cam) return;
    // Measured from the press and not from the last move, so a slow drag adds up to the limit too.
    // dragged_ makes the release happen once per press.
    if (!dragged_ && Distance(to, press_at_) > kTapSlop) {
        dragged_ = true;
        // The object the drag started on is not tapped when it ends.
        if (engine::Button* pressed = engine().pressed_button();
            pressed && Within(&pressed->object(), View))
            engine().Release(pressed);
    }
    const engine::Vec2 d{lastPanPosition.x - to.x, lastPanPosition.y - to.y};
    // Viewport units; screen y points down where world y points up.
    const engine::Vec2 v{d.x / engine::kCanvasWidth, -d.y / engine::kCanvasHeight};
    engine::Vec2 p = object().position;
    // The difference is last minus current, so the room follows the finger: a drag left by a tenth
    // of the canvas width moves the camera 0.1 * 15 = 1.5 units right.
    p.x += v.x * PanSpeed;
    p.y += v.y * PanSpeed;
    if (latestOffice >= 0 && latestOffice < 5) {
        const auto k = static_cast<std::size_t>(latestOffice);
        // Each office has a low and a high entry: office 3 reads entries 6 and 7, 171 to 178.
        // Office 1 has 48 twice, so it cannot move sideways.
        p.x = std::clamp(p.x, BoundsX[2 * k], BoundsX[2 * k + 1]);
    }
    p.y = std::clamp(p.y, BoundsY[0], BoundsY[1]);
    object().position = p;
    // Stored even when the clamp held the camera back, so dragging the other way moves it at once.
    lastPanPosition = to;
}

void CameraController::ZoomCamera(float offset, float speed) {
    if (offset == 0.0f || !cam) return;
    // Both bounds are 5 at present, so any zoom ends at size 5. kUnit in the office plans is
    // worked out from the lower bound and relies on that.
    cam->orthographic_size =
        std::clamp(cam->orthographic_size - offset * speed, ZoomBounds[0], ZoomBounds[1]);
}

void CameraController::PlaceForOffice() {
    const int room = GM().Model().game_state.current_room;
    // Acts only on a change; placing the camera every frame would undo each pan.
    if (room == latestOffice) return;
    latestOffice = room;
    if (room < 0 || room >= 5) return;
    object().position = {OfficeX[static_cast<std::size_t>(room)], 0.0f};
}

void CameraController::Slide(bool on) {
    if (!View || !cam) return;
    const auto k = static_cast<std::size_t>(latestOffice);
    on = on && latestOffice >= 0 && latestOffice < 5 && BoundsX[2 * k] < BoundsX[2 * k + 1];
    // The room's loops (breathing, typing, the notes) rest while it is dragged and go on from
    // where they stood: only what the rules change is drawn again into its kept picture. Its
    // parts hold them, so a window's rest of the room layer stays its own.
    if (on != sliding_) {
        sliding_ = on;
        for (std::size_t i = 0; i < View->ChildCount(); ++i) View->Child(i).hold_loops = on;
    }
    if (!on) {
        View->slide.reset();
        return;
    }
    // The left bound shows the room furthest right, so it is the larger offset.
    const float ppu = cam->PixelsPerUnit();
    const engine::Vec2 from = ViewOffset({BoundsX[2 * k + 1], BoundsY[0]}, ppu);
    const engine::Vec2 to = ViewOffset({BoundsX[2 * k], BoundsY[1]}, ppu);
    View->slide =
        engine::SceneObject::SlideRange{{std::round(from.x), std::round(std::min(from.y, to.y))},
                                        {std::round(to.x), std::round(std::max(from.y, to.y))}};
}

void CameraController::ApplyView() {
    if (!View || !cam) return;
    // Whole pixels: a room kept as one picture while it is dragged is copied, not resampled.
    engine::Vec2 offset = ViewOffset(object().position, cam->PixelsPerUnit());
    offset = {std::round(offset.x), std::round(offset.y)};
    if (View->visual_offset.x != offset.x || View->visual_offset.y != offset.y)
        View->visual_offset = offset;
}

}  // namespace quill
