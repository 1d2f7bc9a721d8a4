// A small scene that shows every widget in the house style; the screenshot flag uses it.
#pragma once

#include "engine/scene.h"

namespace quill {

// Registers the scene "Showcase".
void RegisterShowcaseScene(engine::SceneManager& scenes);

}  // namespace quill
