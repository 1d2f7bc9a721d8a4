// The list of the office's further features; each adds one line here.
#include "scene/office/office_extensions.h"

#include "scene/office/city/city_map.h"
#include "scene/office/invest/invest_screen.h"
#include "scene/office/legacy/legacy_window.h"
#include "scene/office/quests/quests_features.h"
#include "scene/office/stats/stats_panel.h"
#include "scene/office/team/team_office.h"
#include "scene/office/wizard/project_wizard.h"

namespace quill::office {

namespace {

// Each builder puts its dock button, windows, dialogs and notices on their canvas layers.
using FeatureBuilder = void (*)(engine::SceneObject& canvas, const OfficeContext& office);
constexpr FeatureBuilder kFeatures[] = {BuildCity, BuildInvest, BuildQuests, BuildProject,
                                        BuildTeam, BuildStats,  BuildLegacy};

}  // namespace

void BuildExtensions(engine::SceneObject& canvas, const OfficeContext& office) {
    for (FeatureBuilder build : kFeatures) build(canvas, office);
}

}  // namespace quill::office
