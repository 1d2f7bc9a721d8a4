// The list of the office's further features; each adds one line here.
#include "scene/office/office_extensions.h"

#include <vector>

#include "scene/office/city/city_map.h"
#include "scene/office/wizard/project_wizard.h"
#include "scene/office/quests/quests_features.h"
#include "scene/office/team/team_office.h"

namespace quill::office {

namespace {

// The features' windows are the full-canvas layers that start hidden.
bool IsWindow(const engine::SceneObject& o) {
    const engine::RectTransform& r = o.rect;
    return !o.active_self() && r.anchor_min.x == 0.0f && r.anchor_min.y == 0.0f &&
           r.anchor_max.x == 1.0f && r.anchor_max.y == 1.0f;
}

}  // namespace

engine::RectTransform DockRect(DockSlot slot) {
    constexpr float kTop = 160.0f, kStep = 118.0f, kSize = 104.0f, kMargin = 20.0f;
    const float y = kTop + kStep * static_cast<float>(static_cast<int>(slot));
    // Anchored and pivoted on the canvas's top-right corner.
    return engine::RectTransform::At({1.0f, 0.0f}, {-kMargin, y}, {kSize, kSize});
}

void BuildExtensions(engine::SceneObject& canvas, GameController& gc) {
    const std::size_t first = canvas.ChildCount();
    BuildCity(canvas, gc);
    BuildQuests(canvas, gc);
    BuildProject(canvas, gc);
    BuildTeam(canvas, gc);
    // Every feature's windows go after every feature's dock buttons and room widgets, in the
    // order they were built, so no later feature's button draws over an open window.
    std::vector<engine::SceneObject*> windows;
    for (std::size_t i = first; i < canvas.ChildCount(); ++i) {
        if (IsWindow(canvas.Child(i))) windows.push_back(&canvas.Child(i));
    }
    for (engine::SceneObject* w : windows) w->SetAsLastSibling();
    // The office's own dialogs (skip, funds, end panels) open over any of them.
    if (engine::SceneObject* panels = canvas.FindChild("Panels")) panels->SetAsLastSibling();
}

}  // namespace quill::office
