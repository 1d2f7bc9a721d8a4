// The tutorial played as a new player plays it, in both languages and at both ends of the
// interface size: each page's ring lands on a target the player can see, no page covers what
// it points at or the window it sends him to, and the first page's skip gives what the
// tutorial gives.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/manager_access.h"
#include "engine/scene.h"
#include "office_fixture.h"
#include "scene/office/tutorial/tutorial_flow.h"
#include "scene/widgets/ui_kit.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: a page
// ending at x = 400 and a target starting at x = 400 pass.
bool Overlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// The whole rectangle has to lie on the canvas, edges included, and have an area. One of zero
// width or height fails even inside the bounds, since nobody could see it.
bool OnScreen(const engine::RectF& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= engine::kCanvasWidth &&
           r.y + r.h <= engine::kCanvasHeight && r.w > 0 && r.h > 0;
}

// The two parameters are the localization id and the interface size in percent; SetUp reads both.
class TutorialTest : public testing::OfficeFixture,
                     public ::testing::WithParamInterface<std::tuple<int, int>> {
  protected:
    // Language and size are set after the session starts and before a test calls Open, so the
    // office is opened with both already in force.
    void SetUp() override {
        StartSession("quill_tutorial_");
        ManagerAccess::locale()->SetLocalizationID(std::get<0>(GetParam()));
        gm().SetUiScale(std::get<1>(GetParam()));
        model().game_state.has_kitty = false;  // the cat doubles every gain
    }

    // Looks the component up afresh on each call and dereferences it unchecked, so Canvas/Tutorial
    // must exist by then.
    TutorialManager& manager() {
        return *app().Find("Canvas/Tutorial")->GetComponent<TutorialManager>();
    }
    TutorialPointer& pointer() {
        return *app().Find("Canvas/Tutorial")->GetComponent<TutorialPointer>();
    }

    // What the player sees now. `names` says whether the page up (or the step's wait) names
    // something in the office, read from the page's own words.
    void Look(const std::string& when, bool names) {
        Frames(40);  // the pop-ins settle
        // The ring object has to exist even while it is hidden. An ASSERT in a helper leaves the
        // helper alone, so the calling test would go on to its next tap.
        const engine::SceneObject* ring = app().Find("Canvas/Tutorial/Highlight");
        ASSERT_NE(ring, nullptr);
        const engine::SceneObject* page = manager().ShownPage();
        // There may be no page up, or a hidden one; the checks on the page are then skipped and
        // those on the ring still run.
        const bool page_seen = page && page->ActiveInHierarchy();
        if (page_seen) {
            EXPECT_TRUE(OnScreen(page->ScreenRect())) << when << ": the page";
        }
        if (!names) {
            EXPECT_FALSE(ring->ActiveInHierarchy()) << when << ": a ring on nothing named";
            return;
        }
        engine::SceneObject* target = pointer().target();
        ASSERT_NE(target, nullptr) << when << ": no target";
        EXPECT_TRUE(ring->ActiveInHierarchy()) << when;
        const engine::RectF t = target->ScreenRect();
        EXPECT_TRUE(OnScreen(t)) << when << ": " << target->Path() << " leaves the screen";
        const engine::RectF r = ring->ScreenRect();
        // The ring has to enclose the target on all four sides: a target from x = 100 to 150 needs
        // a ring that starts at 100 or less and ends at 150 or more.
        EXPECT_TRUE(r.x <= t.x && r.y <= t.y && r.x + r.w >= t.x + t.w && r.y + r.h >= t.y + t.h)
            << when << ": the ring misses " << target->Path();
        if (page_seen) {
            EXPECT_FALSE(Overlap(page->ScreenRect(), t))
                << when << ": the page covers " << target->Path();
        }
        // An open window the target is not in would hide it.
        const auto* rule = app().Find("Canvas")->GetComponent<ui::EscapeRule>();
        // Without the rule, or without a target of its own, no window counts as open and the rest
        // is skipped.
        engine::SceneObject* open = rule ? rule->Target() : nullptr;
        if (open) {
            // Compared by address: what TopLevel gives for the target must be the open window
            // itself, not one like it.
            EXPECT_EQ(open, &ui::TopLevel(*target)) << when << ": " << target->Path();
            if (page_seen) {
                // The card is measured where the window has one, and the window itself otherwise.
                const engine::SceneObject* card = open->FindChild("Card");
                EXPECT_FALSE(Overlap(page->ScreenRect(), (card ? card : open)->ScreenRect()))
                    << when << ": the page covers " << open->name();
            }
        }
    }
};

// Pages and steps are numbered apart, so a change to one has to be matched here in the other: page
// 4 is up at step 5, page 6 at step 9, page 7 at step 11 and page 8 at step 12.
TEST_P(TutorialTest, ANewPlayerFollowsEveryPageAndEveryRingLandsOnWhatThePageNames) {
    Open();
    Look("welcome", false);
    ASSERT_TRUE(Shown("Canvas/Tutorial/Page0/SkipButton"));
    Tap("Canvas/Tutorial/Page0/ContinueButton");
    Look("needs", true);
    Tap("Canvas/Tutorial/Page1/ContinueButton");
    Look("money and rockets", true);
    Tap("Canvas/Tutorial/Page2/ContinueButton");

    // The PC's page asks for the two parts, not for a Continue.
    EXPECT_EQ(app().Find("Canvas/Tutorial/Page3/ContinueButton"), nullptr);
    Look("the empty desk", true);
    Tap("Canvas/Room/PC");
    Look("the PC shop", true);
    EXPECT_TRUE(Shown("Canvas/PCStore"));
    Tap("Canvas/PCStore/Card/TabContent0/Part0/BuyButton");
    Look("the monitor bought", true);
    // One part does not finish the step; the shop has to stay open so that the second can be
    // bought on the next tab.
    Tap("Canvas/PCStore/Card/Tab1");
    Look("the cases tab", true);
    Tap("Canvas/PCStore/Card/TabContent1/Part0/BuyButton");
    // The second part finishes the step, and the shop is gone without a tap on any close button.
    EXPECT_EQ(model().player_info.tutorial_step, 5);
    EXPECT_FALSE(Shown("Canvas/PCStore"));
    Look("the working PC", true);
    Tap("Canvas/Tutorial/Page4/ContinueButton");

    // The client's page: the job is on offer while the page says to take it.
    ASSERT_EQ(model().player_info.tutorial_step, 7);
    ASSERT_EQ(model().work_info.available_contracts.size(), 1u);
    Look("the client", true);
    Tap("Canvas/ActionBar/ContractsButton");
    Look("the contracts", true);
    Tap("Canvas/ContractBrowser/Card/Offer/TakeButton");
    EXPECT_EQ(model().player_info.tutorial_step, 8);
    Look("the first job", true);
    // The job runs on frames. The loop gives it at most 60 * 60 = 3600 of them and stops after the
    // round in which the step changes; the ASSERT below catches a job that never ended.
    for (int i = 0; i < 60 && model().player_info.tutorial_step == 8; ++i) Frames(60);
    ASSERT_EQ(model().player_info.tutorial_step, 9);
    Look("the pocket money", true);
    Tap("Canvas/Tutorial/Page6/ContinueButton");

    // The fridge's page counts the food bought on reading it.
    ASSERT_EQ(model().player_info.tutorial_step, 11);
    EXPECT_EQ(app().Find("Canvas/Tutorial/Page7/ContinueButton"), nullptr);
    Look("the fridge", true);
    Tap("Canvas/Room/Fridge");
    Look("the fridge's door", true);
    Tap("Canvas/FridgeActions/OpenButton");
    Look("the fridge open", true);
    Tap("Canvas/FridgeUI/Card/Food0/BuyButton");
    EXPECT_EQ(model().player_info.tutorial_step, 12);
    Look("the sofa", true);
    Tap("Canvas/Tutorial/Page8/ContinueButton");
    Look("the quests to come", false);
    Tap("Canvas/Tutorial/Page9/ContinueButton");
    Look("the first quest", true);
    EXPECT_EQ(pointer().target(), app().Find("Canvas/QuestButton"));
    Tap("Canvas/Tutorial/Page10/ContinueButton");
    Look("the courses", true);
    Tap("Canvas/Tutorial/Page11/ContinueButton");
    Look("the morning's contracts", true);
    Tap("Canvas/Tutorial/Page12/ContinueButton");
    Look("the farewell", false);
    Tap("Canvas/Tutorial/Page13/ContinueButton");
    EXPECT_FALSE(model().player_info.tutorial_launched);
    Look("after the tutorial", false);
}

// Builds names such as RussianAt200 from the pair (1, 200). GoogleTest accepts only letters,
// digits and underscores here and needs each name to be unique, so a percent sign would not do.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& p) {
    return std::string(std::get<0>(p.param) == 0 ? "English" : "Russian") + "At" +
           std::to_string(std::get<1>(p.param));
}

// Two languages times two sizes make four runs of each TEST_P above.
INSTANTIATE_TEST_SUITE_P(LanguagesAndScales, TutorialTest,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Values(100, 200)),
                         CaseName);

// Not parameterised: the skip is played once, in the language and at the size the session starts
// with.
class TutorialSkipTest : public testing::OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_tutorial_skip_");
        model().game_state.has_kitty = false;
    }
};

TEST_F(TutorialSkipTest, TheFirstPagesSkipAsksThenGivesTheTutorialsGiftsAndEndsIt) {
    Open();
    Tap("Canvas/Tutorial/Page0/SkipButton");
    Frames(2);
    ASSERT_TRUE(Shown("Canvas/SkipTutorialUI"));
    EXPECT_FALSE(Shown("Canvas/Tutorial/Page0")) << "the page steps aside from the question";
    // Staying has to lead back to where the question was asked: the same page, with the step still
    // at 0.
    Tap("Canvas/SkipTutorialUI/Card/StayButton");
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/SkipTutorialUI"));
    EXPECT_TRUE(Shown("Canvas/Tutorial/Page0"));
    EXPECT_EQ(model().player_info.tutorial_step, 0);

    Tap("Canvas/Tutorial/Page0/SkipButton");
    Tap("Canvas/SkipTutorialUI/Card/SkipButton");
    Frames(2);
    const auto& p = model().player_info;
    EXPECT_FALSE(p.tutorial_launched);
    // One skip takes the step from 0 to 18, past the steps that the played tutorial goes through
    // one by one.
    EXPECT_EQ(p.tutorial_step, 18);
    // 5,000 to start, 1,000 at the meal, 1,000 as the quests begin and 500 at the end.
    EXPECT_EQ(p.money, 7500);
    EXPECT_GT(p.level, 1) << "the first PC's experience";
    EXPECT_EQ(p.eat, 80);
    EXPECT_EQ(model().quest_state.current_quest, 0);
    EXPECT_FALSE(model().work_info.available_contracts.empty()) << "the first real offers";
    EXPECT_EQ(model().room_state.pc_box, -1) << "the computer is the player's to buy";
    EXPECT_FALSE(Shown("Canvas/SkipTutorialUI"));
    // Bounded by kPages, so a page added to the tutorial is checked here without a change.
    for (int i = 0; i < TutorialManager::kPages; ++i)
        EXPECT_FALSE(Shown("Canvas/Tutorial/Page" + std::to_string(i))) << i;
    EXPECT_FALSE(Shown("Canvas/Tutorial/Highlight"));
    EXPECT_FALSE(gm().SkipTutorial()) << "nothing is left to skip";
    // Loading the scene again shows that the end of the tutorial is kept in the game's state, and
    // not merely in pages hidden by the skip.
    session_->scenes().LoadSceneNow("GameScene");
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/Tutorial/Page0"));
}

}  // namespace
}  // namespace quill
