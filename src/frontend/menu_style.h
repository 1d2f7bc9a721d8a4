// The menu's palette and the small builders its panels share, in the house style.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill::menu_style {

inline const engine::Color kInk = engine::Color::Rgb(0x3b2a20);
inline const engine::Color kCream = engine::Color::Rgb(0xfff3e0);
inline const engine::Color kMuted = engine::Color::Rgb(0x8a6a55);
inline const engine::Color kSand = engine::Color::Rgb(0xf6d7a7);
inline const engine::Color kTeal = engine::Color::Rgb(0x2a9d8f);
inline const engine::Color kShade = engine::Color::Rgb(0x2b1d16, 0.55f);

engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                    int size, engine::RectTransform rect, engine::Color color = kInk,
                    engine::HAlign align = engine::HAlign::Left);
// A label whose whole text is a string-table key, refreshed when the language changes.
engine::Text& KeyLabel(engine::SceneObject& parent, const std::string& name, const std::string& key,
                       int size, engine::RectTransform rect, engine::Color color = kInk,
                       engine::HAlign align = engine::HAlign::Left);
engine::Image& Panel(engine::SceneObject& o, const std::string& sprite, float slice);
// A ui/button or ui/button_secondary with a bold caption under "Label"; an empty key leaves
// the caption to the code.
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, const std::string& key,
                           const std::string& sprite, engine::RectTransform rect, int font_size = 40);
// A square button carrying only an icon sprite.
engine::Button& IconButton(engine::SceneObject& parent, const std::string& name, const std::string& icon,
                           const std::string& sprite, engine::RectTransform rect);
// A full-canvas dim layer that also keeps taps from reaching what lies under it.
engine::SceneObject& Shade(engine::SceneObject& parent, const std::string& name, engine::Color color = kShade);

}  // namespace quill::menu_style
