// The office scene ("GameScene"): the order of its builders and the keys of its buttons.
#include "scene/office/office_scene.h"

#include "engine/audio.h"
#include "scene/office/game_controller.h"
#include "scene/office/office_audio.h"
#include "scene/office/office_build.h"
#include "scene/office/office_extensions.h"
#include "scene/office/pause_menu.h"
#include "scene/office/room/room_build.h"
#include "scene/office/tutorial/tutorial_build.h"
#include "scene/office/tutorial/tutorial_flow.h"
#include "scene/office/work/work_panels.h"
#include "scene/widgets/hotkeys.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

namespace office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;

// Builds the tag inactive under the given button and returns it, so the caller decides when it
// appears by activating it. The button owns it as a child, so the tag moves and hides with the
// button.
SceneObject& NewBadge(SceneObject& button) {
    SceneObject& o = button.CreateChild("NewLabel");
    o.rect = RectTransform::At({1.0f, 0.0f}, {8.0f, -24.0f}, {124.0f, 44.0f});
    o.AddComponent<engine::Image>("ui/button", engine::Color::Rgb(0x2a9d8f)).slice = 20.0f;
    // The tag overlaps the button, so its image is taken out of hit testing and cannot catch a tap
    // meant for what lies beneath.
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

}  // namespace office

namespace {

// Gives null both when the path leads to no object and when the object there carries no Button.
// BindHotkeys hands the result to Bind as it is.
engine::Button* ButtonAt(engine::SceneObject& canvas, const std::string& path) {
    engine::SceneObject* o = canvas.Find(path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

// Each hotkey presses the buttons a player would tap for it.
void BindHotkeys(engine::SceneObject& canvas) {
    auto& keys = canvas.AddComponent<ui::Hotkeys>();
    // Paths start at the canvas and must match the names the builders give their objects. Quests
    // has three entries because the dock swaps three buttons for it, and
    // QuestButtons::_CheckQuestsStatus leaves at most one of them showing.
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
        // The four dialogs share one inner layout, so a single pair of child names serves them
        // all.
        const std::string card = std::string(dialog) + "/Card/";
        keys.Bind(KeyAction::SkipRockets, ButtonAt(canvas, card + "RocketsButton"));
        keys.Bind(KeyAction::SkipVideo, ButtonAt(canvas, card + "SkipForAdsBtn"));
    }
}

// Runs in dependency order: the audio exists before the controller that takes it, the controller
// before the builders that need its context, and the views are collected on the way for Attach.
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
    office::OfficeViews views;
    views.work = &controller.AddComponent<office::WorkPanels>(office);
    // Each builder makes its panels on their layers, so the order here only matters within a
    // layer: the office's own windows and dialogs open over the features' ones.
    views.rooms = &office::BuildRoom(root, office);
    office::BuildWorkBars(root, *views.work);
    office::BuildActionBar(root, *views.work);
    views.hud = &office::BuildHud(root);
    office::BuildStateButton(root, office);
    office::BuildExtensions(root, office);
    office::BuildPanels(root, *views.work);
    office::BuildPauseMenu(root);
    views.hints = &office::BuildLevelHints(root);
    office::BuildSaveNotice(root);
    views.tutorial = &office::BuildTutorial(root);
    // A tutorial page may have no clip, so null entries are skipped; the others are registered
    // with the office's audio as voices.
    for (engine::AudioSource* clip : views.tutorial->PageClips)
        if (clip) audio.AddVoice(clip);
    office::BuildRoomActions(root, office);
    ui::MakeFullTextTip(root);
    // Buttons are looked up by path once, here, so this has to follow the builders that create
    // them.
    BindHotkeys(root);
    // Comes last because it hands over the pointers gathered above; attached sooner, the
    // controller would get some of them still null.
    gc.Attach(views);
}

}  // namespace

// PauseMenu loads this same name to open the office anew, so the two have to stay equal.
void RegisterOfficeScene(engine::SceneManager& scenes) {
    scenes.Register("GameScene", Build);
}

}  // namespace quill
