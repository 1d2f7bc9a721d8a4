// The interface size on a 1280x720 window: the panels around the room grow as one picture that
// stays on the canvas, and what opens over them (the tutorial's pages, a dialog) grows on its own.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/office_fixture.h"
#include "engine/engine.h"
#include "engine/headless_app.h"
#include "engine/widgets.h"

namespace quill::testing {
namespace {

using engine::RectF;
using engine::SceneObject;

bool Apart(const RectF& a, const RectF& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

class UiScaleTest : public OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_ui_scale_");
        app().SetRenderSize(1280, 720);
    }
    // The drawn height of every shown label under `o`, by path.
    static void Heights(const SceneObject& o, std::map<std::string, float>& out) {
        if (!o.active_self()) return;
        if (const auto* text = o.GetComponent<engine::Text>(); text && !text->text().empty())
            out[o.Path()] = o.ScreenRect().h;
        for (std::size_t i = 0; i < o.ChildCount(); ++i) Heights(o.Child(i), out);
    }
    std::map<std::string, float> Heights(const std::string& path) {
        std::map<std::string, float> out;
        const SceneObject* o = app().Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (o) Heights(*o, out);
        return out;
    }
    // The canvas's panels that stand around the room, shown or not.
    std::vector<const SceneObject*> Standing() {
        std::vector<const SceneObject*> out;
        const SceneObject& canvas = *app().Find("Canvas");
        for (std::size_t i = 0; i < canvas.ChildCount(); ++i)
            if (canvas.Child(i).grows_as_one) out.push_back(&canvas.Child(i));
        return out;
    }
    void Scale(int percent) {
        gm().SetUiScale(percent);
        Frames(30);
    }
};

TEST_F(UiScaleTest, ThePanelsAroundTheRoomGrowAsOnePictureThatStaysOnTheCanvas) {
    model().player_info.tutorial_launched = false;
    model().player_info.tutorial_step = 30;
    model().team.members[0].has_employer = true;
    model().player_info.level = 30;
    Scale(100);
    Open();
    std::map<std::string, float> small;
    for (const SceneObject* o : Standing()) Heights(*o, small);
    std::vector<RectF> laid;
    for (const SceneObject* o : Standing()) laid.push_back(o->ScreenRect());
    ASSERT_GT(small.size(), 12u);
    EXPECT_TRUE(small.count("Canvas/HUD/MoneyLabel"));
    EXPECT_TRUE(small.count("Canvas/ActionBar/ContractsButton/Label"));

    Scale(200);
    std::map<std::string, float> large;
    for (const SceneObject* o : Standing()) Heights(*o, large);
    // One factor for every label, larger than one (a label whose text changed meanwhile, as
    // the clock's, is left out).
    const float k = large["Canvas/HUD/MoneyLabel"] / small["Canvas/HUD/MoneyLabel"];
    EXPECT_GT(k, 1.25f);
    int compared = 0;
    for (const auto& [path, h] : small) {
        if (!large.count(path)) continue;
        ++compared;
        EXPECT_NEAR(large[path] / h, k, 1e-3f) << path;
    }
    EXPECT_GE(compared + 1, static_cast<int>(small.size()));
    // Grown, no panel leaves the canvas or runs into another it was clear of.
    const std::vector<const SceneObject*> panels = Standing();
    const RectF canvas{0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const RectF a = panels[i]->ScreenRect();
        SCOPED_TRACE(panels[i]->Path());
        EXPECT_GE(a.x, canvas.x);
        EXPECT_GE(a.y, canvas.y);
        EXPECT_LE(a.x + a.w, canvas.w + 0.01f);
        EXPECT_LE(a.y + a.h, canvas.h + 0.01f);
        for (std::size_t j = i + 1; j < panels.size(); ++j) {
            // The grown arrangement is its own: compared with itself at the same scale.
            if (!Apart(panels[i]->LayoutRect(), panels[j]->LayoutRect())) continue;
            EXPECT_TRUE(Apart(a, panels[j]->ScreenRect())) << panels[j]->Path();
        }
    }
    // And back at 100 % the office is as it was laid out.
    Scale(100);
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_EQ(panels[i]->ScreenRect(), laid[i]) << panels[i]->Path();
}

// A dialog grows on its own, to at least 1.6 times its size at 100 %; the tutorial's page
// keeps its size and stands between the grown HUD and action bar.
TEST_F(UiScaleTest, ADialogGrowsToOnePointSixAndMoreAndTheTutorialsPageKeepsClearOfTheHud) {
    Open();
    Scale(200);
    const RectF page = app().Find("Canvas/Tutorial/Page0")->ScreenRect();
    EXPECT_TRUE(Apart(page, app().Find("Canvas/HUD")->ScreenRect()));
    EXPECT_TRUE(Apart(page, app().Find("Canvas/ActionBar")->ScreenRect()));
    Scale(100);
    Tap("Canvas/Tutorial/Page0/SkipButton");
    Frames(30);
    ASSERT_TRUE(Shown("Canvas/SkipTutorialUI"));
    const auto before = Heights("Canvas/SkipTutorialUI");
    ASSERT_FALSE(before.empty());
    Scale(200);
    const auto after = Heights("Canvas/SkipTutorialUI");
    for (const auto& [label, h] : before) {
        ASSERT_TRUE(after.count(label)) << label;
        EXPECT_GE(after.at(label) / h, 1.6f) << label;
    }
    const RectF card = app().Find("Canvas/SkipTutorialUI/Card")->ScreenRect();
    EXPECT_GE(card.y, 0.0f);
    EXPECT_LE(card.y + card.h, engine::kCanvasHeight);
}

// A window larger than the canvas at its readable size scrolls: a drag moves it and taps
// nothing, the wheel moves it, it never scrolls past its edges, and its close button stays in
// sight and closes it.
TEST_F(UiScaleTest, AWindowLargerThanTheCanvasScrollsAndKeepsItsCloseButtonInSight) {
    model().player_info.tutorial_launched = false;
    model().player_info.tutorial_step = 30;
    model().player_info.money = 1e9;
    Scale(200);
    Open();
    Tap("Canvas/ActionBar/EducationButton");
    Frames(30);
    ASSERT_TRUE(Shown("Canvas/EducationUI"));
    SceneObject& card = *app().Find("Canvas/EducationUI/Card");
    const RectF at = card.ScreenRect();
    EXPECT_GT(at.w, engine::kCanvasWidth);
    EXPECT_GT(at.h, engine::kCanvasHeight);
    EXPECT_GE(at.y, 0.0f);  // its top, with the header, in sight
    const engine::Vec2 reach = card.ScrollReach();
    EXPECT_GT(reach.x, 0.0f);
    EXPECT_GT(reach.y, 0.0f);

    // Dragged up and left from a course's buy button: the card follows, nothing is bought.
    const double money = model().player_info.money;
    const SceneObject* first = app().Find("Canvas/EducationUI/Card/Course0/BuyButton");
    ASSERT_NE(first, nullptr);
    const engine::Vec2 from = first->ScreenRect().Center();
    app().DragAt(from, {from.x - 300.0f, from.y - 200.0f}, 10);
    Frames(2);
    EXPECT_EQ(model().player_info.money, money);
    EXPECT_NEAR(card.pan.x, 300.0f, 0.5f);
    EXPECT_NEAR(card.pan.y, 200.0f, 0.5f);
    EXPECT_NEAR(card.ScreenRect().x, at.x - card.pan.x, 0.01f);
    // Dragged far past its end, it stops at its edge.
    for (int i = 0; i < 6; ++i) app().DragAt({1500, 900}, {100, 100}, 10);
    EXPECT_EQ(card.pan.x, reach.x);
    EXPECT_EQ(card.pan.y, reach.y);
    // The wheel scrolls it back up, no further than its top.
    for (int i = 0; i < 40; ++i) {
        app().engine().input().InjectWheel(1.0f);
        Frames(1);
    }
    EXPECT_EQ(card.pan.y, 0.0f);

    const RectF close = app().Find("Canvas/EducationUI/Card/CloseButton")->ScreenRect();
    EXPECT_GE(close.x, 0.0f);
    EXPECT_LE(close.x + close.w, engine::kCanvasWidth);
    EXPECT_GE(close.y, 0.0f);
    Tap("Canvas/EducationUI/Card/CloseButton");
    Frames(30);
    EXPECT_FALSE(Shown("Canvas/EducationUI"));
}

}  // namespace
}  // namespace quill::testing
