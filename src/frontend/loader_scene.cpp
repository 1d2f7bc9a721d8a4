// The loader scene: the opening card, which hides itself, and the wait for the menu beneath it.
#include "frontend/loader_scene.h"

#include "core/game_manager.h"
#include "engine/animator.h"
#include "engine/widgets.h"
#include "frontend/menu_style.h"

namespace quill {

namespace {

using engine::Color;
using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using namespace menu_style;

// The splash stays solid for the first 1.2 seconds and then fades for 0.5, so the menu is asked
// for after about 1.7 seconds.
constexpr float kSplashHold = 1.2f;
constexpr float kSplashFade = 0.5f;

// What shows while the menu loads: the name and a turning ring.
SceneObject& BuildWait(SceneObject& canvas) {
    SceneObject& wait = Shade(canvas, "Loader", Color::Rgb(0x5c3d2e));
    Label(wait, "Title", "Quillmoor", 96,
          RectTransform::Centered({1400.0f, 140.0f}, {0.0f, -200.0f}), kCream, HAlign::Center)
        .bold = true;
    SceneObject& ring = wait.CreateChild("Spinner");
    ring.rect = RectTransform::Centered({150.0f, 150.0f}, {0.0f, 20.0f});
    ring.AddComponent<engine::Image>("ui/round", Color::Rgb(0x6f4a37));
    SceneObject& fill = ring.CreateChild("Fill");
    fill.rect = RectTransform::Stretch(14.0f);
    fill.AddComponent<engine::Image>("ui/round", Color::Rgb(0xf4c05e)).fill_method =
        engine::FillMethod::Radial360;
    // The animator sits on the ring but drives the child by its name "Fill", so the two names must
    // match. The clip loops, filling the arc from 0 to 1 every 1.2 seconds.
    ring.AddComponent<engine::Animator>().AddState(
        "Spin", engine::AnimationClip(1.2f, true)
                    .Fill(0.0f, 1.0f, 0.0f, 1.2f, "Fill", engine::Ease::InOutQuad));
    KeyLabel(wait, "Caption", "MENU_LOADING", 44,
             RectTransform::Centered({1000.0f, 80.0f}, {0.0f, 170.0f}), kCream, HAlign::Center);
    return wait;
}

// The opening card; it fades and hides itself, which is the loader's cue.
SceneObject& BuildSplash(SceneObject& canvas) {
    SceneObject& splash = Shade(canvas, "Splash", Color::Rgb(0x5c3d2e));
    Label(splash, "Title", "Quillmoor", 150,
          RectTransform::Centered({1400.0f, 200.0f}, {0.0f, -30.0f}), kCream, HAlign::Center)
        .bold = true;
    KeyLabel(splash, "Tagline", "MENU_TAGLINE", 40,
             RectTransform::Centered({1400.0f, 70.0f}, {0.0f, 100.0f}), kSand, HAlign::Center);
    // The last step switches the splash off when the fade ends, at 1.2 + 0.5 = 1.7 seconds.
    // LoaderLogic polls for this, so without it the menu would not be loaded.
    splash.AddComponent<engine::Animator>().AddState(
        "Open", engine::AnimationClip(kSplashHold + kSplashFade)
                    .Fade(1.0f, 0.0f, kSplashHold, kSplashFade)
                    .SetActive(false, kSplashHold + kSplashFade, ""));
    return splash;
}

void Build(engine::Scene& scene) {
    scene.background = Color::Rgb(0x5c3d2e);
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.rect = RectTransform::Stretch();
    // The logic has an object of its own, so it goes on updating after the splash has been made
    // inactive.
    auto& logic = scene.CreateObject("LoaderLogic").AddComponent<LoaderLogic>();
    logic.LoaderObj = &BuildWait(canvas);
    // Built after the wait screen so that it lies over it; the fade then uncovers the spinner.
    logic.SplashObj = &BuildSplash(canvas);
}

}  // namespace

void LoaderLogic::Update() {
    // A missing splash counts as a finished one, so the wait ends at once when SplashObj is null.
    if (_is_started || (SplashObj && SplashObj->active_self())) return;
    // Set before loading, because Update runs every frame and must not ask for the menu twice.
    _is_started = true;
    if (SplashObj) SplashObj->Destroy();
    SplashObj = nullptr;
    if (auto* gm = GameManager::Instance()) gm->LoadGameLevel(kMenuScene);
}

void RegisterLoaderScene(engine::SceneManager& scenes) {
    scenes.Register("Loader", Build);
}

}  // namespace quill
