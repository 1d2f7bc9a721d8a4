// The work bars under the HUD, the action bar at the foot and the button of what the player is
// doing.
#include "core/game_manager.h"
#include "engine/animator.h"
#include "scene/office/office_build.h"
#include "scene/office/work/work_panels.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using ui::Icon;
using ui::Label;
using ui::TopLeft;

// Builds the office HUD in code and leaves pointers to its widgets in WorkPanels, which later
// fills, shows and animates them. Bars, hint, star burst and activity button start inactive and
// wait for WorkPanels to show them. The click handlers hold a reference to the panels, so the
// panels must live as long as the buttons can be pressed. A small locker component finds its
// button and its "LockContainer" child by name, then refreshes both now and at each level change.
void ButtonLocker::Start() {
    _button = object().GetComponent<engine::Button>();
    _locker = object().FindChild("LockContainer");
    sub_ = GM().OnLevelChanged.add([this] { Refresh(); });
    Refresh();
}

void ButtonLocker::Refresh() {
    // Reaching the level is enough: with a limit of 3, level 2 is locked and level 3 is open.
    const bool locked = GM().Model().player_info.level < levelToUnlock;
    if (_button) _button->SetInteractable(!locked);
    if (_locker) _locker->SetActive(locked);
}

void BuildWorkBars(SceneObject& canvas, WorkPanels& panels) {
    SceneObject& bars = ui::OnLayer(canvas, ui::Layer::Hud, "WorkBars");
    bars.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 160.0f}, {820.0f, 130.0f});
    ui::WhenGrown(bars, RectTransform::At({0.5f, 0.0f}, {0.0f, 420.0f}, {820.0f, 130.0f}));
    // One index picks the name, the icon, the WorkViews slot and, by a cast, the WorkKind. These
    // lists must therefore keep the order of the enum.
    const char* names[4] = {"WorkBar", "EduBar", "ResBar", "PWorkBar"};
    const char* icons[4] = {"office/contract", "office/perk", "office/bulb", "office/project"};
    for (std::size_t k = 0; k < 4; ++k) {
        WorkViews& v = panels.work[k];
        SceneObject& bar = bars.CreateChild(names[k]);
        bar.rect = RectTransform::Stretch();
        ui::Panel(bar);
        // The whole bar is a button and opens the same skip dialog as the small "SkipButton" on
        // it.
        auto& tap = bar.AddComponent<engine::Button>();
        tap.pressed_tint = {0.95f, 0.92f, 0.88f, 1.0f};
        const auto kind = static_cast<WorkKind>(k);
        // The kind is captured by value because it is a local of this loop pass, gone by the time
        // of a tap.
        tap.OnClick([&panels, kind] { panels.OpenSkip(kind); });
        SceneObject& icon_back = bar.CreateChild("IconBack");
        icon_back.rect = TopLeft({22, 17}, {96, 96});
        // Takes no taps itself, so that a tap on the icon still reaches the bar's button.
        icon_back.AddComponent<engine::Image>("ui/round", ui::kSand).raycast_target = false;
        // StartBar replaces this icon for contracts and projects; education and research keep the
        // one set here.
        v.icon = &Icon(icon_back, "Icon", icons[k], RectTransform::Stretch(12.0f));
        v.title = &ui::Fit(Label(bar, "Title", "", 28, TopLeft({138, 14}, {540, 46})), 18);
        v.title->wrap = false;
        v.title->bold = true;
        auto& fill = ui::Bar(bar, "Progress", TopLeft({138, 68}, {530, 44}));
        // The name has to match the one given to ui::Bar just above, since the result of FindChild
        // is used without a test.
        auto& anim = bar.FindChild("Progress")->AddComponent<engine::Animator>();
        engine::AnimationClip clip(1.0f);
        // At speed 0 the clip never advances by itself. WorkPanels places it with
        // SetNormalizedTime, and as the fill runs from 0 to 1 over the clip, a time of 0.3 shows a
        // bar filled to 0.3.
        clip.speed = 0.0f;
        clip.Fill(0.0f, 1.0f, 0.0f, 1.0f, "Fill");
        anim.AddState("Fill", clip);
        (void)fill;
        v.progress = &anim;
        SceneObject& skip = bar.CreateChild("SkipButton");
        skip.rect = TopLeft({690, 25}, {110, 80});
        ui::Panel(skip, "button", 30.0f);
        skip.AddComponent<engine::Button>().OnClick([&panels, kind] { panels.OpenSkip(kind); });
        Icon(skip, "Icon", "office/fast", RectTransform::Stretch(14.0f));
        SceneObject& burst = bar.CreateChild("StarsBoom");
        burst.rect = TopLeft({600, 40}, {70, 70});
        burst.AddComponent<engine::Image>("office/star").raycast_target = false;
        auto& pop = burst.AddComponent<engine::Animator>();
        // The fade starts at 0.3, just before the pop ends at 0.35, and finishes with the clip at
        // 0.6.
        pop.AddState(
            "Boom",
            engine::AnimationClip(0.6f).Pop(0.4f, 0.0f, 0.35f).Fade(1.0f, 0.0f, 0.3f, 0.3f));
        burst.SetActive(false);
        v.burst = &burst;
        v.bar = &bar;
        bar.SetActive(false);
    }
    SceneObject& hint = ui::OnLayer(canvas, ui::Layer::Hud, "WorkHintUI");
    hint.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 300.0f}, {760.0f, 64.0f});
    // In both layouts the hint's offset is 140 more than that of the work bars, 300 to 160 and 560
    // to 420. Move the two together.
    ui::WhenGrown(hint, RectTransform::At({0.5f, 0.0f}, {0.0f, 560.0f}, {760.0f, 64.0f}));
    hint.AddComponent<engine::Image>("ui/field", engine::Color::Rgb(0xfff3e0, 0.92f)).slice = 24.0f;
    hint.GetComponent<engine::Image>()->raycast_target = false;
    ui::KeyLabel(hint, "Text", "OFFICE_WORK_HINT", 28, RectTransform::Stretch(10.0f), ui::kMuted,
                 HAlign::Center);
    auto& hint_anim = hint.AddComponent<engine::Animator>();
    // Fades in for 0.3 seconds, holds until 3.4, and is gone at 4.0. The clip then deactivates the
    // object, so StartBar only has to show it and nothing needs to hide it.
    hint_anim.AddState("Hint", engine::AnimationClip(4.0f)
                                   .Fade(0.0f, 1.0f, 0.0f, 0.3f)
                                   .Fade(1.0f, 0.0f, 3.4f, 0.6f)
                                   .SetActive(false, 4.0f, ""));
    hint.SetActive(false);
    panels.work_hint = &hint;
}

void BuildActionBar(SceneObject& canvas, WorkPanels& panels) {
    SceneObject& bar = ui::OnLayer(canvas, ui::Layer::Hud, "ActionBar");
    bar.rect = RectTransform::At({0.5f, 1.0f}, {0.0f, -kActionBarGap}, {1100.0f, kActionBarHeight});
    // Grown, at the right: the button of what the player is doing keeps the left.
    ui::WhenGrown(bar, RectTransform::At({1.0f, 1.0f}, {-20.0f, -kActionBarGap},
                                         {1100.0f, kActionBarHeight}));
    ui::Panel(bar, "panel_header", 40.0f);
    struct Entry {
        const char* name;
        const char* caption;
        const char* icon;
        void (WorkPanels::*action)();
    };
    // A row ties a button to the WorkPanels method it opens, so a new entry needs no handler of
    // its own. The names are looked up again below for the badges and the lock.
    const Entry entries[] = {
        {"ContractsButton", "OFFICE_CONTRACTS", "office/contract", &WorkPanels::ShowContracts},
        {"EducationButton", "OFFICE_COURSES", "office/perk", &WorkPanels::ShowPCEducation},
        {"ResearchButton", "RESEARCH_HEADLINE", "office/bulb", &WorkPanels::ShowResearchUI},
    };
    float x = 30.0f;
    for (const Entry& e : entries) {
        auto& b = ui::KeyButton(bar, e.name, e.caption, TopLeft({x, 18}, {330, 94}), "button", 34);
        // Moves the caption clear of the icon: the icon ends at 86, the caption runs from 96 to
        // 320 on a button 330 wide.
        b.object().FindChild("Label")->rect = TopLeft({96, 0}, {224, 90});
        ui::Fit(*b.object().FindChild("Label")->GetComponent<engine::Text>(), 24);
        Icon(b.object(), "Icon", e.icon, TopLeft({20, 12}, {66, 66}));
        // Copied out of the row because the table is a local of this function, while the handler
        // runs long after it has returned.
        auto action = e.action;
        b.OnClick([&panels, action] { (panels.*action)(); });
        // 330 of button and 20 of gap put the three at 30, 380 and 730. The last ends at 1060 on a
        // bar of 1100, so a fourth would not fit at this width.
        x += 350.0f;
    }
    // The "new" badges of the menu buttons; the contracts one lights up with new offers.
    panels.contracts_badge = &NewBadge(*bar.FindChild("ContractsButton"));
    NewBadge(*bar.FindChild("ResearchButton"));
    // Research opens at level 3, with its badge and hint.
    SceneObject& research = *bar.FindChild("ResearchButton");
    // ButtonLocker looks for this exact name among the button's direct children; under another
    // name the lock would never be switched.
    SceneObject& lock = research.CreateChild("LockContainer");
    lock.rect = RectTransform::Stretch();
    lock.AddComponent<engine::Image>("ui/button", engine::Color::Rgb(0x3b2a20, 0.55f)).slice =
        30.0f;
    Icon(lock, "Icon", "office/lock", TopLeft({20, 14}, {62, 62}));
    // The level it opens at, on a tag above the button, clear of its caption.
    SceneObject& tag = lock.CreateChild("Tag");
    tag.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, -46.0f}, {300.0f, 40.0f});
    tag.AddComponent<engine::Image>("ui/button", engine::Color::Rgb(0x3b2a20)).slice = 18.0f;
    auto& need = ui::KeyLabel(tag, "Level", "OFFICE_RESEARCH_LOCKED", 24,
                              RectTransform::Stretch(6.0f), ui::kCream, HAlign::Center);
    need.bold = true;
    ui::Fit(need, 16);
    // Added after the lock has been built, so the child is there when the component looks for it.
    // The limit is the game core's own constant, not a second copy of the number.
    research.AddComponent<ButtonLocker>(GameManager::kResearchLevel);

    // What the player is doing; tapping it stops the activity or speeds the job up.
    SceneObject& act = ui::OnLayer(canvas, ui::Layer::Hud, "ActionButton");
    act.rect = RectTransform::At({0.0f, 1.0f}, {30.0f, -kActionBarGap}, {320.0f, kActionBarHeight});
    ui::Panel(act, "button_secondary", 30.0f);
    // One handler serves all four activities; the panels work out which one is running.
    act.AddComponent<engine::Button>().OnClick([&panels] { panels.DoActionFromBar(); });
    const char* layers[4][3] = {{"Chat", "office/chat", "OFFICE_DOING_CHAT"},
                                {"Sleep", "office/need_sleep", "OFFICE_DOING_SLEEP"},
                                {"Play", "office/gamepad", "OFFICE_DOING_PLAY"},
                                {"Work", "office/fast", "OFFICE_DOING_WORK"}};
    // The position in the table becomes the index in action_layers, and WorkPanels::Update shows
    // the layers by that index.
    for (std::size_t i = 0; i < 4; ++i) {
        SceneObject& layer = act.CreateChild(layers[i][0]);
        layer.rect = RectTransform::Stretch();
        Icon(layer, "Icon", layers[i][1], TopLeft({22, 24}, {80, 80}));
        auto& doing = ui::KeyLabel(layer, "Label", layers[i][2], 34, TopLeft({114, 10}, {196, 60}),
                                   ui::kCream);
        doing.bold = true;
        ui::Fit(doing, 22);
        // Index 3 is the work layer: a tap speeds a job up, whereas it stops the other three
        // activities.
        ui::Fit(ui::KeyLabel(layer, "Hint", i == 3 ? "OFFICE_TAP_SPEED" : "OFFICE_TAP_STOP", 24,
                             TopLeft({114, 66}, {196, 40}), ui::kCream),
                18);
        panels.action_layers[i] = &layer;
    }
    act.SetActive(false);
    // WorkPanels::Update returns at once while this pointer is null, so the button appears only
    // after this line has run and an activity is under way.
    panels.action_button = &act;
}

}  // namespace quill::office
