// The HUD along the top: the avatar, the level and experience, money and rockets, the five needs,
// the day and the PC.
#include <string>

#include "core/game_manager.h"
#include "scene/office/room/hud_labels.h"
#include "scene/office/room/room_build.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using ui::Icon;
using ui::Label;
using ui::TopLeft;

namespace {
// The HUD grown in two rows: the first as wide as the player's part and the currencies, the
// needs, the day and the PC centred under it.
constexpr float kHudRowWidth = 1090.0f;
constexpr float kHudRowHeight = 124.0f;
constexpr float kHudRowGap = 0.0f;
constexpr float kHudSecondRowShift = 1092.0f - (kHudRowWidth - 778.0f) * 0.5f;
}  // namespace

HudViews& BuildHud(SceneObject& canvas) {
    SceneObject& hud = ui::OnLayer(canvas, ui::Layer::Hud, "HUD");
    hud.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 16.0f}, {1880.0f, 124.0f});
    // Grown, in two rows: the player and the currencies, then the needs, the day and the PC.
    ui::WhenGrown(hud, TopLeft({16, 16}, {kHudRowWidth, 2.0f * kHudRowHeight + kHudRowGap}));
    ui::Panel(hud, "panel_header", 40.0f);
    const auto second_row = [](SceneObject& o) {
        const engine::RectF at = o.rect.Resolve({0, 0, 1880, kHudRowHeight});
        ui::WhenGrown(o, TopLeft({at.x - kHudSecondRowShift, at.y + kHudRowHeight + kHudRowGap},
                                 {at.w, at.h}));
    };
    auto& views = hud.AddComponent<HudViews>();

    // Avatar, level and experience.
    SceneObject& avatar = hud.CreateChild("Avatar");
    avatar.rect = TopLeft({18, 10}, {104, 104});
    avatar.AddComponent<engine::Image>("ui/round", ui::kSand);
    views.avatar = &Icon(avatar, "Picture", "office/avatar", RectTransform::Stretch(8.0f));
    for (const auto& a : GameManager::Instance()->Database().PlayerAvatars)
        views.avatars.push_back("avatars/" + a);
    SceneObject& badge = hud.CreateChild("LevelBadge");
    badge.rect = TopLeft({86, 56}, {66, 66});
    badge.AddComponent<engine::Image>("ui/badge");
    // Three digits shrink inside the badge's round.
    auto& level = Label(badge, "LevelLabel", "1", 28, RectTransform::Stretch(8.0f), ui::kCream,
                        HAlign::Center);
    level.bold = true;
    level.wrap = false;
    ui::Fit(level, 16);
    badge.FindChild("LevelLabel")->AddComponent<LevelUI>();
    auto& exp_fill = ui::Bar(hud, "ExpBar", TopLeft({160, 62}, {300, 40}));
    // A deep fill, so the cream figures over it read as well as over the empty bar.
    exp_fill.sprite = "ui/bar_fill_exp";
    exp_fill.object().AddComponent<ExpBar>();
    Label(*hud.FindChild("ExpBar"), "ExpLabel", "", 22, RectTransform::Stretch(), ui::kCream,
          HAlign::Center)
        .object()
        .AddComponent<ExpValue>();
    hud.FindChild("ExpBar")->FindChild("ExpLabel")->GetComponent<engine::Text>()->bold = true;
    auto& name_label = Label(hud, "NameLabel", GameManager::Instance()->Model().player_info.name,
                             30, TopLeft({162, 14}, {300, 44}), ui::kCream);
    name_label.bold = true;
    name_label.wrap = false;
    ui::Fit(name_label, 20);

    // Money and rockets. The money box is wide enough for a late game's sixteen digits at a
    // readable size; the figures shrink, never cut.
    auto currency = [&hud](const std::string& name, const std::string& icon, float x, float w,
                           bool money) {
        SceneObject& box = hud.CreateChild(name + "Box");
        box.rect = TopLeft({x, 24}, {w, 76});
        box.AddComponent<engine::Image>("ui/field", engine::Color::Rgb(0x5c3d2e)).slice = 24.0f;
        box.GetComponent<engine::Image>()->raycast_target = false;
        Icon(box, "Icon", icon, ui::LeftMiddle({60, 60}, 8));
        // The label sits on the box but directly under the HUD, at a stable path.
        auto& figure = Label(hud, name, "", 34, TopLeft({x + 74, 24}, {w - 86, 76}), ui::kCream);
        figure.bold = true;
        figure.wrap = false;
        ui::Fit(figure, 18);
        figure.object().AddComponent<CurrencyUI>(money);
    };
    currency("MoneyLabel", "office/coin", 480, 384, true);
    currency("RocketsLabel", "office/rocket", 878, 196, false);
    // While the cat is in the office, every gain of money counts twice: a tag under the money.
    ui::MoneyGainBadge(hud, "MoneyGainBadge", TopLeft({744, 98}, {120, 40}));

    // The five needs.
    SceneObject& needs = hud.CreateChild("Needs");
    needs.rect = TopLeft({1092, 16}, {460, 92});
    const char* names[5] = {"happy", "eat", "sleep", "heal", "communication"};
    for (int i = 0; i < 5; ++i) {
        SceneObject& need = needs.CreateChild(std::string("Need_") + names[i]);
        need.rect = ui::Cell(i, 5, {0, 0}, {88, 88}, 5);
        need.AddComponent<engine::Image>("ui/round", engine::Color::Rgb(0x4a3328)).raycast_target =
            false;
        Icon(need, "Icon", std::string("office/need_") + names[i], TopLeft({16, 6}, {56, 48}));
        Label(need, "Value", "", 26, ui::Across(54, 32, 4), ui::kCream, HAlign::Center).bold = true;
        need.FindChild("Value")->AddComponent<StateValue>(names[i], true);
        views.trends[static_cast<std::size_t>(i)] =
            &Icon(need, "Trend", "office/arrow_steady", TopLeft({64, 0}, {26, 26}));
    }
    second_row(needs);
    views.trend_sprites = {"office/arrow_steady", "office/arrow_down"};

    // Day, time of day and the PC.
    SceneObject& day = hud.CreateChild("Day");
    day.rect = TopLeft({1570, 10}, {160, 104});
    auto& sun = Icon(day, "Sun", "office/sun", TopLeft({0, 8}, {48, 48}));
    Label(day, "TimeLabel", "", 30, TopLeft({54, 8}, {106, 48}), ui::kCream)
        .object()
        .AddComponent<DayTimeValue>()
        .sun = &sun;
    day.FindChild("TimeLabel")->GetComponent<engine::Text>()->bold = true;
    Label(day, "DayLabel", "", 26, ui::Across(60, 40), ui::kSand)
        .object()
        .AddComponent<DayNightValue>();
    SceneObject& pcv = hud.CreateChild("PC");
    pcv.rect = TopLeft({1740, 10}, {130, 104});
    Icon(pcv, "PowerIcon", "office/cpu", TopLeft({0, 10}, {40, 40}));
    Label(pcv, "PowerLabel", "", 28, TopLeft({46, 6}, {84, 48}), ui::kCream)
        .object()
        .AddComponent<PCValue>(true);
    Icon(pcv, "GraphicsIcon", "office/gpu", TopLeft({0, 58}, {40, 40}));
    Label(pcv, "GraphicsLabel", "", 28, TopLeft({46, 54}, {84, 48}), ui::kCream)
        .object()
        .AddComponent<PCValue>(false);
    second_row(day);
    second_row(pcv);
    return views;
}

}  // namespace quill::office
