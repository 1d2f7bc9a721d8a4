// The widget showcase: panels, buttons, bars, a radial timer, a badge, an input field,
// bold text and a world sprite seen through the camera.
#include "scene/widgets/showcase_scene.h"

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/physics.h"
#include "engine/widgets.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

namespace {

using engine::Color;
using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

using ui::Bar;
using ui::kCream;
using ui::kInk;
using ui::kMuted;
using ui::Label;
using ui::Panel;

// The showcase's buttons carry a larger caption than the office's.
engine::Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& caption,
                           const std::string& sprite, RectTransform rect) {
    // The sprite comes before the rectangle in this helper's parameters and after it in
    // ui::MakeButton, so the two change places here; 40 is the caption's font size.
    return ui::MakeButton(parent, name, caption, rect, sprite, 40);
}

// Counts the taps on its button, to show that presses arrive.
class TapCounter final : public engine::Component {
  public:
    // Build fills the three pointers in after adding the component. The button is read once, in
    // Start, so it has to be set before then; the other two are read at each tap and may stay
    // null.
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    engine::Animator* badge = nullptr;

  protected:
    // The handler captures this component, so the component has to live as long as its button can
    // be pressed. Here both sit under the same card.
    void Start() override {
        if (button)
            button->OnClick([this] {
                ++taps_;
                if (label) label->SetText(std::to_string(taps_));
                if (badge) badge->Play("Pop");
            });
    }

  private:
    // Starts at 0 to agree with the "0" that Build writes into the badge, since the label is not
    // written until the first tap.
    int taps_ = 0;
};

void Build(engine::Scene& scene) {
    scene.background = Color::Rgb(0xf2dcc0);

    // A world backdrop: the floor of an office seen through the camera.
    SceneObject& world = scene.CreateObject("World");
    // The objects below it are placed by position and world_size in world units, while those under
    // the canvas use a rect.
    world.SetWorldSpace(true);
    SceneObject& camera = world.CreateChild("MainCamera");
    camera.AddComponent<engine::Camera>().orthographic_size = 5.0f;
    SceneObject& floor = world.CreateChild("Floor");
    floor.position = {0.0f, -4.0f};
    floor.world_size = {20.0f, 2.4f};
    floor.AddComponent<engine::Image>("", Color::Rgb(0xd9b98f));
    SceneObject& rug = world.CreateChild("Rug");
    rug.position = {5.5f, -3.7f};
    rug.world_size = {3.0f, 1.0f};
    rug.AddComponent<engine::Image>("ui/round", Color::Rgb(0xe76f51, 0.85f));
    // The collider repeats the rug's world_size of 3 by 1, so the two have to be changed together.
    rug.AddComponent<engine::Collider2D>(Vec2{3.0f, 1.0f});

    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.rect = RectTransform::Stretch();

    // Header.
    SceneObject& header = canvas.CreateChild("Header");
    // The first pair is the anchor as a share of the parent, here the middle of the top edge; then
    // come the offset, with y growing downwards, and the size.
    header.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 40.0f}, {1800.0f, 150.0f});
    Panel(header, "panel_header", 40.0f);
    Label(header, "Title", "Quillmoor", 72,
          RectTransform::At({0.0f, 0.5f}, {60.0f, 0.0f}, {700.0f, 110.0f}), kCream)
        .bold = true;
    // Anchored to the right edge, so the inset of 60 is negative. The inline marks embolden a few
    // words, where the title's bold flag covers its whole text.
    Label(header, "Tagline", "A small office, a big plan: <b>ship your first game</b> today.", 34,
          RectTransform::At({1.0f, 0.5f}, {-60.0f, 0.0f}, {1000.0f, 110.0f}), Color::Rgb(0xf6d7a7),
          HAlign::Right);

    // Left card: buttons and a counter badge.
    SceneObject& card = canvas.CreateChild("Panel");
    card.rect = RectTransform::At({0.0f, 0.0f}, {60.0f, 240.0f}, {860.0f, 780.0f});
    Panel(card, "panel", 40.0f);
    Label(card, "Heading", "<b>Contracts</b>", 52,
          RectTransform::At({0.0f, 0.0f}, {56.0f, 40.0f}, {600.0f, 70.0f}));
    Label(card, "Body",
          "Take a job, keep your needs up and watch the bar fill. Every tap on a button answers "
          "with a "
          "tint and a sound; finished work pays <b>$1,500</b> and <b>50 XP</b>.",
          32, RectTransform::At({0.0f, 0.0f}, {56.0f, 120.0f}, {750.0f, 170.0f}), kMuted);
    // Kept by reference because the tap counter below needs this button. The three buttons are 110
    // high and 140 apart, which leaves 30 between them.
    auto& play = MakeButton(card, "PlayButton", "Take contract", "button",
                            RectTransform::At({0.0f, 0.0f}, {56.0f, 330.0f}, {470.0f, 110.0f}));
    MakeButton(card, "ShopButton", "Shop", "button_secondary",
               RectTransform::At({0.0f, 0.0f}, {56.0f, 470.0f}, {470.0f, 110.0f}));
    MakeButton(card, "LockedButton", "Locked until level 3", "button_secondary",
               RectTransform::At({0.0f, 0.0f}, {56.0f, 610.0f}, {470.0f, 110.0f}))
        .SetInteractable(false);

    SceneObject& badge = card.CreateChild("Badge");
    // Shares its top of 330 with the first button. The buttons end at x = 56 + 470 = 526, so the
    // badge at 600 stands 74 clear of them.
    badge.rect = RectTransform::At({0.0f, 0.0f}, {600.0f, 330.0f}, {150.0f, 150.0f});
    badge.AddComponent<engine::Image>("ui/badge").shadow = true;
    auto& count = Label(badge, "Count", "0", 60, RectTransform::Stretch(), kCream, HAlign::Center);
    count.bold = true;
    auto& pop = badge.AddComponent<engine::Animator>();
    // Idle has to be added first: the animator plays its first state on being enabled, and with
    // Pop in front the badge would jump before any tap.
    pop.AddState("Idle", engine::AnimationClip(0.1f));
    // TapCounter plays this state by its name, so the two strings must match.
    pop.AddState("Pop", engine::AnimationClip(0.35f).Pop(0.7f, 0.0f, 0.35f));
    Label(card, "BadgeCaption", "taps", 30,
          RectTransform::At({0.0f, 0.0f}, {600.0f, 490.0f}, {150.0f, 40.0f}), kMuted,
          HAlign::Center);
    // Added after the button, the label and the animator exist, because it holds plain pointers to
    // all three and owns none of them.
    auto& counter = card.AddComponent<TapCounter>();
    counter.button = &play;
    counter.label = &count;
    counter.badge = &pop;

    // Right card: progress, a radial timer and a name field.
    SceneObject& work = canvas.CreateChild("WorkPanel");
    work.rect = RectTransform::At({1.0f, 0.0f}, {-60.0f, 240.0f}, {900.0f, 780.0f});
    Panel(work, "panel", 40.0f);
    Label(work, "Heading", "<b>Work in progress</b>", 52,
          RectTransform::At({0.0f, 0.0f}, {56.0f, 40.0f}, {780.0f, 70.0f}));
    Label(work, "BarCaption", "Website for a bakery  ·  13 / 20 pts", 32,
          RectTransform::At({0.0f, 0.0f}, {56.0f, 130.0f}, {780.0f, 50.0f}), kMuted);
    // The fill is set by hand to agree with the caption above: 13 / 20 = 0.65. Nothing links the
    // two.
    Bar(work, "WorkBar", RectTransform::At({0.0f, 0.0f}, {56.0f, 190.0f}, {780.0f, 56.0f}), 0.65f);
    Label(work, "MoodCaption", "Mood", 32,
          RectTransform::At({0.0f, 0.0f}, {56.0f, 280.0f}, {300.0f, 50.0f}), kMuted);
    Bar(work, "MoodBar", RectTransform::At({0.0f, 0.0f}, {56.0f, 340.0f}, {360.0f, 44.0f}), 0.35f);

    SceneObject& timer_back = work.CreateChild("TimerBack");
    timer_back.rect = RectTransform::At({0.0f, 0.0f}, {560.0f, 270.0f}, {200.0f, 200.0f});
    timer_back.AddComponent<engine::Image>("ui/round", Color::Rgb(0xf6d7a7));
    SceneObject& timer = timer_back.CreateChild("Timer");
    // The inset of 14 on each side leaves a 172-wide disc on the 200-wide one, so the back shows
    // as a ring around it.
    timer.rect = RectTransform::Stretch(14.0f);
    auto& radial = timer.AddComponent<engine::Image>("ui/round", Color::Rgb(0x2a9d8f));
    // A radial fill of 0.7 covers 252 of 360 degrees. The time is separate fixed text chosen to
    // match: 2:48 is 0.7 of four minutes.
    radial.fill_method = engine::FillMethod::Radial360;
    radial.SetFillAmount(0.7f);
    Label(timer_back, "Time", "2:48", 40, RectTransform::Stretch(), kInk, HAlign::Center).bold =
        true;

    Label(work, "NameCaption", "Name your studio", 32,
          RectTransform::At({0.0f, 0.0f}, {56.0f, 520.0f}, {780.0f, 50.0f}), kMuted);
    SceneObject& field_object = work.CreateChild("NameField");
    field_object.rect = RectTransform::At({0.0f, 0.0f}, {56.0f, 580.0f}, {780.0f, 100.0f});
    auto& field_image = field_object.AddComponent<engine::Image>("ui/field");
    field_image.slice = 24.0f;
    auto& field = field_object.AddComponent<engine::InputField>();
    field.placeholder = "Type a name…";
    field.character_limit = 24;
    SceneObject& field_text = field_object.CreateChild("Text");
    // The inset of 28 keeps the typed text off the field's frame.
    field_text.rect = RectTransform::Stretch(28.0f);
    auto& shown = field_text.AddComponent<engine::Text>("", 40);
    shown.align = HAlign::Left;
    shown.wrap = false;
    // The label is connected before SetText, so that the starting name has a text to appear in.
    field.label = &shown;
    field.SetText("Pixel & Pie");

    // Anchored to the middle of the bottom edge; the negative y lifts it 20 above that edge.
    Label(canvas, "Footer", "Day 12  ·  $25,000  ·  Level 4", 32,
          RectTransform::At({0.5f, 1.0f}, {0.0f, -20.0f}, {1200.0f, 50.0f}), kMuted,
          HAlign::Center);
}

}  // namespace

void RegisterShowcaseScene(engine::SceneManager& scenes) {
    // Hands over the builder function itself, and the name is what the scene is asked for by.
    scenes.Register("Showcase", Build);
}

}  // namespace quill
