// The dock's buttons and their places.
#include "scene/widgets/dock.h"

#include "scene/widgets/ui_kit.h"

namespace quill::ui {

namespace {
constexpr float kTop = 160.0f, kStep = 118.0f, kSize = 104.0f, kMargin = 20.0f;
// Grown, the dock stands in two columns of this many, the first at the edge.
constexpr int kGrownRows = 4;
}  // namespace

engine::RectTransform DockRect(DockSlot slot) {
    const float y = kTop + kStep * static_cast<float>(static_cast<int>(slot));
    // Anchored and pivoted on the canvas's top-right corner.
    return engine::RectTransform::At({1.0f, 0.0f}, {-kMargin, y}, {kSize, kSize});
}

engine::RectTransform GrownDockRect(DockSlot slot) {
    const int i = static_cast<int>(slot);
    const float x = kMargin + kStep * static_cast<float>(i / kGrownRows);
    const float y = kTop + kStep * static_cast<float>(i % kGrownRows);
    return engine::RectTransform::At({1.0f, 0.0f}, {-x, y}, {kSize, kSize});
}

engine::SceneObject& DockButton(engine::SceneObject& canvas, const std::string& name,
                                DockSlot slot) {
    engine::SceneObject& o = OnLayer(canvas, Layer::Dock, name);
    o.rect = DockRect(slot);
    WhenGrown(o, GrownDockRect(slot));
    return o;
}

}  // namespace quill::ui
