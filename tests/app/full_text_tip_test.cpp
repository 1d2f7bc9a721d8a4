// A label cut short by an ellipsis shows its whole text in a tip while the pointer rests on
// it; a label that fits shows none.
#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"
#include "engine/widgets.h"
#include "office_fixture.h"
#include "scene/widgets/ui_kit.h"

namespace quill {
namespace {

// Puts two labels on the HUD, one too long for its box and one that fits, and checks when the tip
// with the full text appears. Mouse and touch events are injected at a label's centre, and frames
// are run so that the tip can react. A mouse gets the tip by resting on the cut label, while a
// finger has to be held there for a while.
constexpr const char* kTip = "Canvas/FullTextTip/Tip";
constexpr const char* kLong = "A project name far too long for its little box";

class FullTextTipTest : public testing::OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_tip_");
        model().player_info.player_created = true;
        model().player_info.tutorial_launched = false;
        Open();
        engine::SceneObject& hud = *app().Find("Canvas/HUD");
        // Wrapping is off and the box is only 120 wide, so the text has to be cut on its single
        // line.
        ui::Label(hud, "Cut", kLong, 30, ui::TopLeft({700, 10}, {120, 40})).wrap = false;
        ui::Label(hud, "Whole", "Short", 30, ui::TopLeft({900, 10}, {200, 40}));
        Frames(1);
    }
    // The centre comes from the laid-out rectangle, so a frame must have run since the label was
    // added; SetUp ends with one.
    engine::Vec2 Centre(const std::string& path) {
        const engine::RectF r = app().Find(path)->LayoutRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    engine::Input& input() { return app().input(); }
};

TEST_F(FullTextTipTest, AMouseOverACutLabelShowsItsWholeText) {
    EXPECT_FALSE(Shown(kTip));
    input().InjectMouseMove(Centre("Canvas/HUD/Cut"));
    Frames(2);
    ASSERT_TRUE(Shown(kTip));
    EXPECT_EQ(Text(std::string(kTip) + "/Text"), kLong);
    // The HUD's label sits at the top: the tip opens under it, whole on the canvas.
    const engine::RectF tip = app().Find(kTip)->LayoutRect();
    const engine::RectF label = app().Find("Canvas/HUD/Cut")->LayoutRect();
    EXPECT_GE(tip.y, label.y + label.h);
    EXPECT_GE(tip.x, 0.0f);
    EXPECT_LE(tip.x + tip.w, engine::kCanvasWidth);
    // The text is fitted again into the tip's size less 36 each way, to show that the tip doesn't
    // cut it a second time.
    const engine::TextFit& fit = app()
                                     .Find(std::string(kTip) + "/Text")
                                     ->GetComponent<engine::Text>()
                                     ->Fitted({tip.w - 36.0f, tip.h - 36.0f});
    EXPECT_TRUE(fit.fits);

    input().InjectMouseMove(Centre("Canvas/HUD/Whole"));
    Frames(2);
    EXPECT_FALSE(Shown(kTip));
}

TEST_F(FullTextTipTest, AFingerShowsItOnlyOnceHeld) {
    input().SetTouchSupported(true);
    const engine::Vec2 at = Centre("Canvas/HUD/Cut");
    input().InjectTouch(0, engine::TouchPhase::Began, at);
    // Ten frames of holding are too few and forty are enough, so the required hold lies somewhere
    // between; a short tap shows no tip.
    Frames(10);
    EXPECT_FALSE(Shown(kTip));
    Frames(30);
    EXPECT_TRUE(Shown(kTip));
    // Lifting the finger must hide the tip, as moving the mouse to another label does.
    input().InjectTouch(0, engine::TouchPhase::Ended, at);
    Frames(2);
    EXPECT_FALSE(Shown(kTip));
}

}  // namespace
}  // namespace quill
