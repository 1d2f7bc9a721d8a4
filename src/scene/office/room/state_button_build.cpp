// The general state's button under the HUD and the panel of needs and perks it opens.
#include "scene/office/office_build.h"
#include "scene/office/room/hud_labels.h"
#include "scene/office/room/room_build.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using ui::Icon;

using ui::TopLeft;

namespace {

// Each name makes the row's object, the icon's path, the caption's key and the value's argument:
// Need_eat, office/need_eat, NEED_eat and eat. A change here needs the matching sprite and text.
constexpr const char* kNeeds[5] = {"happy", "eat", "sleep", "heal", "communication"};
// The order is the layout's: left to right, then down, two to a line.
constexpr const char* kPerks[8] = {"speed",     "development", "design", "art",
                                   "marketing", "management",  "apps",   "games"};

}  // namespace

void BuildStateButton(SceneObject& canvas, const OfficeContext& office) {
    SceneObject& o = ui::OnLayer(canvas, ui::Layer::Hud, "StateButton");
    o.rect = TopLeft({30, 160}, {104, 104});
    ui::WhenGrown(o, TopLeft({30, 280}, {104, 104}));  // under the HUD's second row
    ui::Panel(o, "button_secondary", 30.0f);
    auto& button = o.AddComponent<engine::Button>();
    auto& state = o.AddComponent<StateButton>();
    // The three icons lie on top of one another in the same inset area; StateButton keeps them by
    // index.
    for (std::size_t i = 0; i < 3; ++i)
        state.StateIndicators[i] =
            &Icon(o, "State" + std::to_string(i), "office/mood_" + std::to_string(i),
                  RectTransform::Stretch(12.0f))
                 .object();
    state.TapSound = office.sounds->Get(Sfx::Tap);

    // Past the project's and the fans' cards under the button and above the action bar and the
    // lock tag over its buttons, held by its bottom corner: a larger UI scale grows it upwards
    // with the panels around the room, never over the bar.
    SceneObject& panel = ui::OnLayer(canvas, ui::Layer::Windows, "StatePanel");
    // Measured from the canvas's bottom left, so the negative y lifts the panel over the action
    // bar, with 40 more for the tags.
    panel.rect = RectTransform::At(
        {0.0f, 1.0f}, {510.0f, -(kActionBarGap + kActionBarHeight + 40.0f)}, {720.0f, 712.0f});
    // The grown layout changes x alone, 110 further right, so the panel keeps its height above the
    // bar.
    ui::WhenGrown(panel, RectTransform::At({0.0f, 1.0f},
                                           {620.0f, -(kActionBarGap + kActionBarHeight + 40.0f)},
                                           {720.0f, 712.0f}));
    panel.grows = false;
    panel.follows_as_one = true;
    ui::Panel(panel);
    ui::PopIn(panel);
    ui::KeyLabel(panel, "Title", "OFFICE_STATE_TITLE", 36, TopLeft({36, 20}, {560, 60})).bold =
        true;
    engine::Button& close = ui::CloseButton(panel);
    for (std::size_t i = 0; i < 5; ++i) {
        // Rows step by 56 + 6 = 62 from 118, so the fifth ends at 118 + 4 * 62 + 56 = 422, above
        // the perks' title at 440.
        SceneObject& row = panel.CreateChild(std::string("Need_") + kNeeds[i]);
        // Under the close button's corner, not beside it: the first figure keeps its ground.
        row.rect = ui::Cell(static_cast<int>(i), 1, {36, 118}, {648, 56}, 6);
        Icon(row, "Icon", std::string("office/need_") + kNeeds[i], ui::LeftMiddle({52, 52}));
        // The caption's 440 and the gap of 14 leave 128 of the 582 for the figure.
        auto& value = ui::CaptionValue(row, std::string("NEED_") + kNeeds[i], {66, 0}, {582, 56},
                                       {.caption_name = "Name",
                                        .caption_size = 28,
                                        .value_size = 30,
                                        .caption_min = 18,
                                        .caption_colour = ui::kInk,
                                        .caption_width = 440,
                                        .gap = 14});
        value.object().AddComponent<StateValue>(kNeeds[i], false);
    }
    ui::KeyLabel(panel, "PerksTitle", "OFFICE_PERKS_TITLE", 32, TopLeft({36, 440}, {640, 50}))
        .bold = true;
    for (std::size_t i = 0; i < 8; ++i) {
        SceneObject& cell = panel.CreateChild(std::string("Perk_") + kPerks[i]);
        // The column is i % 2 and the line i / 2, divided as whole numbers before the cast:
        // management, i = 5, lands at x 366, y 600. The last line ends at 700, within the panel's
        // 712.
        cell.rect = TopLeft(
            {36 + static_cast<float>(i % 2) * 330.0f, 496 + static_cast<float>(i / 2) * 52.0f},
            {318, 48});
        Icon(cell, "Icon", std::string("office/perk_") + kPerks[i], ui::LeftMiddle({44, 44}));
        auto& value = ui::CaptionValue(cell, std::string("PERK_") + kPerks[i], {54, 0}, {264, 48},
                                       {.caption_name = "Name",
                                        .caption_size = 26,
                                        .value_size = 28,
                                        .caption_min = 16,
                                        .value_min = 16,
                                        .caption_colour = ui::kInk,
                                        .value_colour = ui::kTeal,
                                        .caption_width = 180,
                                        .gap = 2});
        value.object().AddComponent<PerkValue>(kPerks[i]);
    }
    // Hidden once it is filled, so the first toggle opens it.
    panel.SetActive(false);
    // The toggler sits on the button and not on the panel, so it stays active while the panel is
    // hidden.
    state.StatePanel = &o.AddComponent<PanelToggler>();
    state.StatePanel->Panel = &panel;
    auto* s = &state;
    button.OnClick([s] { s->toggleStatePanel(); });
    // The same toggle can serve as a close: this button lies on the panel and can be tapped only
    // while the panel is shown.
    close.OnClick([s] { s->toggleStatePanel(); });
}

}  // namespace quill::office
