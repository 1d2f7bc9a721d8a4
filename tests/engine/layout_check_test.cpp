// The layout check names labels that do not fit and widgets of one panel that cover each other.
#include "engine/layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets.h"
#include "engine_fixture.h"

namespace quill::engine {
namespace {

using testing::EngineTest;

Text& AddLabel(SceneObject& parent, const std::string& name, const std::string& text, Vec2 at,
               Vec2 size) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = RectTransform::At({0.0f, 0.0f}, at, size);
    return o.AddComponent<Text>(text, 32);
}

Button& AddButton(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = RectTransform::At({0.0f, 0.0f}, at, size);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
}

TEST_F(EngineTest, TheLayoutCheckNamesWhatDoesNotFitAndWhatOverlapsWithinAPanel) {
    Text* title = nullptr;
    Build([&](Scene& s) {
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.rect = RectTransform::Stretch();
        SceneObject& window = canvas.CreateChild("Window");
        window.rect = RectTransform::At({0.0f, 0.0f}, {100, 100}, {800, 600});
        title = &AddLabel(window, "Title", "Investments", {20, 20}, {400, 60});
        Button& ok = AddButton(window, "Ok", {20, 400}, {300, 100});
        AddLabel(ok.object(), "Label", "Ok", {10, 10}, {280, 80});  // inside its button: fine
        AddButton(window, "Cancel", {250, 420}, {300, 100});        // covers Ok
        AddButton(window, "Help", {320, 300}, {100, 100});          // touches Ok's corner only
        // A dialog over its dimmer takes the window out of use: lying over it is no fault.
        SceneObject& dimmer = canvas.CreateChild("Dialog");
        dimmer.rect = RectTransform::Stretch();
        dimmer.AddComponent<Image>("", Color::Rgb(0x000000, 0.5f));
        SceneObject& dialog = dimmer.CreateChild("Card");
        dialog.rect = RectTransform::At({0.0f, 0.0f}, {100, 100}, {800, 600});
        dialog.AddComponent<Image>();
        AddButton(dialog, "Yes", {20, 20}, {760, 560});
        SceneObject& hidden = canvas.CreateChild("Hidden");
        AddLabel(hidden, "Text", "A caption far too long for its tiny box", {0, 0}, {40, 20});
        hidden.SetActive(false);
    });
    EXPECT_EQ(CheckLayout(app.scenes()),
              (std::vector<std::string>{"overlap: Canvas/Window/Ok and Canvas/Window/Cancel"}));

    // Made too narrow on purpose, the title shrinks to its floor and is still cut.
    title->object().rect.size = {60, 60};
    const auto faults = CheckLayout(app.scenes());
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0].rfind("does not fit: Canvas/Window/Title \"Investments\" in 60x60", 0), 0u)
        << faults[0];

    // A text drawn beside a button, not over it, is no overlap even when its box is wide.
    title->object().rect = RectTransform::At({0.0f, 0.0f}, {20, 400}, {600, 100});
    title->align = HAlign::Right;
    title->SetText("Hi");
    EXPECT_EQ(CheckLayout(app.scenes()),
              (std::vector<std::string>{"overlap: Canvas/Window/Ok and Canvas/Window/Cancel"}));
}

// The UI scale grows a marked panel about its anchor, and the card of a marked dimmer, as far
// as each stays inside the canvas; the rest keeps its size, and taps land where it is drawn.
TEST_F(EngineTest, TheUiScaleGrowsMarkedPanelsInsideTheCanvasAndTheCheckSeesThem) {
    SceneObject* card = nullptr;
    SceneObject* corner = nullptr;
    SceneObject* wide = nullptr;
    SceneObject* hud = nullptr;
    Build([&](Scene& s) {
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.rect = RectTransform::Stretch();
        SceneObject& dimmer = canvas.CreateChild("Dimmer");
        dimmer.rect = RectTransform::Stretch();
        dimmer.grows = true;
        card = &dimmer.CreateChild("Card");
        card->rect = RectTransform::Centered({800, 300});
        AddButton(*card, "Ok", {0, 0}, {200, 100});
        corner = &canvas.CreateChild("Corner");  // a notice in the top-right corner
        corner->rect = RectTransform::At({1.0f, 0.0f}, {-100, 100}, {200, 100});
        corner->rect.pivot = {1.0f, 0.0f};
        corner->grows = true;
        wide = &canvas.CreateChild("Wide");  // already as wide as the margin allows
        wide->rect = RectTransform::Centered({1904, 200}, {0, 400});
        wide->grows = true;
        hud = &canvas.CreateChild("Hud");
        hud->rect = RectTransform::At({0.0f, 0.0f}, {10, 10}, {300, 100});
    });
    const RectF card_at = card->ScreenRect();
    app.engine().SetUiScale(2.0f);
    // The card grows by the whole scale about the canvas's middle.
    const RectF grown = card->ScreenRect();
    EXPECT_NEAR(grown.w / card_at.w, 2.0f, 1e-4f);
    EXPECT_NEAR(grown.x + grown.w * 0.5f, 960.0f, 1e-3f);
    // The corner grows about the canvas's corner it hangs from: its distance from it too.
    EXPECT_EQ(corner->ScreenRect(), (RectF{1320, 200, 400, 200}));
    EXPECT_EQ(wide->ScreenRect(), wide->LayoutRect());
    EXPECT_EQ(hud->ScreenRect(), hud->LayoutRect());
    // A tap on the grown button's middle reaches it, where the button was laid out does not.
    const RectF ok = card->FindChild("Ok")->ScreenRect();
    EXPECT_EQ(app.engine().ButtonAt(ok.Center()), card->FindChild("Ok")->GetComponent<Button>());
    EXPECT_EQ(app.engine().ButtonAt({card_at.x + 5.0f, card_at.y + 5.0f}), nullptr);
    EXPECT_TRUE(CheckLayout(app.scenes()).empty());

    // A button reaching past its card is pushed out of the window once the card grows.
    AddButton(*card, "Far", {600, 400}, {200, 100});
    app.engine().SetUiScale(1.0f);
    EXPECT_TRUE(CheckLayout(app.scenes()).empty());
    app.engine().SetUiScale(2.0f);
    EXPECT_EQ(CheckLayout(app.scenes()),
              (std::vector<std::string>{"outside the window: Canvas/Dimmer/Card/Far"}));
}

// Each label's contrast is read on the drawn picture against what lies under its text: pale
// grey on white is named, ink on white and cream on a dark field pass.
TEST_F(EngineTest, TheLayoutCheckReadsEachLabelsContrastOnTheDrawnPicture) {
    Build([&](Scene& s) {
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.rect = RectTransform::Stretch();
        SceneObject& light = canvas.CreateChild("Light");
        light.rect = RectTransform::At({0.0f, 0.0f}, {100, 100}, {800, 300});
        light.AddComponent<Image>("", Color::Rgb(0xffffff));
        AddLabel(light, "Ink", "Readable", {20, 20}, {700, 60}).color = Color::Rgb(0x3b2a20);
        AddLabel(light, "Pale", "Faint", {20, 120}, {700, 60}).color = Color::Rgb(0xaaaaaa);
        SceneObject& dark = canvas.CreateChild("Dark");
        dark.rect = RectTransform::At({0.0f, 0.0f}, {100, 500}, {800, 200});
        dark.AddComponent<Image>("", Color::Rgb(0x3b2a20));
        AddLabel(dark, "Cream", "Readable", {20, 20}, {700, 60}).color = Color::Rgb(0xfff3e0);
    });
    Frame();
    const auto faults = app.CheckLayoutDrawn();
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0].rfind("low contrast: Canvas/Light/Pale \"Faint\" at 2.3", 0), 0u)
        << faults[0];
    // The measure itself: black on white is the most there is, #777 on white just short of 4.5.
    EXPECT_NEAR(ContrastRatio(Color::Rgb(0x000000), Color::Rgb(0xffffff)), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(Color::Rgb(0xffffff), Color::Rgb(0x777777)), 4.48f, 0.01f);
    // Without a picture the check has nothing to read contrast on.
    EXPECT_TRUE(CheckLayout(app.scenes()).empty());
}

// Panels in use must not draw over each other: a button over another panel's card, a pop-up's
// picture over the dock, a notice over the window it reports on; the room under them all is
// the ground. A window over its dimmer with a bare card is named; a filled one is not.
TEST_F(EngineTest, TheLayoutCheckNamesWhatCoversAnotherPanelAndBareWindows) {
    SceneObject* window = nullptr;
    SceneObject* notice = nullptr;
    SceneObject* list = nullptr;
    Build([&](Scene& s) {
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.rect = RectTransform::Stretch();
        SceneObject& room = canvas.CreateChild("Room", 0);
        room.rect = RectTransform::Stretch();
        AddButton(room, "Sofa", {0, 300}, {600, 400});  // under the HUD's card: the ground
        SceneObject& card = canvas.CreateChild("ProjectCard", 1);
        card.rect = RectTransform::At({0.0f, 0.0f}, {20, 300}, {460, 220});
        card.AddComponent<Image>();
        card.AddComponent<Button>();
        SceneObject& dock = canvas.CreateChild("Dock", 1);
        dock.rect = RectTransform::Stretch();
        AddButton(dock, "Team", {1800, 300}, {100, 100});
        SceneObject& switcher = canvas.CreateChild("Switch", 1);
        switcher.rect = RectTransform::At({0.0f, 0.0f}, {30, 280}, {104, 104});
        switcher.AddComponent<Image>();
        switcher.AddComponent<Button>();
        SceneObject& popup = canvas.CreateChild("Popup", 2);
        popup.rect = RectTransform::At({0.0f, 0.0f}, {1500, 250}, {340, 300});
        popup.AddComponent<Image>();  // its picture alone hides the dock's button
        window = &canvas.CreateChild("Window", 3);
        window->rect = RectTransform::Stretch();
        window->AddComponent<Image>("", Color::Rgb(0x000000, 0.5f));
        SceneObject& body = window->CreateChild("Card");
        body.rect = RectTransform::Centered({1200, 700});
        body.AddComponent<Image>();
        list = &body.CreateChild("List");
        list->rect = RectTransform::At({0.0f, 0.0f}, {50, 150}, {1100, 500});
        list->AddComponent<Image>();
        AddLabel(*list, "Empty", "Nothing here", {20, 20}, {400, 60});
        AddButton(body, "Ok", {900, 20}, {250, 100});
        window->SetActive(false);
        notice = &canvas.CreateChild("Notice", 4);
        notice->rect = RectTransform::At({0.0f, 0.0f}, {760, 300}, {400, 120});
        notice->AddComponent<Image>().raycast_target = false;
        notice->SetActive(false);
    });
    EXPECT_EQ(CheckLayout(app.scenes()),
              (std::vector<std::string>{"covers: Canvas/Switch over Canvas/ProjectCard",
                                        "covers: Canvas/Popup over Canvas/Dock/Team"}));

    // The open window hides the HUD; its list's one line in a large field is a bare window, and
    // the notice over it covers its OK button.
    window->SetActive(true);
    notice->SetActive(true);
    notice->rect.position = {1200, 180};
    EXPECT_EQ(CheckLayout(app.scenes()),
              (std::vector<std::string>{
                  "mostly empty: Canvas/Window/Card/List of Canvas/Window, 96 % bare",
                  "covers: Canvas/Notice over Canvas/Window/Card/Ok"}));
    // Filled with rows, the list is no longer bare; the notice moved clear covers nothing.
    for (int i = 0; i < 4; ++i)
        AddButton(*list, "Row" + std::to_string(i), {20, 100 + 90.0f * i}, {1060, 80});
    notice->rect.position = {760, 920};
    const auto faults = CheckLayout(app.scenes());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// A label's contrast is read on what lies under its letters: cream text across a bar whose
// light fill reads poorly is named, though the bar's dark rest and the field around it read
// well; the anti-aliased edges of letters on one ground are no second ground.
TEST_F(EngineTest, TheLayoutCheckReadsContrastUnderTheGlyphsOnEveryGround) {
    SceneObject* fill = nullptr;
    Build([&](Scene& s) {
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.rect = RectTransform::Stretch();
        SceneObject& hud = canvas.CreateChild("Hud");
        hud.rect = RectTransform::At({0.0f, 0.0f}, {100, 100}, {800, 200});
        hud.AddComponent<Image>("", Color::Rgb(0x3b2a20));
        SceneObject& bar = hud.CreateChild("Bar");
        bar.rect = RectTransform::At({0.0f, 0.0f}, {100, 60}, {500, 60});
        bar.AddComponent<Image>("", Color::Rgb(0x5c3d2e));
        fill = &bar.CreateChild("Fill");
        fill->rect = RectTransform::At({0.0f, 0.0f}, {0, 0}, {250, 60});
        fill->AddComponent<Image>("", Color::Rgb(0xf2c14e));
        Text& label = AddLabel(bar, "Label", "1,234 / 9,999", {0, 0}, {500, 60});
        label.color = Color::Rgb(0xfff3e0);
        label.align = HAlign::Center;
        label.valign = VAlign::Middle;
    });
    Frame();
    auto faults = app.CheckLayoutDrawn();
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0].rfind("low contrast: Canvas/Hud/Bar/Label \"1,234 / 9,999\" at 1.", 0), 0u)
        << faults[0];
    EXPECT_NE(faults[0].find("on #f2c14e"), std::string::npos) << faults[0];
    // A deep fill reads under cream text as well as the bar's rest.
    fill->GetComponent<Image>()->color = Color::Rgb(0x17665d);
    Frame();
    faults = app.CheckLayoutDrawn();
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// A finger's least target of 132 canvas pixels (44 CSS pixels on a phone 360 high): a small
// button is tappable when its reach is its own, a large one always; what an open window covers
// is not in use.
TEST_F(EngineTest, TheTapCheckNamesSmallButtonsWhoseReachIsShared) {
    SceneObject* window = nullptr;
    Build([&](Scene& s) {
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.rect = RectTransform::Stretch();
        SceneObject& bar = canvas.CreateChild("Bar");
        bar.rect = RectTransform::Stretch();
        AddButton(bar, "Near0", {100, 100}, {80, 80});
        AddButton(bar, "Near1", {200, 100}, {80, 80});   // 20 apart: the reaches meet
        AddButton(bar, "Far", {600, 100}, {80, 80});     // alone
        AddButton(bar, "Big", {100, 600}, {300, 140});   // large enough by itself...
        AddButton(bar, "Beside", {420, 600}, {80, 80});  // ...but this one's reach runs into it
        AddButton(bar, "Locked", {200, 600}, {80, 80}).SetInteractable(false);
        window = &canvas.CreateChild("Window");
        window->rect = RectTransform::Stretch();
        window->AddComponent<Image>();  // takes every tap
        AddButton(*window, "Ok", {800, 800}, {300, 140});
        window->SetActive(false);
    });
    EXPECT_EQ(
        CheckTapReach(app.scenes(), 132.0f),
        (std::vector<std::string>{
            "too small to tap: Canvas/Bar/Near0 80x80, its reach shared with Canvas/Bar/Near1",
            "too small to tap: Canvas/Bar/Near1 80x80, its reach shared with Canvas/Bar/Near0",
            "too small to tap: Canvas/Bar/Beside 80x80, its reach shared with Canvas/Bar/Big"}));
    window->SetActive(true);
    EXPECT_TRUE(CheckTapReach(app.scenes(), 132.0f).empty());
}

}  // namespace
}  // namespace quill::engine
