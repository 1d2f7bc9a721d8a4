// A field for a name the game will draw everywhere (the player's, a project's, a new career's):
// it keeps only what the shipped fonts draw and says why a typed character did not appear.
#pragma once

#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill::ui {

struct NameFieldStyle {
    int limit = 20;
    int font_size = 44;
    float padding = 28.0f;
    int hint_size = 26;
};

// Makes `holder` (already placed and backed) a name field; the hint ("NameHint") is drawn in
// `hint_rect` of `hint_parent` until the next change of the name.
engine::InputField& MakeNameField(engine::SceneObject& holder, const NameFieldStyle& style,
                                  engine::SceneObject& hint_parent,
                                  const engine::RectTransform& hint_rect);

}  // namespace quill::ui
