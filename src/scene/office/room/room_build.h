// The room's builders: the room with its camera, the HUD, the general state's button and the
// room objects' action panels.
#pragma once

#include "engine/scene.h"
#include "scene/office/office_context.h"

namespace quill {
class HudViews;
class OfficeRooms;
}  // namespace quill

namespace quill::office {

OfficeRooms& BuildRoom(engine::SceneObject& canvas, const OfficeContext& office);
HudViews& BuildHud(engine::SceneObject& canvas);
// The general state's button with its needs panel, under the HUD on the left.
void BuildStateButton(engine::SceneObject& canvas, const OfficeContext& office);
// The room objects' action panels need the windows they open.
void BuildRoomActions(engine::SceneObject& canvas, const OfficeContext& office);

}  // namespace quill::office
