// The office scene ("GameScene").
#pragma once

#include "engine/scene.h"

namespace quill {

void RegisterOfficeScene(engine::SceneManager& scenes);

}  // namespace quill
