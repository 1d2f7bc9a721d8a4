// Drawn only where it changed, the office looks as drawn whole at the window sizes players have:
// through a window popping open, a purchase in it and the window popping shut.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/renderer.h"
#include "office_fixture.h"
#include "picture_compare.h"

namespace quill::testing {
namespace {

class PartialOfficeTest : public OfficeFixture,
                          public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // Frames as a window draws them, each only where it changed.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            app().RenderIfChanged();
        }
    }
    // The picture the partial frames left, against the same frame drawn whole.
    void Compare(const char* what) {
        SCOPED_TRACE(what);
        const auto partial = Pixels(app());
        app().renderer()->Invalidate();
        ASSERT_TRUE(app().Render());
        const auto whole = Pixels(app());
        const int width = app().render_width();
        int shown = 0;
        for (std::size_t i = 0; i < whole.size() && shown < 5; ++i) {
            if (Near(partial[i], whole[i], 2)) continue;
            ++shown;
            ADD_FAILURE() << "pixel " << i % width << "," << i / width << ": partial " << std::hex
                          << partial[i] << ", whole " << whole[i];
        }
        EXPECT_EQ(Differing(partial, whole, 2), 0);
    }
};

TEST_P(PartialOfficeTest, APurchaseAndAWindowOpeningAndClosingLeaveThePictureDrawnWhole) {
    StartSession("quill_partial_office_");
    auto& p = model().player_info;
    p.tutorial_launched = false;
    p.tutorial_step = 17;
    p.level = 30;
    p.money = 2500000;
    p.eat = 40;
    app().SetRenderSize(GetParam().first, GetParam().second);
    Open();
    Run(120);
    Compare("the office at rest");
    Tap("Canvas/Room/Fridge");
    Run(30);
    Tap("Canvas/FridgeActions/OpenButton");
    Run(8);
    Compare("the fridge's window popping open");
    Run(60);
    ASSERT_TRUE(Shown("Canvas/FridgeUI"));
    Compare("the fridge's window open");
    Tap("Canvas/FridgeUI/Card/Food0/BuyButton");
    Run(4);
    EXPECT_GT(model().player_info.eat, 40);
    Compare("just bought");
    Run(90);
    Compare("bought");
    Tap("Canvas/FridgeUI/Card/CloseButton");
    Run(6);
    Compare("the window popping shut");
    Run(120);
    EXPECT_FALSE(Shown("Canvas/FridgeUI"));
    Compare("the office again");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PartialOfficeTest,
                         ::testing::Values(std::pair{1200, 675}, std::pair{1280, 800}),
                         [](const auto& size) {
                             return std::to_string(size.param.first) + "x" +
                                    std::to_string(size.param.second);
                         });

}  // namespace
}  // namespace quill::testing
