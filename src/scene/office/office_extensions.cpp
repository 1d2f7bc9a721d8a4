// The list of the office's further features; each adds one line here.
#include "scene/office/office_extensions.h"
#include "scene/office/city_map.h"
#include "scene/office/project_wizard.h"
#include "scene/office/quests_features.h"
#include "scene/office/team_office.h"

namespace quill::office {

engine::RectTransform DockRect(DockSlot slot) {
    constexpr float kTop = 160.0f, kStep = 118.0f, kSize = 104.0f, kMargin = 20.0f;
    const float y = kTop + kStep * static_cast<float>(static_cast<int>(slot));
    // Anchored and pivoted on the canvas's top-right corner.
    return engine::RectTransform::At({1.0f, 0.0f}, {-kMargin, y}, {kSize, kSize});
}

void BuildExtensions(engine::SceneObject& canvas, GameController& gc) {
    (void)canvas;
    (void)gc;
    BuildQuests(canvas, gc);
    BuildCity(canvas, gc);
    BuildProject(canvas, gc);
    BuildTeam(canvas, gc);
}

}  // namespace quill::office
