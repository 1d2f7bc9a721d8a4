// The tabbed windows' strips: a tap selects that tab alone and shows it as selected, and every
// caption fits its tab in both languages.
#include "scene/widgets/tab_strip.h"

#include <gtest/gtest.h>

#include "app/office_fixture.h"
#include "core/manager_access.h"
#include "text/localization_manager.h"

namespace quill::testing {
namespace {

// Each language gets its own session, and in it a table of three windows is walked through the
// office scene. For each row the test taps the window open, compares the strip's selection with
// the colours of the tab images, measures each caption against its own tab and closes the window
// before the next row. Another window can be added as a row if its tabs are named Tab0, Tab1 and
// so on under the card.
class TabStripTest : public OfficeFixture {};

// The card is both the object holding the strip and the parent of its tabs and close button.
struct Tabbed {
    const char* name;
    std::vector<const char*> open;  // taps that open the window
    const char* card;
    int tabs;
};

TEST_F(TabStripTest, EachTabSelectsAloneAndItsCaptionFitsInBothLanguages) {
    const Tabbed windows[] = {
        {"research", {"Canvas/ActionBar/ResearchButton"}, "Canvas/ResearchUI/Card", 4},
        {"PC store",
         {"Canvas/Room/PC", "Canvas/PCActions/UpgradeButton"},
         "Canvas/PCStore/Card",
         3},
        {"statistics", {"Canvas/StatsButton"}, "Canvas/StatsPanel/Card", 4},
    };
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "English" : "Russian");
        StartSession("quill_tabs_");
        ManagerAccess::locale()->SetLocalizationID(language);
        model().player_info.tutorial_launched = false;
        model().player_info.tutorial_step = 30;
        model().player_info.level = 30;
        model().game_state.has_kitty = false;
        Open();
        for (const Tabbed& w : windows) {
            SCOPED_TRACE(w.name);
            for (const char* tap : w.open) {
                Tap(tap);
                Frames(30);
            }
            engine::SceneObject* card = app().Find(w.card);
            ASSERT_NE(card, nullptr);
            auto* strip = card->GetComponent<ui::TabStrip>();
            ASSERT_NE(strip, nullptr);
            ASSERT_EQ(static_cast<int>(strip->tabs.size()), w.tabs);
            const std::string base = std::string(w.card) + "/Tab";
            // Opened on its first tab; then, from the last tab back, each tap moves the selection.
            EXPECT_EQ(strip->selected(), 0);
            // Starting from the last tab makes each tap a real change: four tabs are tapped 3, 2,
            // 1, 0, while tab 0 first would already be selected.
            for (int t = w.tabs - 1; t >= 0; --t) {
                Tap(base + std::to_string(t));
                Frames(2);
                EXPECT_EQ(strip->selected(), t);
                const auto colour = [&](int i) {
                    return app()
                        .Find(base + std::to_string(i))
                        ->GetComponent<engine::Image>()
                        ->color;
                };
                // With t = 2, tabs 0, 1 and 3 must each differ in colour from tab 2, so two tabs
                // lit at once fail.
                for (int i = 0; i < w.tabs; ++i)
                    EXPECT_EQ(colour(i) == colour(t), i == t) << "tab " << i << " with " << t;
            }
            const engine::Vec2 first = app().Find(base + "0")->rect.size;
            for (int i = 0; i < w.tabs; ++i) {
                engine::SceneObject& tab = *app().Find(base + std::to_string(i));
                EXPECT_EQ(tab.rect.size.x, first.x);
                EXPECT_EQ(tab.rect.size.y, first.y);
                engine::SceneObject& label = *tab.FindChild("Label");
                // The parent is the tab's size placed at the origin, because only the width and
                // height of the label's box are used.
                const engine::RectF box =
                    label.rect.Resolve({0, 0, tab.rect.size.x, tab.rect.size.y});
                const engine::TextFit& fit =
                    label.GetComponent<engine::Text>()->Fitted({box.w, box.h});
                ASSERT_TRUE(fit.measured);
                EXPECT_TRUE(fit.fits) << label.GetComponent<engine::Text>()->text();
            }
            Tap(std::string(w.card) + "/CloseButton");
            Frames(30);
        }
        // Called by hand between languages; googletest calls it again after the body, so it has to
        // stand repeated calls.
        TearDown();
    }
}

}  // namespace
}  // namespace quill::testing
