// Pointer delivery to buttons and fields, the input guard, the world hit test, touch phases and
// keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics.h"
#include "engine/widgets.h"
#include "engine_fixture.h"

namespace quill::engine {
namespace {

using testing::EngineTest;

// Feeds mouse, touch, key and text events into the engine and checks who receives them and what
// changes. Most tests build a small scene on the headless app, inject events or use its tap and
// drag helpers, run frames so the events are delivered, and then read click counters, field text,
// carets or pixels. The input state tests at the end need no scene and step Input frame by frame
// themselves. Injected events take effect when a frame begins, so a test that checks a press and
// its release apart runs a frame between them.
struct Clicks {
    int back = 0;
    int front = 0;
};

// Back covers x 100 to 500 and Front x 300 to 700, both y 100 to 300. So x 150 hits Back alone,
// 350 hits both, and 650 hits Front alone; the tests below use these points.
class ButtonTest : public EngineTest {
  protected:
    // Two overlapping buttons; the front one is drawn later, so it is on top.
    void SetUp() override {
        EngineTest::SetUp();
        Build([&](Scene& s) {
            SceneObject& canvas = s.CreateObject("Canvas");
            canvas.rect = RectTransform::Stretch();
            SceneObject& back = canvas.CreateChild("Back");
            back.rect = RectTransform::At({0.0f, 0.0f}, {100.0f, 100.0f}, {400.0f, 200.0f});
            back.AddComponent<Image>();
            back_button = &back.AddComponent<Button>();
            back_button->OnClick([&] { ++clicks.back; });
            SceneObject& front = canvas.CreateChild("Front");
            front.rect = RectTransform::At({0.0f, 0.0f}, {300.0f, 100.0f}, {400.0f, 200.0f});
            front.AddComponent<Image>();
            front_button = &front.AddComponent<Button>();
            front_button->OnClick([&] { ++clicks.front; });
            // A label in the front button takes no hits of its own: the press goes through.
            SceneObject& caption = front.CreateChild("Caption");
            caption.rect = RectTransform::Stretch();
            caption.AddComponent<Text>("Go");
        });
    }
    Clicks clicks;
    Button* back_button = nullptr;
    Button* front_button = nullptr;
};

// Presses are resolved from the top of the drawing order down, and the first object that takes
// hits decides. A hit on something inside a button counts for that button.
TEST_F(ButtonTest, PressGoesToTheTopmostButtonUnderThePointer) {
    app.TapAt({350.0f, 200.0f});  // where they overlap
    EXPECT_EQ(clicks.front, 1);
    EXPECT_EQ(clicks.back, 0);
    app.TapAt({150.0f, 200.0f});  // the back button alone
    EXPECT_EQ(clicks.back, 1);
    EXPECT_TRUE(app.Tap("Canvas/Front/Caption"));
    EXPECT_EQ(clicks.front, 2);
    app.TapAt({1500.0f, 900.0f});  // nothing there
    // The sum is still the one click on Back and the two on Front, so the tap on empty canvas
    // reached neither.
    EXPECT_EQ(clicks.front + clicks.back, 3);
}

// Locking and hiding differ: a locked button stays in the hit test and swallows the press, while
// an inactive one leaves the hit test and lets the press reach Back.
TEST_F(ButtonTest, HiddenOrDisabledTopButtonsChangeWhoGetsThePress) {
    front_button->SetInteractable(false);
    app.TapAt({350.0f, 200.0f});
    // A locked button still covers what is under it, as a panel would.
    EXPECT_EQ(clicks.front + clicks.back, 0);
    front_button->object().SetActive(false);
    app.TapAt({350.0f, 200.0f});
    EXPECT_EQ(clicks.back, 1);
}

TEST_F(ButtonTest, BroughtToTheFrontAnObjectTakesThePressesOfItsSiblings) {
    // Later siblings are drawn over earlier ones, and the hit test follows the same order, so this
    // one move changes both the picture and the receiver of presses in the overlap.
    back_button->object().SetAsLastSibling();
    SceneObject& canvas = *back_button->object().parent();
    EXPECT_EQ(&canvas.Child(canvas.ChildCount() - 1), &back_button->object());
    app.TapAt({350.0f, 200.0f});
    EXPECT_EQ(clicks.back, 1);
    EXPECT_EQ(clicks.front, 0);
    EXPECT_NE(app.Find("Canvas/Back"), nullptr);  // still found by its path
    app.TapAt({650.0f, 200.0f});                  // the front button alone
    EXPECT_EQ(clicks.front, 1);
}

TEST_F(ButtonTest, AHigherLayerCoversChildrenMadeLaterOrBroughtToTheFrontBelowIt) {
    SceneObject& canvas = *back_button->object().parent();
    // The second argument is the layer. Children are kept ordered by layer first, so Late, made
    // after Cover but on the default layer, is placed before it.
    SceneObject& cover = canvas.CreateChild("Cover", 1);
    cover.rect = RectTransform::At({0.0f, 0.0f}, {250.0f, 100.0f}, {200.0f, 200.0f});
    cover.AddComponent<Image>();
    SceneObject& late = canvas.CreateChild("Late");
    late.rect = cover.rect;
    late.AddComponent<Image>();
    int late_clicks = 0;
    late.AddComponent<Button>().OnClick([&] { ++late_clicks; });
    // Last sibling means last within its own layer. The order goes from Back, Front, Late, Cover
    // to Front, Late, Back, Cover.
    back_button->object().SetAsLastSibling();
    std::vector<std::string> order;
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i) order.push_back(canvas.Child(i).name());
    EXPECT_EQ(order, (std::vector<std::string>{"Front", "Late", "Back", "Cover"}));
    app.TapAt({350.0f, 200.0f});  // under the cover, over all three buttons
    // Cover has an image but no button and spans x 250 to 450, so it takes the press at 350 and
    // nobody is clicked.
    EXPECT_EQ(clicks.front + clicks.back + late_clicks, 0);
    cover.SetActive(false);
    app.TapAt({350.0f, 200.0f});
    // With Cover hidden, Back is the last of the three buttons at this point and wins over both
    // Front and Late.
    EXPECT_EQ(clicks.back, 1);
}

// A click is counted on release, and only if the release lands on the button that took the press.
// Between the two the button is pressed and shows its pressed tint.
TEST_F(ButtonTest, ClickNeedsTheReleaseOverTheSameButtonAndTintsWhileHeld) {
    Input& in = app.input();
    in.InjectMouseButton(0, true, {350.0f, 200.0f});
    Frame();
    EXPECT_TRUE(front_button->pressed());
    EXPECT_EQ(front_button->CurrentTint(), front_button->pressed_tint);
    // Back lies under this release but did not take the press, so it must not click either.
    in.InjectMouseButton(0, false, {150.0f, 200.0f});  // slid off onto the back button
    Frame();
    EXPECT_EQ(clicks.front + clicks.back, 0);
    EXPECT_FALSE(front_button->pressed());
    EXPECT_EQ(front_button->CurrentTint(), front_button->normal_tint);

    // A touch works the same way as the mouse.
    in.InjectTouch(7, TouchPhase::Began, {350.0f, 200.0f});
    Frame();
    in.InjectTouch(7, TouchPhase::Ended, {350.0f, 200.0f});
    Frame();
    EXPECT_EQ(clicks.front, 1);
}

// Small buttons a finger's breadth apart, on a bar that takes taps, and one alone on the canvas.
class FingerReachTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Build([&](Scene& s) {
            SceneObject& canvas = s.CreateObject("Canvas");
            canvas.rect = RectTransform::Stretch();
            SceneObject& bar = canvas.CreateChild("Bar");
            bar.rect = RectTransform::At({0.0f, 0.0f}, {0.0f, 0.0f}, {1920.0f, 200.0f});
            bar.AddComponent<Image>();
            Small(bar, "A", {100.0f, 50.0f});
            Small(bar, "B", {300.0f, 50.0f});
            Small(canvas, "Lone", {100.0f, 210.0f});
        });
        // The buttons are 60 pixels wide and 72 short of this size, which makes 36 more on each
        // side. A then reaches x 64 to 196 and y 14 to 146, B reaches x 264 to 396, and Lone
        // reaches y 174 to 306.
        app.engine().SetMinTapSize(132.0f);
    }
    void Small(SceneObject& parent, const std::string& name, Vec2 at) {
        SceneObject& o = parent.CreateChild(name);
        o.rect = RectTransform::At({0.0f, 0.0f}, at, {60.0f, 60.0f});
        o.AddComponent<Image>();
        // The name is captured by value because the handler runs long after this call and its
        // argument are gone.
        o.AddComponent<Button>().OnClick([this, name] { clicked.push_back(name); });
    }
    // A frame runs after each event, so the press is handled before the lift arrives, as with a
    // finger held for a moment.
    void Finger(Vec2 down, Vec2 up) {
        app.input().InjectTouch(1, TouchPhase::Began, down);
        Frame();
        app.input().InjectTouch(1, TouchPhase::Ended, up);
        Frame();
    }
    std::vector<std::string> clicked;
};

TEST_F(FingerReachTest, AFingerNearASmallButtonTapsItWithinItsPanelButAMouseMustBeOnIt) {
    const struct {
        Vec2 at;
        const char* taps;
    } cases[] = {
        {{130.0f, 80.0f}, "A"},      // on it
        {{190.0f, 80.0f}, "A"},      // beside it, within its reach
        {{280.0f, 80.0f}, "B"},      // nearer B than A
        {{230.0f, 80.0f}, ""},       // between the two reaches
        {{130.0f, 300.0f}, "Lone"},  // below the lone one, on the bare canvas
        {{130.0f, 190.0f}, ""},      // the bar's bare part: the lone one is another panel's
    };
    // At x 280 only B's reach, from 264, holds the finger, and 230 lies between A's end at 196 and
    // B's start. The point at y 190 is inside Lone's reach, but the bar there takes the press, and
    // the search for a near button stays within the panel that was hit.
    for (const auto& c : cases) {
        clicked.clear();
        Finger(c.at, c.at);
        EXPECT_EQ(clicked,
                  c.taps[0] ? std::vector<std::string>{c.taps} : std::vector<std::string>{})
            << c.at.x << "," << c.at.y;
    }
    clicked.clear();
    // The lift at y 170 is below A's reach, which ends at 146, so the press is given up just as it
    // is for a slide off the button itself.
    Finger({190.0f, 80.0f}, {190.0f, 170.0f});  // slid out of A's reach before the lift
    app.TapAt({190.0f, 80.0f});                 // a mouse beside A
    EXPECT_TRUE(clicked.empty());
    app.engine().SetMinTapSize(0.0f);  // not set by a backend: only what is under the finger
    Finger({190.0f, 80.0f}, {190.0f, 80.0f});
    EXPECT_TRUE(clicked.empty());
}

// Two separate protections are checked: a press that began before the panel appeared cannot end as
// a click on it, and a press that begins too soon after it appeared is swallowed.
TEST_F(ButtonTest, AGuardedPanelTakesNoPressForItsFirstMomentsNorOneThatBeganBeforeIt) {
    SceneObject& front = *app.Find("Canvas/Front");
    front.SetActive(false);
    auto& guard = front.AddComponent<InputGuard>();
    // Held on the back button as the panel appears over it, released over the panel.
    app.input().InjectMouseButton(0, true, {350.0f, 200.0f});
    app.Step(1.0f / 60.0f);
    front.SetActive(true);
    // Waits until the guard's time is well over, so the release below is refused because of where
    // its press began and not because the guard is still active.
    app.RunSeconds(0.5);
    app.input().InjectMouseButton(0, false, {350.0f, 200.0f});
    app.Step(1.0f / 60.0f);
    EXPECT_EQ(clicks.front + clicks.back, 0);

    front.SetActive(false);
    // Showing the panel again restarts the guard. It still holds after 0.3 seconds and is over
    // once another 0.1 has passed.
    front.SetActive(true);
    app.RunSeconds(0.3);
    EXPECT_TRUE(guard.Guarding());
    app.TapAt({350.0f, 200.0f});
    EXPECT_EQ(clicks.front + clicks.back, 0) << "the press goes to nobody, not to the button under";
    app.RunSeconds(0.1);
    EXPECT_FALSE(guard.Guarding());
    app.TapAt({350.0f, 200.0f});
    EXPECT_EQ(clicks.front, 1);
}

TEST_F(ButtonTest, DestroyedHandlerIsNeverCalled) {
    int calls = 0;
    {
        // The handler lives as long as the returned Subscription. When the block ends it is
        // dropped, so the second tap calls the fixture's own handler but not this one.
        Subscription sub = front_button->AddOnClick([&] { ++calls; });
        app.TapAt({350.0f, 200.0f});
    }
    app.TapAt({350.0f, 200.0f});
    EXPECT_EQ(calls, 1);
    // Destroying the button while it is held: the release clicks nothing.
    app.input().InjectMouseButton(0, true, {350.0f, 200.0f});
    Frame();
    // The frame that follows lets the removal take effect before the button is released, so the
    // release finds the pressed button gone.
    front_button->object().Destroy();
    Frame();
    app.input().InjectMouseButton(0, false, {350.0f, 200.0f});
    Frame();
    // Two is the count from the two taps above. The release adds nothing to Front, and Back, now
    // exposed at this point, did not take the press and stays at zero.
    EXPECT_EQ(clicks.front, 2);
    EXPECT_EQ(clicks.back, 0);
}

// World y grows upwards and screen y downwards, so a point above the camera's centre has a smaller
// screen y. A tap is turned into a world point by the camera before the colliders are asked.
TEST_F(EngineTest, WorldHitTestGoesThroughTheCameraToTheTopmostCollider) {
    Collider2D* bot = nullptr;
    Collider2D* wall = nullptr;
    Camera* camera = nullptr;
    Build([&](Scene& s) {
        SceneObject& world = s.CreateObject("World");
        world.SetWorldSpace(true);
        SceneObject& cam = world.CreateChild("Camera");
        cam.position = {48.0f, 0.0f};
        camera = &cam.AddComponent<Camera>();
        // This is half the visible height in units, so 5 shows 10 units over the 1080 pixels.
        camera->orthographic_size = 5.0f;
        SceneObject& w = world.CreateChild("Wall");
        w.position = {48.0f, 0.0f};
        wall = &w.AddComponent<Collider2D>(Vec2{20.0f, 10.0f});
        SceneObject& b = world.CreateChild("Bot");
        b.position = {50.0f, 1.0f};
        bot = &b.AddComponent<Collider2D>(Vec2{1.0f, 1.0f});
    });
    ASSERT_EQ(app.engine().MainCamera(), camera);
    // 1080 pixels show 10 units: 108 px a unit, centred on the camera.
    const Vec2 bot_on_screen = camera->WorldToScreen({50.0f, 1.0f});
    EXPECT_NEAR(bot_on_screen.x, 960.0f + 2.0f * 108.0f, 1e-3f);
    EXPECT_NEAR(bot_on_screen.y, 540.0f - 108.0f, 1e-3f);
    const Vec2 back = camera->ScreenToWorld(bot_on_screen);
    EXPECT_NEAR(back.x, 50.0f, 1e-4f);
    EXPECT_NEAR(back.y, 1.0f, 1e-4f);
    // Viewport coordinates run from 0 to 1 with y counted from the bottom, so the bottom middle of
    // the screen is (0.5, 0).
    EXPECT_EQ(Camera::ScreenToViewport({960.0f, 1080.0f}), (Vec2{0.5f, 0.0f}));

    EXPECT_EQ(app.engine().OverlapPoint(camera->ScreenToWorld(bot_on_screen)), bot);
    // Sixty pixels past the bot's centre is about 0.56 units, just outside its half width of 0.5.
    // The wall, 20 units wide around x 48, still lies there.
    EXPECT_EQ(
        app.engine().OverlapPoint(camera->ScreenToWorld({960.0f + 2.0f * 108.0f + 60.0f, 432.0f})),
        wall);
    bot->object().SetActive(false);  // a hidden bot cannot be hit
    EXPECT_EQ(app.engine().OverlapPoint({50.0f, 1.0f}), wall);
    camera->object().position = {1000.0f, 0.0f};
    // The same pixel now shows the world near x 1002, far from both colliders, so a null result
    // proves that the camera's position is used.
    EXPECT_EQ(app.engine().OverlapPoint(camera->ScreenToWorld(bot_on_screen)), nullptr);
}

TEST_F(EngineTest, AClickPutsTheCaretWhereItLandsAndASuggestedTextLeavesItAtTheEnd) {
    InputField* field = nullptr;
    Text* label = nullptr;
    Build([&](Scene& s) {
        SceneObject& o = s.CreateObject("Name");
        o.rect = RectTransform::Centered({600.0f, 100.0f});
        o.AddComponent<Image>();
        field = &o.AddComponent<InputField>();
        SceneObject& shown = o.CreateChild("Text");
        shown.rect = RectTransform::Stretch();
        label = &shown.AddComponent<Text>("", 40);
        label->align = HAlign::Left;
    });
    Frame();
    field->SetText("Ivan");
    EXPECT_EQ(field->caret(), 4u) << "typing goes after a suggested name";
    const RectF box = label->object().ScreenRect();
    const TextFit& fit = label->Fitted({box.w, box.h});
    // Without fonts there is no width to place the clicks by, so the rest would check nothing.
    if (!fit.measured) GTEST_SKIP() << "no fonts to measure with";
    // Measured at the size the label was fitted to, which may be smaller than the 40 asked for;
    // the width at any other size would put the click on the wrong letter.
    const float two = static_cast<float>(LayOutText({{"Iv", false}}, fit.size, 0)->width);
    const float y = box.y + box.h * 0.5f;
    // The three points are just inside the left edge, just past the second letter, and near the
    // right edge far beyond the text, where the caret goes to the end.
    const std::pair<float, std::size_t> clicks[] = {
        {box.x + 1.0f, 0u}, {box.x + two + 1.0f, 2u}, {box.x + box.w - 5.0f, 4u}};
    for (const auto& [x, caret] : clicks) {
        app.TapAt({x, y});
        EXPECT_TRUE(field->focused());
        EXPECT_EQ(field->caret(), caret) << "a click at " << x - box.x;
    }
    app.TapAt({box.x + 1.0f, y});
    app.input().InjectText("O");
    // With the caret at 0, "O" makes "OIvan" and leaves the caret after it, so Delete takes the
    // "I". Both events arrive in one frame and must be applied in the order they were injected.
    app.input().InjectKey(Key::Delete);
    Frame();
    EXPECT_EQ(field->text(), "Ovan");
}

TEST_F(EngineTest, InputFieldTakesTypingWithinItsLimitInCharacters) {
    InputField* field = nullptr;
    std::string ended;
    Build([&](Scene& s) {
        SceneObject& o = s.CreateObject("Name");
        o.rect = RectTransform::Centered({600.0f, 100.0f});
        o.AddComponent<Image>();
        field = &o.AddComponent<InputField>();
        field->character_limit = 5;
        field->placeholder = "Name";
        o.CreateChild("Text").AddComponent<Text>();
    });
    Frame();
    EXPECT_EQ(app.TextOf("Name/Text"), "Name");  // the placeholder while empty
    app.input().InjectText("Пётр");
    Frame();
    EXPECT_EQ(field->text(), "");  // no focus yet
    // The subscription is kept in a variable because dropping it would detach the handler before
    // the edit ends.
    auto sub = field->on_end_edit.Add([&](const std::string& t) { ended = t; });
    app.Tap("Name");
    ASSERT_TRUE(field->focused());
    app.input().InjectText("Пётр I");  // six characters, eleven bytes
    Frame();
    // The limit of five keeps the four letters and the space and drops the sixth character. Text
    // beyond the limit is cut, not refused as a whole.
    EXPECT_EQ(field->text(), "Пётр ");
    app.input().InjectKey(Key::Backspace);
    app.input().InjectKey(Key::Backspace);
    // Each Backspace removes one whole character, first the space and then a two-byte letter,
    // which leaves three letters for the "!" to follow.
    Frame();
    app.input().InjectText("!");
    Frame();
    EXPECT_EQ(field->text(), "Пёт!");
    EXPECT_EQ(app.TextOf("Name/Text"), "Пёт!");
    app.TapAt({10.0f, 10.0f});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, "Пёт!");
}

// A name field as the creation panel has one: left-aligned, one line, a limit in characters.
class FieldTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The white background gives the pixel test a known light colour behind the text, and
        // wrapping is off so that each caret position lies on a single line.
        Build([&](Scene& s) {
            SceneObject& o = s.CreateObject("Name");
            o.rect = RectTransform::Centered({900.0f, 100.0f});
            o.AddComponent<Image>().color = Color::Rgb(0xffffff);
            field = &o.AddComponent<InputField>();
            field->character_limit = 14;
            SceneObject& shown = o.CreateChild("Text");
            shown.rect = RectTransform::Stretch();
            label = &shown.AddComponent<Text>("", 40);
            label->align = HAlign::Left;
            label->wrap = false;
        });
        Frame();
        // Leaves the field focused, since keys and text go only to the focused field. The frame
        // before it lets the scene start.
        app.Tap("Name");
    }
    // Canvas x of the boundary before character `chars` of the field's text; nullopt without
    // fonts to measure with.
    std::optional<float> XBefore(std::size_t chars) const {
        const RectF box = label->object().ScreenRect();
        const TextFit& fit = label->Fitted({box.w, box.h});
        if (!fit.measured) return std::nullopt;
        std::string prefix;
        std::size_t seen = 0;
        for (char c : field->text()) {
            // UTF-8 continuation bytes have 10 as their top bits and are copied without being
            // counted. For "Пётр" and chars 2 the loop stops at the third letter's lead byte, with
            // four bytes in the prefix. A count past the end takes the whole text.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && seen++ == chars) break;
            prefix += c;
        }
        // The boundary before the first character is the left edge of the box, so nothing has to
        // be laid out.
        if (prefix.empty()) return box.x;
        return box.x + static_cast<float>(LayOutText({{prefix, false}}, fit.size, 0)->width);
    }
    float MiddleY() const { return label->object().ScreenRect().Center().y; }

    InputField* field = nullptr;
    Text* label = nullptr;
};

// One thing the player does: a key with its modifiers, or typed text.
struct Edit {
    Key key = Key::Unknown;
    unsigned mods = kModNone;
    // Null marks a key edit. When it is set, the loop in the test injects this text and ignores
    // key and mods.
    const char* typed = nullptr;
};
Edit K(Key key, unsigned mods = kModNone) {
    return {key, mods, nullptr};
}
// Letter keys use the code of the lower-case letter, so pass 'c' and not 'C'.
Edit Ctrl(char letter) {
    return {static_cast<Key>(letter), kModCtrl, nullptr};
}
Edit T(const char* typed) {
    return {Key::Unknown, kModNone, typed};
}

TEST_F(FieldTest, ShiftKeysSelectAndTypingOrDeletingOrTheClipboardReplacesTheSelection) {
    ASSERT_TRUE(field->focused());
    // Positions count characters, not bytes. The limit is 14 and the starting text has 11, so a
    // paste of "Ёжиков" at the end gets in three letters. In the last case the field is full,
    // selecting one letter frees one place, and of "Ли" only "Л" fits.
    struct Case {
        const char* what;
        const char* clipboard_before;
        std::vector<Edit> edits;
        const char* text;
        // The anchor is the end that stays put and the caret the end that moves, so Shift+Home
        // from the end gives anchor 11 and caret 0. Equal values mean that nothing is selected.
        std::size_t anchor, caret;
        const char* clipboard;
    };
    const Edit shift_left = K(Key::Left, kModShift);
    // Every case starts from "Пётр Иванов" (eleven characters, twenty bytes), caret at the end.
    const Case cases[] = {
        {"two letters selected back, typing replaces them",
         "",
         {shift_left, shift_left, T("ич")},
         "Пётр Иванич",
         11,
         11,
         ""},
        {"Shift+Home selects to the start",
         "",
         {K(Key::Home, kModShift)},
         "Пётр Иванов",
         11,
         0,
         ""},
        {"Backspace takes the selection, not a letter more",
         "",
         {shift_left, shift_left, shift_left, K(Key::Backspace)},
         "Пётр Ива",
         8,
         8,
         ""},
        {"Delete takes the selection",
         "",
         {K(Key::Home), K(Key::Right, kModShift), K(Key::Delete)},
         "ётр Иванов",
         0,
         0,
         ""},
        {"Left ends a selection at its start",
         "",
         {K(Key::Home, kModShift), K(Key::Left)},
         "Пётр Иванов",
         0,
         0,
         ""},
        {"Right ends a selection at its end",
         "",
         {K(Key::Home), K(Key::End, kModShift), K(Key::Right)},
         "Пётр Иванов",
         11,
         11,
         ""},
        {"Shift+Left at the start stays there",
         "",
         {K(Key::Home), shift_left},
         "Пётр Иванов",
         0,
         0,
         ""},
        {"a copy takes whole two-byte letters",
         "",
         {K(Key::Home), K(Key::Right, kModShift), K(Key::Right, kModShift), Ctrl('c')},
         "Пётр Иванов",
         0,
         2,
         "Пё"},
        {"a copy of nothing keeps the clipboard", "old", {Ctrl('c')}, "Пётр Иванов", 11, 11, "old"},
        {"Ctrl+A then Ctrl+X empties the field into the clipboard",
         "",
         {Ctrl('a'), Ctrl('x')},
         "",
         0,
         0,
         "Пётр Иванов"},
        {"a cut of nothing changes nothing", "old", {Ctrl('x')}, "Пётр Иванов", 11, 11, "old"},
        {"a paste goes in at the caret",
         "Ёж",
         {K(Key::Home), Ctrl('v')},
         "ЁжПётр Иванов",
         2,
         2,
         "Ёж"},
        {"a paste stops at the limit in letters",
         "Ёжиков",
         {Ctrl('v')},
         "Пётр ИвановЁжи",
         14,
         14,
         "Ёжиков"},
        {"a paste replaces the selection, its lines joined by spaces",
         "Анна\nЛи",
         {Ctrl('a'), Ctrl('v')},
         "Анна Ли",
         7,
         7,
         "Анна\nЛи"},
        {"a cut letter from the clipboard is dropped, not half pasted",
         "Ё\xD0",
         {Ctrl('a'), Ctrl('v')},
         "Ё",
         1,
         1,
         "Ё\xD0"},
        {"typing over a selection in a full field takes as many letters as it freed",
         "",
         {T("Пёт"), K(Key::Home), K(Key::Right, kModShift), T("Ли")},
         "Лётр ИвановПёт",
         1,
         1,
         ""},
    };
    for (const Case& c : cases) {
        field->SetText("");  // the same text would keep the last case's caret
        field->SetText("Пётр Иванов");
        // The clipboard outlives a case, so each one sets its own start; otherwise a copy in one
        // case could make the next one pass.
        app.engine().SetClipboardText(c.clipboard_before);
        for (const Edit& e : c.edits) {
            if (e.typed) {
                app.input().InjectText(e.typed);
            } else {
                app.input().InjectKey(e.key, e.mods);
            }
            // One frame for each edit, so every key acts on the result of the one before it.
            Frame();
        }
        EXPECT_EQ(field->text(), c.text) << c.what;
        // The field reports its selection in text order whichever way it was made, hence the
        // smaller and the larger of the two ends. The caret is checked apart, which tells the
        // direction.
        EXPECT_EQ(field->selection_start(), std::min(c.anchor, c.caret)) << c.what;
        EXPECT_EQ(field->selection_end(), std::max(c.anchor, c.caret)) << c.what;
        EXPECT_EQ(field->caret(), c.caret) << c.what;
        EXPECT_EQ(app.engine().ClipboardText(), c.clipboard) << c.what;
    }
}

TEST_F(FieldTest, ADoubleClickSelectsAWordAndADragSelectsFromThePress) {
    // Zero means no limit; the text below has 19 characters and would not fit the fixture's 14.
    field->character_limit = 0;
    // The boundaries are 0 to 4 for the first word, 4 to 6 for the two spaces, 6 to 12 for the
    // second word, 12 for the hyphen and 13 to 19 for the last word.
    field->SetText("Пётр  Иванов-Петров");
    const auto start = XBefore(0), in_first = XBefore(2), in_gap = XBefore(5),
               in_second = XBefore(8), end = XBefore(19);
    // One check is enough: all five positions come from the same fitted label, so either all of
    // them could be measured or none.
    if (!start) GTEST_SKIP() << "no fonts to measure with";
    const float y = MiddleY();
    struct Case {
        const char* what;
        float x;
        std::size_t from, to;
        const char* word;
    };
    const Case words[] = {
        {"a word of Cyrillic letters", *in_first + 2.0f, 0, 4, "Пётр"},
        {"the run of spaces between words", *in_gap + 2.0f, 4, 6, "  "},
        {"a word ends at a hyphen", *in_second + 2.0f, 6, 12, "Иванов"},
        {"past the text's end: the last word", *end + 60.0f, 13, 19, "Петров"},
    };
    for (const Case& c : words) {
        // Without the pause, the first tap of a case could pair with the last tap of the case
        // before it and count as a double click.
        app.RunSeconds(1.0);  // the last case's presses are long over
        app.TapAt({c.x, y});
        EXPECT_FALSE(field->HasSelection()) << c.what << ": one click only places the caret";
        app.TapAt({c.x, y});
        EXPECT_EQ(field->selection_start(), c.from) << c.what;
        EXPECT_EQ(field->selection_end(), c.to) << c.what;
        EXPECT_EQ(field->SelectedText(), c.word) << c.what;
    }
    app.RunSeconds(1.0);
    app.TapAt({*in_first + 2.0f, y});
    // Longer than the time allowed between the two presses of a double click.
    app.RunSeconds(0.6);
    app.TapAt({*in_first + 2.0f, y});
    EXPECT_FALSE(field->HasSelection()) << "two slow clicks are two clicks";

    // The press just inside the left edge puts the anchor at 0, and the release just past the
    // boundary before character 8 puts the caret there.
    app.DragAt({*start + 1.0f, y}, {*in_second + 1.0f, y});
    EXPECT_EQ(field->selection_start(), 0u);
    EXPECT_EQ(field->selection_end(), 8u);
    EXPECT_EQ(field->caret(), 8u) << "the caret follows the pointer";
    // Keeps the press of the next drag from counting as the second click of a double click, which
    // would select a word.
    app.RunSeconds(1.0);
    app.DragAt({*end + 40.0f, y}, {*in_gap + 1.0f, y});
    // Dragged backwards, the anchor is 19 and the caret 5, but start and end are still given in
    // text order.
    EXPECT_EQ(field->selection_start(), 5u) << "a drag back from past the end";
    EXPECT_EQ(field->selection_end(), 19u);
    app.input().InjectText("Ли");
    Frame();
    // The selection from 5 to 19 goes, which leaves the first word and one of the two spaces for
    // the typed letters to follow.
    EXPECT_EQ(field->text(), "Пётр Ли");
}

TEST_F(FieldTest, TheSelectionIsDrawnBehindTheTextOnlyWhileTheFieldHasFocus) {
    field->SetText("Ivan   Petrov");
    // Characters 4, 5 and 6 are the three spaces. The middle one is used so that no edge of a
    // neighbouring letter can colour the pixel.
    const auto gap_from = XBefore(5), gap_to = XBefore(6);
    if (!gap_from) GTEST_SKIP() << "no fonts to measure with";
    // The middle of a space: no glyph there, only what is behind the text.
    const int px = static_cast<int>((*gap_from + *gap_to) * 0.5f);
    const int py = static_cast<int>(MiddleY());
    ASSERT_TRUE(app.Render());
    const Color plain = app.PixelAt(px, py);
    // Selects exactly the three spaces, which puts the sampled pixel well inside the highlight and
    // the caret away from it.
    field->Select(4, 7);
    ASSERT_TRUE(app.Render());
    const Color selected = app.PixelAt(px, py);
    EXPECT_GT(plain.r, 0.9f);
    // The background is white, so a clear fall in red, with blue left above it, shows a bluish
    // highlight without tying the test to one exact colour.
    EXPECT_LT(selected.r, plain.r - 0.2f) << "the selection's colour shows in the space";
    EXPECT_GT(selected.b, selected.r);
    // A press on the empty canvas takes the focus away; the pixel must then return to exactly its
    // earlier colour.
    app.TapAt({10.0f, 10.0f});
    ASSERT_FALSE(field->focused());
    ASSERT_TRUE(app.Render());
    EXPECT_EQ(app.PixelAt(px, py), plain) << "an unfocused field shows no selection";
}

// The cases cover characters of one, two, three and four bytes, so a prefix counted in bytes would
// cut one of them in half. Asking for more characters than there are returns the whole text, and
// an empty text stays empty.
TEST(Utf8Test, APrefixKeepsWholeCharacters) {
    struct Case {
        const char* text;
        std::size_t characters;
        const char* prefix;
    };
    const Case cases[] = {
        {"Bytebox", 1, "B"}, {"Ёлка Софт", 1, "Ё"},
        {"€uro", 1, "€"},    {"\xF0\x9F\x98\x80 Games", 1, "\xF0\x9F\x98\x80"},
        {"Пётр", 3, "Пёт"},  {"Ян", 5, "Ян"},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Prefix(c.text, c.characters), c.prefix) << c.text;
    }
}

// Only the focused field blinks, so taking the focus shows the caret at once, however long the
// field stood unfocused.
TEST_F(EngineTest, AFieldShowsItsCaretAsItTakesTheFocusAndBlinksOnlyWhileFocused) {
    InputField* field = nullptr;
    Build([&](Scene& s) {
        SceneObject& o = s.CreateObject("Name");
        o.rect = RectTransform::Centered({600.0f, 100.0f});
        o.AddComponent<Image>();
        field = &o.AddComponent<InputField>();
        o.CreateChild("Text").AddComponent<Text>();
    });
    // At 60 frames a second these are 0, 0.6 and about 1.17 seconds. A blink clock that kept
    // running without the focus would give the caret a different state at each of them.
    for (int unfocused : {0, 36, 70}) {
        SCOPED_TRACE(unfocused);
        app.engine().Focus(nullptr);
        app.RunFrames(unfocused, 60);
        EXPECT_FALSE(field->CaretVisible());
        app.engine().Focus(field);
        EXPECT_TRUE(field->CaretVisible());
        app.RunFrames(36, 60);  // 0.6 s: the caret is in its off half
        EXPECT_FALSE(field->CaretVisible());
        // This makes 66 frames, or 1.1 seconds, since the focus came, and the caret is in its next
        // visible half.
        app.RunFrames(30, 60);
        EXPECT_TRUE(field->CaretVisible());
    }
}

// Bad bytes are dropped without a replacement character. After a broken lead byte the next byte is
// looked at afresh, so the "a" that follows one is kept and not swallowed with it.
TEST(Utf8Test, OnlyWellFormedSequencesAreKept) {
    const std::pair<const char*, const char*> cases[] = {
        {"Пётр", "Пётр"},
        {"ab\xD0", "ab"},  // a letter cut in half at the end
        {"\xD0"
         "a",
         "a"},                                       // a lead byte followed by no continuation
        {"\x80Ё", "Ё"},                              // a stray continuation byte
        {"\xC0\xAF", ""},                            // an overlong '/'
        {"\xED\xA0\x80", ""},                        // a surrogate
        {"\xF4\x90\x80\x80", ""},                    // past U+10FFFF
        {"€\xE2\x82", "€"},                          // a three-byte sign, then one cut short
        {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},  // four bytes kept whole
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(ValidUtf8(in), out) << in;
    }
}

// Both events arrive before the first frame, yet a reader that looks once a frame has to see the
// press and the release. The lift is therefore held back to the second frame, and the events after
// it wait as well so that their order is kept.
TEST(InputStateTest, AFingerLiftedInTheFrameItTouchedDownIsPressedThenReleased) {
    Input in;
    in.SetTouchSupported(true);
    in.InjectTouch(4, TouchPhase::Began, {10.0f, 20.0f});
    in.InjectTouch(4, TouchPhase::Ended, {12.0f, 20.0f});
    in.InjectKey(Key::Space);  // what came after the lift waits with it
    in.BeginFrame();
    Vec2 at;
    EXPECT_TRUE(in.PointerPressedThisFrame(&at));
    // The press reports where the finger came down, not the lift position that is already queued.
    EXPECT_EQ(at, (Vec2{10.0f, 20.0f}));
    EXPECT_FALSE(in.PointerReleasedThisFrame());
    EXPECT_TRUE(in.keys_pressed().empty());
    in.BeginFrame();
    EXPECT_TRUE(in.PointerReleasedThisFrame(&at));
    EXPECT_EQ(at, (Vec2{12.0f, 20.0f}));
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    in.BeginFrame();
    // The lifted finger is dropped one frame after its release was shown.
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_FALSE(in.PointerPressedThisFrame());
}

TEST(InputStateTest, TouchPhasesAdvanceFrameByFrame) {
    Input in;
    in.SetTouchSupported(true);
    in.InjectTouch(3, TouchPhase::Began, {10.0f, 10.0f});
    in.BeginFrame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).finger_id, 3);
    in.BeginFrame();
    // With no new event for the finger, Began turns into Stationary by itself; a touch is not
    // dropped for being still.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.InjectTouch(3, TouchPhase::Moved, {40.0f, 10.0f});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the finger's last position, from x 10 to x 40.
    EXPECT_EQ(in.GetTouch(0).delta, (Vec2{30.0f, 0.0f}));
    in.InjectTouch(3, TouchPhase::Ended, {40.0f, 10.0f});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is shown for one frame, so that readers can react to the lift, and is then
    // removed.
    in.BeginFrame();
    EXPECT_EQ(in.touch_count(), 0);

    in.InjectMouseButton(0, true, {5.0f, 6.0f});
    in.InjectWheel(-1.5f);
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_EQ(in.mouse_wheel(), -1.5f);
    // With no new event, the button's down edge and the wheel last for one frame only, while the
    // held state stays until a release arrives.
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_EQ(in.mouse_wheel(), 0.0f);
}

// Names are matched without regard to case, and a letter gives the same lower-case code either
// way. SDL calls the Enter key "Return" and the Android back key "AC Back".
TEST(KeyNamesTest, SdlNamesInEitherCaseGiveTheKeysAndUnknownNamesNothing) {
    const std::pair<const char*, Key> named[] = {
        {"Escape", Key::Escape},      {"escape", Key::Escape},     {"F11", Key::F11},
        {"Return", Key::Enter},       {"AC Back", Key::Back},      {"Left", Key::Left},
        {"a", static_cast<Key>('a')}, {"A", static_cast<Key>('a')}};
    for (const auto& [name, key] : named) {
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
    EXPECT_EQ(KeyName(Key::F11), "F11");
    // An unknown name gives no value, so a caller can tell it from a key that was found.
    EXPECT_FALSE(KeyFromName("NoSuchKey").has_value());
    EXPECT_FALSE(KeyFromName("").has_value());
}

TEST(KeyNamesTest, AKeyTakenIsGoneForLaterReadersOfTheFrame) {
    Input in;
    // Two presses of one key in the same frame, the first with Shift, so that the test can tell
    // which of them is taken.
    in.InjectKey(Key::Escape, kModShift);
    in.InjectKey(Key::Escape);
    in.BeginFrame();
    // Taking removes one press, the oldest, and hands over its modifiers. The second press stays
    // visible to later readers until it is taken too, and a further take finds nothing.
    const auto first = in.TakeKeyDown(Key::Escape);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->mods, kModShift);
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    EXPECT_TRUE(in.TakeKeyDown(Key::Escape).has_value());
    EXPECT_FALSE(in.GetKeyDown(Key::Escape));
    EXPECT_FALSE(in.TakeKeyDown(Key::Escape).has_value());
}

}  // namespace
}  // namespace quill::engine
