// The menu's own buttons, built on the house builders.
#include "frontend/menu_style.h"

namespace quill::menu_style {

using engine::RectTransform;
using engine::SceneObject;

// Builds the menu's captioned buttons, icon buttons and dim layers as child objects of a given
// parent. A button gets its rect and background panel first, then the Button component, then its
// caption or icon as a child. The caller gets a reference back and does the rest, such as hooking
// up the action.
engine::Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& key,
                           const std::string& sprite, RectTransform rect, int font_size) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = rect;
    Panel(o, sprite, 30.0f);
    auto& button = o.AddComponent<engine::Button>();
    const RectTransform caption = RectTransform::Stretch(12.0f);
    // Both builders return the Text they made, so the bold setting below applies to fixed and
    // localized captions alike.
    engine::Text& label =
        key.empty() ? Label(o, "Label", "", font_size, caption, kCream, engine::HAlign::Center)
                    : KeyLabel(o, "Label", key, font_size, caption, kCream, engine::HAlign::Center);
    label.bold = true;
    return button;
}

engine::Button& IconButton(SceneObject& parent, const std::string& name, const std::string& icon,
                           const std::string& sprite, RectTransform rect) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = rect;
    Panel(o, sprite, 30.0f);
    auto& button = o.AddComponent<engine::Button>();
    SceneObject& glyph = o.CreateChild("Icon");
    // The value follows the button's width alone: a width of 100 gives 20.
    glyph.rect = RectTransform::Stretch(rect.size.x * 0.2f);
    auto& image = glyph.AddComponent<engine::Image>(icon);
    image.preserve_aspect = true;
    // Taps pass through the icon to the button under it.
    image.raycast_target = false;
    return button;
}

SceneObject& Shade(SceneObject& parent, const std::string& name, engine::Color color,
                   ui::Layer layer) {
    SceneObject& o = ui::OnLayer(parent, layer, name);
    o.rect = RectTransform::Stretch();
    o.AddComponent<engine::Image>("", color);
    return o;
}

}  // namespace quill::menu_style
