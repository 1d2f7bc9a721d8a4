// The dock's buttons and their places.
#include "scene/widgets/dock.h"

#include "scene/widgets/ui_kit.h"

namespace quill::ui {

engine::RectTransform DockRect(DockSlot slot) {
    constexpr float kTop = 160.0f, kStep = 118.0f, kSize = 104.0f, kMargin = 20.0f;
    const float y = kTop + kStep * static_cast<float>(static_cast<int>(slot));
    // Anchored and pivoted on the canvas's top-right corner.
    return engine::RectTransform::At({1.0f, 0.0f}, {-kMargin, y}, {kSize, kSize});
}

engine::SceneObject& DockButton(engine::SceneObject& canvas, const std::string& name,
                                DockSlot slot) {
    engine::SceneObject& o = OnLayer(canvas, Layer::Dock, name);
    o.rect = DockRect(slot);
    return o;
}

}  // namespace quill::ui
