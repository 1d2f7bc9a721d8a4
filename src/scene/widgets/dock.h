// The dock at the right edge of the office: one button a feature, below the HUD.
#pragma once

#include <string>

#include "engine/scene.h"

namespace quill::ui {

// Dock slots, top to bottom; each feature owns one.
enum class DockSlot {
    Quests = 0,
    Project = 1,
    Team = 2,
    City = 3,
    Invest = 4,
    Stats = 5,
    Legacy = 6
};

// Where a dock button goes on the 1920x1080 canvas: 104x104, right edge, below the HUD.
engine::RectTransform DockRect(DockSlot slot);
// Where it goes while the UI scale is above 1: two columns from the same top.
engine::RectTransform GrownDockRect(DockSlot slot);
// A feature's dock button at its slot, on the dock layer of the canvas.
engine::SceneObject& DockButton(engine::SceneObject& canvas, const std::string& name,
                                DockSlot slot);

}  // namespace quill::ui
