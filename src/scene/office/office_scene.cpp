// The office scene ("GameScene"): the work bars and the action bar, and the order of its builders.
#include "scene/office/office_scene.h"

#include "core/game_manager.h"
#include "engine/audio.h"
#include "scene/office/office_audio.h"
#include "scene/office/office_build.h"
#include "scene/office/office_extensions.h"
#include "scene/office/pause_menu.h"
#include "scene/office/room/hud_labels.h"
#include "scene/office/room/office_rooms.h"
#include "scene/office/room/room_build.h"
#include "scene/office/tutorial/tutorial_flow.h"
#include "scene/widgets/hotkeys.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

namespace office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using ui::Icon;
using ui::Label;
using ui::TopLeft;

SceneObject& NewBadge(SceneObject& button) {
    SceneObject& o = button.CreateChild("NewLabel");
    o.rect = RectTransform::At({1.0f, 0.0f}, {8.0f, -24.0f}, {124.0f, 44.0f});
    o.AddComponent<engine::Image>("ui/button", engine::Color::Rgb(0x2a9d8f)).slice = 20.0f;
    o.GetComponent<engine::Image>()->raycast_target = false;
    auto& caption = ui::KeyLabel(o, "Text", "OFFICE_NEW", 24, RectTransform::Stretch(8.0f),
                                 ui::kCream, HAlign::Center);
    caption.bold = true;
    ui::Fit(caption, 16);
    auto& anim = o.AddComponent<engine::Animator>();
    anim.AddState("Pop", engine::AnimationClip(0.4f).Pop(0.5f, 0.0f, 0.4f));
    o.SetActive(false);
    return o;
}

void BuildWorkBars(SceneObject& canvas, GameController& gc) {
    SceneObject& bars = ui::OnLayer(canvas, ui::Layer::Hud, "WorkBars");
    bars.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 160.0f}, {820.0f, 130.0f});
    const char* names[4] = {"WorkBar", "EduBar", "ResBar", "PWorkBar"};
    const char* icons[4] = {"office/contract", "office/perk", "office/bulb", "office/project"};
    for (std::size_t k = 0; k < 4; ++k) {
        WorkViews& v = gc.work[k];
        SceneObject& bar = bars.CreateChild(names[k]);
        bar.rect = RectTransform::Stretch();
        ui::Panel(bar);
        auto& tap = bar.AddComponent<engine::Button>();
        tap.pressed_tint = {0.95f, 0.92f, 0.88f, 1.0f};
        const auto kind = static_cast<WorkKind>(k);
        tap.OnClick([&gc, kind] { gc.OpenSkip(kind); });
        SceneObject& icon_back = bar.CreateChild("IconBack");
        icon_back.rect = TopLeft({22, 17}, {96, 96});
        icon_back.AddComponent<engine::Image>("ui/round", ui::kSand).raycast_target = false;
        v.icon = &Icon(icon_back, "Icon", icons[k], RectTransform::Stretch(12.0f));
        v.title = &ui::Fit(Label(bar, "Title", "", 28, TopLeft({138, 14}, {540, 46})), 18);
        v.title->wrap = false;
        v.title->bold = true;
        auto& fill = ui::Bar(bar, "Progress", TopLeft({138, 68}, {530, 44}));
        auto& anim = bar.FindChild("Progress")->AddComponent<engine::Animator>();
        engine::AnimationClip clip(1.0f);
        clip.speed = 0.0f;
        clip.Fill(0.0f, 1.0f, 0.0f, 1.0f, "Fill");
        anim.AddState("Fill", clip);
        (void)fill;
        v.progress = &anim;
        SceneObject& skip = bar.CreateChild("SkipButton");
        skip.rect = TopLeft({690, 25}, {110, 80});
        ui::Panel(skip, "button", 30.0f);
        skip.AddComponent<engine::Button>().OnClick([&gc, kind] { gc.OpenSkip(kind); });
        Icon(skip, "Icon", "office/fast", RectTransform::Stretch(14.0f));
        SceneObject& burst = bar.CreateChild("StarsBoom");
        burst.rect = TopLeft({600, 40}, {70, 70});
        burst.AddComponent<engine::Image>("office/star").raycast_target = false;
        auto& pop = burst.AddComponent<engine::Animator>();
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
    hint.AddComponent<engine::Image>("ui/field", engine::Color::Rgb(0xfff3e0, 0.92f)).slice = 24.0f;
    hint.GetComponent<engine::Image>()->raycast_target = false;
    ui::KeyLabel(hint, "Text", "OFFICE_WORK_HINT", 28, RectTransform::Stretch(10.0f), ui::kMuted,
                 HAlign::Center);
    auto& hint_anim = hint.AddComponent<engine::Animator>();
    hint_anim.AddState("Hint", engine::AnimationClip(4.0f)
                                   .Fade(0.0f, 1.0f, 0.0f, 0.3f)
                                   .Fade(1.0f, 0.0f, 3.4f, 0.6f)
                                   .SetActive(false, 4.0f, ""));
    hint.SetActive(false);
    gc.WorkHintUI = &hint;
}

void BuildActionBar(SceneObject& canvas, GameController& gc) {
    SceneObject& bar = ui::OnLayer(canvas, ui::Layer::Hud, "ActionBar");
    bar.rect = RectTransform::At({0.5f, 1.0f}, {0.0f, -kActionBarGap}, {1100.0f, kActionBarHeight});
    ui::Panel(bar, "panel_header", 40.0f);
    struct Entry {
        const char* name;
        const char* caption;
        const char* icon;
        void (GameController::*action)();
    };
    const Entry entries[] = {
        {"ContractsButton", "OFFICE_CONTRACTS", "office/contract", &GameController::ShowContracts},
        {"EducationButton", "OFFICE_COURSES", "office/perk", &GameController::ShowPCEducation},
        {"ResearchButton", "RESEARCH_HEADLINE", "office/bulb", &GameController::ShowResearchUI},
    };
    float x = 30.0f;
    for (const Entry& e : entries) {
        auto& b = ui::KeyButton(bar, e.name, e.caption, TopLeft({x, 18}, {330, 94}), "button", 34);
        b.object().FindChild("Label")->rect = TopLeft({96, 0}, {224, 90});
        ui::Fit(*b.object().FindChild("Label")->GetComponent<engine::Text>(), 24);
        Icon(b.object(), "Icon", e.icon, TopLeft({20, 12}, {66, 66}));
        auto action = e.action;
        b.OnClick([&gc, action] { (gc.*action)(); });
        x += 350.0f;
    }
    // The "new" badges of the menu buttons; the contracts one lights up with new offers.
    gc.NewLabels[1] = &NewBadge(*bar.FindChild("ContractsButton"));
    gc.NewLabels[0] = &NewBadge(*bar.FindChild("ResearchButton"));
    // Research opens at level 3, with its badge and hint.
    SceneObject& research = *bar.FindChild("ResearchButton");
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
    research.AddComponent<ButtonLocker>(GameManager::kResearchLevel);

    // What the player is doing; tapping it stops the activity or speeds the job up.
    SceneObject& act = ui::OnLayer(canvas, ui::Layer::Hud, "ActionButton");
    act.rect = RectTransform::At({0.0f, 1.0f}, {30.0f, -kActionBarGap}, {320.0f, kActionBarHeight});
    ui::Panel(act, "button_secondary", 30.0f);
    act.AddComponent<engine::Button>().OnClick([&gc] { gc.DoActionFromBar(); });
    const char* layers[4][3] = {{"Chat", "office/chat", "OFFICE_DOING_CHAT"},
                                {"Sleep", "office/need_sleep", "OFFICE_DOING_SLEEP"},
                                {"Play", "office/gamepad", "OFFICE_DOING_PLAY"},
                                {"Work", "office/fast", "OFFICE_DOING_WORK"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SceneObject& layer = act.CreateChild(layers[i][0]);
        layer.rect = RectTransform::Stretch();
        Icon(layer, "Icon", layers[i][1], TopLeft({22, 24}, {80, 80}));
        auto& doing = ui::KeyLabel(layer, "Label", layers[i][2], 34, TopLeft({114, 10}, {196, 60}),
                                   ui::kCream);
        doing.bold = true;
        ui::Fit(doing, 22);
        ui::Fit(ui::KeyLabel(layer, "Hint", i == 3 ? "OFFICE_TAP_SPEED" : "OFFICE_TAP_STOP", 24,
                             TopLeft({114, 66}, {196, 40}), ui::kCream),
                18);
        gc.ActionLayer[i] = &layer;
    }
    act.SetActive(false);
    gc.ActionButton = &act;
}

}  // namespace office

namespace {

engine::Button* ButtonAt(engine::SceneObject& canvas, const std::string& path) {
    engine::SceneObject* o = canvas.Find(path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

// Each hotkey presses the buttons a player would tap for it.
void BindHotkeys(engine::SceneObject& canvas) {
    auto& keys = canvas.AddComponent<ui::Hotkeys>();
    const std::pair<KeyAction, const char*> buttons[] = {
        {KeyAction::ActionBar, "ActionButton"},
        {KeyAction::Contracts, "ActionBar/ContractsButton"},
        {KeyAction::Courses, "ActionBar/EducationButton"},
        {KeyAction::Research, "ActionBar/ResearchButton"},
        {KeyAction::Map, "CityButton"},
        {KeyAction::Team, "TeamButton"},
        {KeyAction::Quests, "QuestButton"},
        {KeyAction::Quests, "CompleteQuestButton"},
        {KeyAction::Quests, "QuestsDoneButton"},
    };
    for (const auto& [action, path] : buttons) keys.Bind(action, ButtonAt(canvas, path));
    for (const char* dialog :
         {"SkipContractUI", "SkipContractUI2", "SkipContractUI3", "SkipContractUI4"}) {
        const std::string card = std::string(dialog) + "/Card/";
        keys.Bind(KeyAction::SkipRockets, ButtonAt(canvas, card + "RocketsButton"));
        keys.Bind(KeyAction::SkipVideo, ButtonAt(canvas, card + "SkipForAdsBtn"));
    }
}

void Build(engine::Scene& scene) {
    scene.background = engine::Color::Rgb(0xf2dcc0);
    engine::SceneObject& root = scene.CreateObject("Canvas");
    root.rect = engine::RectTransform::Stretch();
    root.AddComponent<ui::EscapeRule>();
    engine::SceneObject& controller = scene.CreateObject("GameController");
    auto& audio = scene.CreateObject("Audio").AddComponent<office::OfficeAudio>();
    audio.Build();
    auto& gc = controller.AddComponent<GameController>(audio);
    const office::OfficeContext& office = gc.Context();
    // Each builder makes its panels on their layers, so the order here only matters within a
    // layer: the office's own windows and dialogs open over the features' ones.
    OfficeRooms& rooms = office::BuildRoom(root, office);
    office::BuildWorkBars(root, gc);
    office::BuildActionBar(root, gc);
    HudViews& hud = office::BuildHud(root);
    gc.Attach(rooms, hud);
    office::BuildStateButton(root, office);
    office::BuildExtensions(root, gc);
    office::BuildPanels(root, gc);
    office::BuildPauseMenu(root);
    office::BuildLevelHints(root, gc);
    office::BuildSaveNotice(root);
    office::BuildTutorial(root, gc);
    if (auto* tutorial = root.FindChild("Tutorial")->GetComponent<TutorialManager>()) {
        for (engine::AudioSource* clip : tutorial->PageClips)
            if (clip) audio.AddVoice(clip);
    }
    office::BuildRoomActions(root, office);
    ui::MakeFullTextTip(root);
    BindHotkeys(root);
}

}  // namespace

void RegisterOfficeScene(engine::SceneManager& scenes) {
    scenes.Register("GameScene", Build);
}

}  // namespace quill
