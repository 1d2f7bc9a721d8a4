// What the office's builders share: the action bar's place and the "new" badge.
#pragma once

#include "engine/scene.h"

namespace quill::office {

// The action bar at the foot of the canvas: its gap to the bottom edge and its height. What
// opens beside it keeps above its top.
inline constexpr float kActionBarGap = 24.0f;
inline constexpr float kActionBarHeight = 130.0f;

// A "new" badge on a button's top-right corner, hidden, with its pop animation.
engine::SceneObject& NewBadge(engine::SceneObject& button);
// The notice that stays up while the game's saves fail.
void BuildSaveNotice(engine::SceneObject& canvas);

}  // namespace quill::office
