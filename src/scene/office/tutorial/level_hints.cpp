// The badges and hint panels that point out what opens up at levels 3, 6 and 10.
#include "core/game_manager.h"
#include "scene/office/office_build.h"
#include "scene/office/tutorial/tutorial_build.h"
#include "scene/office/tutorial/tutorial_flow.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;

// Matches the exact level, so this has to be called at each level gained: going from 5 to 7 in one
// call would show nothing for level 6. Level 2 has only a badge and no hint panel.
void LevelHints::LevelReached() {
    switch (GM().Model().player_info.level) {
        case 2:
            ui::ShowAndPlay(badges[1]);
            break;
        case 3:
            ui::ShowAndPlay(badges[0]);
            ui::Show(hints[0], true);
            break;
        case 6:
            ui::ShowAndPlay(badges[2]);
            ui::ShowAndPlay(badges[3]);
            ui::Show(hints[1], true);
            break;
        case 10:
            ui::ShowAndPlay(badges[4]);
            ui::Show(hints[2], true);
            break;
        default:
            break;
    }
}

// Keeps hints out of the way of the tutorial. While a page is shown, open hints are hidden and
// remembered in waiting_, and they come back once no page is up. Without a tutorial object no page
// counts as shown.
void LevelHints::LateUpdate() {
    const SceneObject* tutorial = object().FindChild("Tutorial");
    const auto* tm = tutorial ? tutorial->GetComponent<TutorialManager>() : nullptr;
    const bool page_up = tm && tm->ShownPage();
    for (SceneObject* hint : hints) {
        // Only a visible hint is queued. Hiding it here keeps it from being queued again on the
        // next frame, and a hint the player has already closed does not return.
        if (page_up && hint && hint->active_self()) {
            hint->SetActive(false);
            waiting_.push_back(hint);
        }
    }
    if (page_up) return;
    for (SceneObject* hint : waiting_) hint->SetActive(true);
    // Cleared after showing, otherwise a hint closed with its button would reopen on the next
    // frame.
    waiting_.clear();
}

LevelHints& BuildLevelHints(SceneObject& canvas) {
    auto& hints = canvas.AddComponent<LevelHints>();
    // The action bar's own badges: research opens at level 3, contracts light up at 2.
    hints.badges[0] = canvas.Find("ActionBar/ResearchButton/NewLabel");
    hints.badges[1] = canvas.Find("ActionBar/ContractsButton/NewLabel");
    // Level 6 opens the own projects and the city, level 10 the investments.
    const std::pair<std::size_t, const char*> badges[] = {
        {2, "ProjectButton"}, {3, "CityButton"}, {4, "InvestButton"}};
    for (const auto& [index, name] : badges) {
        // A dock button that is not found is skipped, and its badge entry is left as it was.
        if (SceneObject* button = canvas.FindChild(name)) {
            SceneObject& badge = NewBadge(*button);
            // Dock tiles are small: the badge sits over their top edge, inside the canvas.
            badge.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, -18.0f}, {110.0f, 40.0f});
            hints.badges[index] = &badge;
        }
    }
    // The index ties the parts together and must match LevelReached: hint 0 is for level 3, hint 1
    // for level 6 and hint 2 for level 10. It also picks the icon and the text key, such as
    // "OFFICE_HINT_1" for the projects.
    for (std::size_t i = 0; i < hints.hints.size(); ++i) {
        SceneObject& hint =
            ui::OnLayer(canvas, ui::Layer::Tutorial, "AdvancedTutorial" + std::to_string(i));
        hint.rect = RectTransform::At({0.5f, 1.0f}, {0.0f, -180.0f}, {1120.0f, 250.0f});
        ui::Panel(hint);
        ui::PopIn(hint);
        ui::Icon(hint, "Icon", i == 0 ? "office/bulb" : (i == 1 ? "office/project" : "office/coin"),
                 RectTransform::At({0.0f, 0.0f}, {40.0f, 40.0f}, {140.0f, 140.0f}));
        ui::KeyLabel(hint, "Text", "OFFICE_HINT_" + std::to_string(i), 30,
                     RectTransform::At({0.0f, 0.0f}, {210.0f, 26.0f}, {870.0f, 130.0f}), ui::kInk)
            .valign = engine::VAlign::Top;
        auto& ok = ui::KeyButton(hint, "OkButton", "OFFICE_CONTINUE",
                                 RectTransform::At({1.0f, 1.0f}, {-30.0f, -24.0f}, {280.0f, 76.0f}),
                                 "button", 32);
        ok.OnClick([&hint] { hint.SetActive(false); });
        // Hidden until LevelReached shows it.
        hint.SetActive(false);
        hints.hints[i] = &hint;
    }
    return hints;
}

}  // namespace quill::office
