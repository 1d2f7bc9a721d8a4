// The "Menu" scene: title, play, settings, the privacy notice and character creation.
#pragma once

#include "engine/scene.h"

namespace quill {

class MenuLogic;

// Registers the scene "Menu".
void RegisterMenuScene(engine::SceneManager& scenes);

// Builds the creation panel (hidden) under `canvas` and wires it to `logic`.
void BuildCharacterPanel(engine::SceneObject& canvas, MenuLogic& logic);

}  // namespace quill
