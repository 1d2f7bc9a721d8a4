// The menu's palette and the small builders its panels share, in the house style.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/widgets/ui_kit.h"

namespace quill::menu_style {

// The house palette and builders are the office's; the menu adds its own button shapes.
using ui::kCream;
using ui::KeyLabel;
using ui::kInk;
using ui::kMuted;
using ui::kSand;
using ui::kTeal;
using ui::Label;
using ui::Panel;
inline const engine::Color kShade = engine::Color::Rgb(0x2b1d16, 0.55f);

// A ui/button or ui/button_secondary with a bold caption under "Label"; an empty key leaves
// the caption to the code.
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const std::string& key, const std::string& sprite,
                           engine::RectTransform rect, int font_size = 40);
// A square button carrying only an icon sprite.
engine::Button& IconButton(engine::SceneObject& parent, const std::string& name,
                           const std::string& icon, const std::string& sprite,
                           engine::RectTransform rect);
// A full-canvas dim layer that also keeps taps from reaching what lies under it.
engine::SceneObject& Shade(engine::SceneObject& parent, const std::string& name,
                           engine::Color color = kShade, ui::Layer layer = ui::Layer::Room);

}  // namespace quill::menu_style
