// The office's further rooms and windows (quests, projects, team, city, investment), each
// reached from its own button on the dock at the right edge of the screen.
#pragma once

#include "engine/scene.h"
#include "scene/office/office_context.h"

namespace quill::office {

// Builds every feature's dock button and windows; called once by the office's builder.
void BuildExtensions(engine::SceneObject& canvas, const OfficeContext& office);

}  // namespace quill::office
