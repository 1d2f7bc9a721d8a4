// The list of the office's further features; each adds one line here.
#include "scene/office/office_extensions.h"

#include "scene/office/city/city_map.h"
#include "scene/office/invest/invest_screen.h"
#include "scene/office/legacy/legacy_window.h"
#include "scene/office/quests/quests_features.h"
#include "scene/office/stats/stats_panel.h"
#include "scene/office/team/team_office.h"
#include "scene/office/wizard/project_wizard.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

namespace {

// Each builder puts its dock button, windows, dialogs and notices on their canvas layers.
using FeatureBuilder = void (*)(engine::SceneObject& canvas, GameController& gc);
constexpr FeatureBuilder kFeatures[] = {BuildCity, BuildInvest, BuildQuests, BuildProject,
                                        BuildTeam, BuildStats,  BuildLegacy};

}  // namespace

engine::RectTransform DockRect(DockSlot slot) {
    constexpr float kTop = 160.0f, kStep = 118.0f, kSize = 104.0f, kMargin = 20.0f;
    const float y = kTop + kStep * static_cast<float>(static_cast<int>(slot));
    // Anchored and pivoted on the canvas's top-right corner.
    return engine::RectTransform::At({1.0f, 0.0f}, {-kMargin, y}, {kSize, kSize});
}

engine::SceneObject& DockButton(engine::SceneObject& canvas, const std::string& name,
                                DockSlot slot) {
    engine::SceneObject& o = ui::OnLayer(canvas, ui::Layer::Dock, name);
    o.rect = DockRect(slot);
    return o;
}

void BuildExtensions(engine::SceneObject& canvas, GameController& gc) {
    for (FeatureBuilder build : kFeatures) build(canvas, gc);
}

}  // namespace quill::office
