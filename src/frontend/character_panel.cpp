// Builds the character-creation panel: the portrait with its arrows, then the avatar, class
// and name steps, each laid over the one before it.
#include <string>

#include "engine/widgets.h"
#include "frontend/menu_logic.h"
#include "frontend/menu_scene.h"
#include "frontend/menu_style.h"
#include "scene/widgets/name_field.h"

namespace quill {

namespace {

using engine::Color;
using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using namespace menu_style;

// Lays out the creation window at fixed canvas sizes and wires it to MenuLogic in both directions.
// Buttons call methods of the logic, while the logic receives raw pointers to the parts it later
// fills, shows or hides. Everything is built once and up front. The layer and the class and name
// steps start inactive, so moving through the flow means switching objects on and off, not
// building them. The order of creation matters, because a step made later has to lie over the
// earlier ones.
constexpr float kStepWidth = 820.0f;
constexpr float kStepHeight = 680.0f;
constexpr int kNameLimit = 20;

// One step of the flow, in the right column of the window. Later steps cover earlier ones.
SceneObject& Step(SceneObject& window, const std::string& name, const std::string& heading_key,
                  const std::string& body_key) {
    SceneObject& step = window.CreateChild(name);
    // The column fits the 1580 by 900 window: 660 + 820 = 1480 leaves 100 free on the right, and
    // 160 + 680 = 840 leaves 60 below.
    step.rect = RectTransform::At({0.0f, 0.0f}, {660.0f, 160.0f}, {kStepWidth, kStepHeight});
    // This fill hides the step underneath, which stays active; without it the earlier texts would
    // show through.
    step.AddComponent<engine::Image>("", kCream);
    KeyLabel(step, "Heading", heading_key, 52,
             RectTransform::At({0.0f, 0.0f}, {0.0f, 0.0f}, {kStepWidth, 80.0f}))
        .bold = true;
    // With an empty key no body label is made, and the step can use the space from 90 down for its
    // own content.
    if (!body_key.empty())
        KeyLabel(step, "Body", body_key, 34,
                 RectTransform::At({0.0f, 0.0f}, {0.0f, 90.0f}, {kStepWidth, 150.0f}), kMuted)
            .valign = engine::VAlign::Top;
    return step;
}

// The portrait belongs to the window and not to a step, so it stays in view through the whole
// flow. The row below it lines up with its edges: previous arrow 110 to 230, counter 230 to 430,
// next arrow 430 to 550, the same span as the 440 wide portrait starting at 110.
void BuildPortrait(SceneObject& window, MenuLogic& logic) {
    SceneObject& portrait = window.CreateChild("Portrait");
    portrait.rect = RectTransform::At({0.0f, 0.0f}, {110.0f, 170.0f}, {440.0f, 440.0f});
    portrait.AddComponent<engine::Image>("ui/round", kSand).shadow = true;
    SceneObject& avatar = portrait.CreateChild("Avatar");
    avatar.rect = RectTransform::Stretch(18.0f);
    auto& image = avatar.AddComponent<engine::Image>("");
    image.preserve_aspect = true;
    logic.PlayerSprite = &image;

    // The handlers hold the logic by reference, so it has to outlive these buttons.
    IconButton(window, "PrevButton", "menu/arrow_left", "button_secondary",
               RectTransform::At({0.0f, 0.0f}, {110.0f, 650.0f}, {120.0f, 120.0f}))
        .OnClick([&logic] { logic.prevAvatar(); });
    IconButton(window, "NextButton", "menu/arrow_right", "button_secondary",
               RectTransform::At({0.0f, 0.0f}, {430.0f, 650.0f}, {120.0f, 120.0f}))
        .OnClick([&logic] { logic.nextAvatar(); });
    auto& counter = Label(window, "AvatarCounter", "", 44,
                          RectTransform::At({0.0f, 0.0f}, {230.0f, 650.0f}, {200.0f, 120.0f}),
                          kMuted, HAlign::Center);
    counter.bold = true;
    logic.avatarCounter = &counter;
}

// Cards are placed by index: 0, 1 and 2 start at 0, 280 and 560, each 260 wide with a gap of 20,
// and the last ends at 820, exactly kStepWidth. A fourth card would run out of the step. The same
// index picks the icon and the three text keys, so each class needs all four resources.
void BuildClassCard(SceneObject& step, int classn, MenuLogic& logic) {
    const std::string n = std::to_string(classn);
    SceneObject& card = step.CreateChild("Class" + n + "Button");
    card.rect = RectTransform::At({0.0f, 0.0f}, {static_cast<float>(classn) * 280.0f, 100.0f},
                                  {260.0f, 550.0f});
    Panel(card, "panel", 40.0f);
    // The index is captured by value, since the parameter is gone by the time the card is clicked.
    card.AddComponent<engine::Button>().OnClick([&logic, classn] { logic.ConfirmClass(classn); });
    SceneObject& icon = card.CreateChild("Icon");
    icon.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 36.0f}, {150.0f, 150.0f});
    auto& image = icon.AddComponent<engine::Image>("menu/class_" + n);
    image.preserve_aspect = true;
    // The icon lies on top of the card's button and must not catch the pointer, or clicks on the
    // picture would miss the card.
    image.raycast_target = false;
    KeyLabel(card, "Name", "CLASS_NAME_" + n, 33,
             RectTransform::At({0.5f, 0.0f}, {0.0f, 200.0f}, {236.0f, 60.0f}), kInk, HAlign::Center)
        .bold = true;
    auto& desc = KeyLabel(card, "Description", "CLASS_DESC_" + n, 27,
                          RectTransform::At({0.5f, 0.0f}, {0.0f, 270.0f}, {220.0f, 150.0f}), kMuted,
                          HAlign::Center);
    desc.valign = engine::VAlign::Top;
    auto& perks = KeyLabel(card, "Perks", "CLASS_PERKS_" + n, 26,
                           RectTransform::At({0.5f, 1.0f}, {0.0f, -26.0f}, {236.0f, 110.0f}), kTeal,
                           HAlign::Center);
    perks.bold = true;
}

// The field (0 to 680) and the dice button (700 to 820) share one row that fills the step width.
// The field's pointer goes to the logic, which sets its placeholder again whenever the texts are
// refreshed.
void BuildNameStep(SceneObject& window, MenuLogic& logic) {
    SceneObject& step = Step(window, "NameUI", "CREATE_NAME", "CREATE_NAME_BODY");
    SceneObject& field_object = step.CreateChild("NameField");
    field_object.rect = RectTransform::At({0.0f, 0.0f}, {0.0f, 270.0f}, {680.0f, 120.0f});
    field_object.AddComponent<engine::Image>("ui/field").slice = 24.0f;
    logic.nameField = &ui::MakeNameField(
        field_object, {.limit = kNameLimit, .font_size = 46, .padding = 30.0f, .hint_size = 28},
        step, RectTransform::At({0.0f, 0.0f}, {0.0f, 400.0f}, {kStepWidth, 80.0f}));

    IconButton(step, "DiceButton", "menu/dice", "button_secondary",
               RectTransform::At({0.0f, 0.0f}, {700.0f, 270.0f}, {120.0f, 120.0f}))
        .OnClick([&logic] { logic.SuggestName(); });

    auto& start = MakeButton(step, "StartButton", "CREATE_START", "button",
                             RectTransform::At({0.0f, 1.0f}, {0.0f, -24.0f}, {560.0f, 130.0f}), 46);
    start.OnClick([&logic] { logic.saveCharacter(); });
    logic.nameButton = &start;
    // MenuLogic::Update validates the input only while this object is active in the hierarchy, so
    // both the step and the layer around it must be shown.
    logic.nameUI = &step;
    step.SetActive(false);
}

}  // namespace

void BuildCharacterPanel(SceneObject& canvas, MenuLogic& logic) {
    SceneObject& layer =
        Shade(canvas, "CreationPanel", Color::Rgb(0x2b1d16, 0.35f), ui::Layer::Windows);
    // Nothing is kept before the last step: Escape leaves the creation for the menu.
    layer.AddComponent<ui::EscapeCloses>();
    SceneObject& window = layer.CreateChild("Window");
    window.rect = RectTransform::Centered({1580.0f, 900.0f});
    Panel(window, "panel", 40.0f);
    SceneObject& header = window.CreateChild("Header");
    header.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 0.0f}, {1580.0f, 120.0f});
    Panel(header, "panel_header", 40.0f).shadow = false;
    KeyLabel(header, "Heading", "CREATE_TITLE", 52, RectTransform::Stretch(), kCream,
             HAlign::Center)
        .bold = true;

    BuildPortrait(window, logic);

    // The first step stays active and needs no pointer in the logic: it is seen whenever the two
    // steps above it are hidden.
    SceneObject& avatar_step = Step(window, "AvatarUI", "CREATE_AVATAR", "CREATE_AVATAR_HINT");
    MakeButton(avatar_step, "ConfirmButton", "CREATE_NEXT", "button",
               RectTransform::At({0.0f, 1.0f}, {0.0f, -24.0f}, {460.0f, 130.0f}), 46)
        .OnClick([&logic] { logic.goNextFromAvatar(); });

    SceneObject& class_step = Step(window, "ClassUI", "CREATE_CLASS", "");
    for (int c = 0; c < 3; ++c) BuildClassCard(class_step, c, logic);
    logic.classUI = &class_step;
    class_step.SetActive(false);

    // Built last so that it covers the class step.
    BuildNameStep(window, logic);

    logic.creationUI = &layer;
    // Hidden until MenuLogic::StartShowCreation activates it in the middle of the fade.
    layer.SetActive(false);
}

}  // namespace quill
