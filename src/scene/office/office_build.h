// The office scene's builders: the room, the HUD and bars, and the panels, sharing one controller.
#pragma once

#include "engine/scene.h"
#include "scene/office/game_controller.h"

namespace quill::office {

// The action bar at the foot of the canvas: its gap to the bottom edge and its height. What
// opens beside it keeps above its top.
inline constexpr float kActionBarGap = 24.0f;
inline constexpr float kActionBarHeight = 130.0f;

// A "new" badge on a button's top-right corner, hidden, with its pop animation.
engine::SceneObject& NewBadge(engine::SceneObject& button);
// The "new" badges of the features' dock buttons and the hint panels of levels 3, 6, 10.
void BuildLevelHints(engine::SceneObject& canvas, GameController& gc);
void BuildWorkBars(engine::SceneObject& canvas, GameController& gc);
void BuildActionBar(engine::SceneObject& canvas, GameController& gc);
// The office's own windows, dialogs and notices.
void BuildPanels(engine::SceneObject& canvas, GameController& gc);
// The notice that stays up while the game's saves fail.
void BuildSaveNotice(engine::SceneObject& canvas);
// The tutorial's pages, over every window and dialog.
void BuildTutorial(engine::SceneObject& canvas, GameController& gc);

}  // namespace quill::office
