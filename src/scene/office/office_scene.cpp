// The office scene ("GameScene"): the room, the HUD, the work bars and the action bar, and the
// order of its builders.
#include "scene/office/office_scene.h"

#include "core/game_manager.h"
#include "engine/audio.h"
#include "scene/office/office_build.h"
#include "scene/office/office_extensions.h"
#include "scene/office/pause_menu.h"
#include "scene/office/room/hud_labels.h"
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

void BuildHud(SceneObject& canvas, GameController& gc) {
    SceneObject& hud = ui::OnLayer(canvas, ui::Layer::Hud, "HUD");
    hud.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 16.0f}, {1880.0f, 124.0f});
    ui::Panel(hud, "panel_header", 40.0f);

    // Avatar, level and experience.
    SceneObject& avatar = hud.CreateChild("Avatar");
    avatar.rect = TopLeft({18, 10}, {104, 104});
    avatar.AddComponent<engine::Image>("ui/round", ui::kSand);
    gc.AvatarContainer = &Icon(avatar, "Picture", "office/avatar", RectTransform::Stretch(8.0f));
    for (const auto& a : GameManager::Instance()->Database().PlayerAvatars)
        gc.Avatars.push_back("avatars/" + a);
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
        gc.States[static_cast<std::size_t>(i)] =
            &Icon(need, "Trend", "office/arrow_steady", TopLeft({64, 0}, {26, 26}));
    }
    gc.StatesIndicators = {"office/arrow_steady", "office/arrow_down"};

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

// Follows the menu's music and sound switches, which may change while the office is open.
class AudioSettings final : public engine::Component {
  public:
    engine::AudioSource* music = nullptr;
    const SfxSources* effects = nullptr;
    std::vector<engine::AudioSource*> voices;  // the tutorial's spoken pages

  protected:
    void Update() override {
        const SettingsModel& settings = GameManager::Instance()->Settings();
        // The pieces are mastered to one loudness with the effects under them, so the office
        // plays them at the menu's full volume.
        if (music) music->SetVolume(settings.music ? 1.0f : 0.0f);
        const float sounds = settings.sounds ? 1.0f : 0.0f;
        if (effects) effects->SetVolume(sounds);
        for (auto* voice : voices) voice->SetVolume(sounds);
    }
};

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

AudioSettings& BuildAudio(engine::Scene& scene, GameController& gc) {
    engine::SceneObject& audio = scene.CreateObject("Audio");
    auto& settings = audio.AddComponent<AudioSettings>();
    engine::SceneObject& music = audio.CreateChild("Music");
    gc.musicSource = &music.AddComponent<engine::AudioSource>("", true);
    // Played in turn from a random start; each ends on a chord the next one opens from.
    gc.musicClips = {"music/office_desk_light", "music/office_rain", "music/office_deadline"};
    settings.music = gc.musicSource;
    gc.sounds.BuildAll(audio);
    settings.effects = &gc.sounds;
    return settings;
}

void Build(engine::Scene& scene) {
    scene.background = engine::Color::Rgb(0xf2dcc0);
    engine::SceneObject& root = scene.CreateObject("Canvas");
    root.rect = engine::RectTransform::Stretch();
    root.AddComponent<ui::EscapeRule>();
    engine::SceneObject& controller = scene.CreateObject("GameController");
    auto& gc = controller.AddComponent<GameController>();
    AudioSettings& audio = BuildAudio(scene, gc);
    // Each builder makes its panels on their layers, so the order here only matters within a
    // layer: the office's own windows and dialogs open over the features' ones.
    office::BuildRoom(root, gc);
    office::BuildWorkBars(root, gc);
    office::BuildActionBar(root, gc);
    office::BuildHud(root, gc);
    office::BuildStateButton(root, gc);
    office::BuildExtensions(root, gc);
    office::BuildPanels(root, gc);
    office::BuildPauseMenu(root);
    office::BuildLevelHints(root, gc);
    office::BuildSaveNotice(root);
    office::BuildTutorial(root, gc);
    if (auto* tutorial = root.FindChild("Tutorial")->GetComponent<TutorialManager>()) {
        for (engine::AudioSource* clip : tutorial->PageClips)
            if (clip) audio.voices.push_back(clip);
    }
    office::BuildRoomActions(root, gc);
    ui::MakeFullTextTip(root);
    BindHotkeys(root);
}

}  // namespace

void RegisterOfficeScene(engine::SceneManager& scenes) {
    scenes.Register("GameScene", Build);
}

}  // namespace quill
