// The office scene played through taps: the running-job rule, skips, shops, room actions,
// end panels and the payment for the time away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/session.h"
#include "core/manager_access.h"
#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/widgets.h"
#include "office_fixture.h"
#include "platform/platform.h"
#include "scene/office/room/hud_labels.h"
#include "scene/office/work/shop_cards.h"
#include "scene/office/work/work_panels.h"
#include "scene/widgets/sfx.h"
#include "scene/widgets/ui_kit.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Plays the office through taps on object paths and checks the live model, the manager's balances
// and what the scene displays. Tests often write into model() directly to reach a state quickly:
// what is set before Open is there when the scene is built, what is set later is picked up by a
// tap, a manager event or the next frame. A direct write raises no event by itself, so some tests
// follow it with Frames or a harmless manager call before reading a label. SetUp leaves the scene
// closed, and each test that needs it calls Open.
class OfficeTest : public testing::OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_office_");
        // A running tutorial holds back the sofa, the fridge and the pay for time away, as tests
        // below check; those that need it switch it on again.
        model().player_info.tutorial_launched = false;
        model().game_state.has_kitty = false;  // the cat doubles every gain
    }

    // Looked up on each call, because opening the office again builds a new object. The scene must
    // be open, since the result of Find is dereferenced.
    office::WorkPanels& work() {
        return *app().Find("GameController")->GetComponent<office::WorkPanels>();
    }
    // A running contract of `max` points, `done` of them done.
    void RunContract(int done, int max) {
        gm().GetContractsState();
        gm().TakeContract(0);
        // Overwrites the size and progress of the contract taken, so the numbers in a test do not
        // depend on which contract was on offer. Only the manager and the model are touched, so
        // this also works before Open, which then finds a job already running.
        model().work_info.current_points = done;
        model().work_info.max_points = max;
    }
};

TEST_F(OfficeTest, EveryWorkButtonOpensTheRunningJobsSkipDialogInstead) {
    const char* buttons[] = {"Canvas/ActionBar/ContractsButton", "Canvas/ActionBar/EducationButton",
                             "Canvas/ActionBar/ResearchButton"};
    const char* windows[] = {"Canvas/ContractBrowser", "Canvas/EducationUI", "Canvas/ResearchUI"};
    model().player_info.level = 3;  // research opens at 3
    Open();
    // Free: each button opens its own window.
    for (int i = 0; i < 3; ++i) {
        Tap(buttons[i]);
        EXPECT_TRUE(Shown(windows[i])) << buttons[i];
        // Closed by hand, so that the next button is reachable and the later EXPECT_FALSE on this
        // window means that the tap did not open it.
        app().Find(windows[i])->SetActive(false);
    }
    struct Job {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture and are given the manager
        // as an argument.
        void (*start)(GameManager&);
        const char* dialog;
    };
    const Job jobs[] = {
        {"contract",
         [](GameManager& m) {
             m.GetContractsState();
             m.TakeContract(0);
         },
         "Canvas/SkipContractUI"},
        {"course", [](GameManager& m) { m.StartEducation("speed", 1, 40); },
         "Canvas/SkipContractUI2"},
        {"research", [](GameManager& m) { m.StartResearch(0, 1); }, "Canvas/SkipContractUI3"},
    };
    for (const Job& job : jobs) {
        job.start(gm());
        Frames(1);
        // All three buttons are tried for each job: the dialog depends on the job that is running,
        // not on the button pressed.
        for (int i = 0; i < 3; ++i) {
            Tap(buttons[i]);
            EXPECT_FALSE(Shown(windows[i])) << job.name << " via " << buttons[i];
            EXPECT_TRUE(Shown(job.dialog)) << job.name << " via " << buttons[i];
            app().Find(job.dialog)->SetActive(false);
        }
        // Ends the job by hand, without its rewards or end panel. The kind flags and is_work are
        // cleared as well, so that the next job does not start with traces of this one.
        model().work_info.work_started = false;
        model().work_info.is_contract = model().work_info.is_education =
            model().work_info.is_research = false;
        model().player_info.is_work = false;
    }
}

TEST_F(OfficeTest, RocketSkipIsPaidOnlyWithEnoughRockets) {
    Open();
    // The price is 25 rockets, so 24 is the largest whole balance that is refused and 25 the
    // smallest that pays. The second round ends at exactly 0.
    for (const double rockets : {24.0, 25.0}) {
        RunContract(1, 40);
        model().player_info.diamonds = rockets;
        Frames(1);
        Tap("Canvas/WorkBars/WorkBar/SkipButton");
        ASSERT_TRUE(Shown("Canvas/SkipContractUI"));
        Tap("Canvas/SkipContractUI/Card/RocketsButton");
        if (rockets < 25) {
            EXPECT_TRUE(Shown("Canvas/BankUI"));
            EXPECT_TRUE(Shown("Canvas/SkipContractUI")) << "the dialog stays open";
            EXPECT_EQ(gm().GetDiamonds(), 24.0);
            EXPECT_EQ(model().work_info.current_points, 1);
            // The bank notice closes first, then the skip dialog under it, so the second round
            // starts from a clear screen.
            Tap("Canvas/BankUI/Card/OkButton");
            EXPECT_FALSE(Shown("Canvas/BankUI"));
            Tap("Canvas/SkipContractUI/Card/CloseButton");
            // The refused skip left the contract running; it is stopped here so that the next
            // round can take one again.
            model().work_info.work_started = false;
        } else {
            EXPECT_FALSE(Shown("Canvas/SkipContractUI"));
            EXPECT_EQ(gm().GetDiamonds(), 0.0);
            // The skip fills the points but does not yet finish the job, so the bar stands at its
            // cap of 0.95 and not at 1.
            EXPECT_EQ(model().work_info.current_points, 40);
            EXPECT_FLOAT_EQ(work().work[0].progress->NormalizedTime(), 0.95f);
        }
    }
}

TEST_F(OfficeTest, VideoSkipIsOfferedOncePerDayWhenAVideoIsReady) {
    Open();
    RunContract(0, 40);
    // An offer needs both conditions. With day 12 set below, the rows are: no video ready although
    // the last was on day 3, a video ready but one already seen today, and a video ready with the
    // last seen yesterday.
    struct Case {
        bool ready;
        int latest_ads_day;
        bool offered;
    } cases[] = {{false, 3, false}, {true, 12, false}, {true, 11, true}};
    model().player_info.day_number = 12;
    for (const Case& c : cases) {
        ManagerAccess::ads_is_ready(gm()) = c.ready;
        model().game_state.latest_ads_day = c.latest_ads_day;
        // Calls the panel's method directly, and again for each row, so the dialog must bring its
        // offer up to date on every call.
        work().SkipContract();
        Frames(1);
        // The locker and the button must tell the same story: the locker is visible exactly when
        // the button cannot be pressed.
        EXPECT_EQ(Shown("Canvas/SkipContractUI/Card/SkipAdsLocker"), !c.offered)
            << c.ready << c.latest_ads_day;
        EXPECT_EQ(app()
                      .Find("Canvas/SkipContractUI/Card/SkipForAdsBtn")
                      ->GetComponent<engine::Button>()
                      ->interactable(),
                  c.offered);
    }
}

TEST_F(OfficeTest, BarsNeverLookFullBeforeTheJobEnds) {
    // 19 / 20 is exactly the cap of 0.95, 20 / 20 would be 1 and is held at 0.95, and 5 / 20
    // passes through as 0.25. A job of 0 points gives 0 instead of a division by zero. The
    // function is static, so no scene is opened.
    EXPECT_FLOAT_EQ(office::WorkPanels::ShownProgress(19, 20), 0.95f);
    EXPECT_FLOAT_EQ(office::WorkPanels::ShownProgress(20, 20), 0.95f);
    EXPECT_FLOAT_EQ(office::WorkPanels::ShownProgress(5, 20), 0.25f);
    EXPECT_FLOAT_EQ(office::WorkPanels::ShownProgress(3, 0), 0.0f);
}

TEST_F(OfficeTest, ASavedRunningJobResumesItsBarAtTheSavedProgress) {
    // The contract runs before the scene exists, so Open has to restore the bar from the model
    // alone: 10 of 40 points is 0.25.
    RunContract(10, 40);
    Open();
    EXPECT_TRUE(Shown("Canvas/WorkBars/WorkBar"));
    EXPECT_FLOAT_EQ(work().work[0].progress->NormalizedTime(), 0.25f);
    EXPECT_NE(Text("Canvas/WorkBars/WorkBar/Title"), "");
}

TEST_F(OfficeTest, LateContractShowsTheFineWithoutAPlusSign) {
    Open();
    RunContract(0, 10);
    // The deadline is day 2 and today is day 5, which makes the contract late.
    model().work_info.contract_deadline = 2;
    model().player_info.day_number = 5;
    // The points are already at the maximum, so one call of ProcessContract ends the job.
    model().work_info.current_points = 10;
    gm().ProcessContract();
    ASSERT_FALSE(model().work_info.deadline_complete);
    EXPECT_TRUE(Shown("Canvas/ContractEndPnl"));
    EXPECT_EQ(work().contract_end_image->sprite, "office/end_late");
    EXPECT_EQ(Text("Canvas/ContractEndPnl/Desc"),
              ManagerAccess::locale()->GetText("CONTRACT_END_1"));
    const std::string money = Text("Canvas/ContractEndPnl/Money");
    // An arrow down and a minus tell the fine from a pay without its colour; never a plus.
    EXPECT_EQ(money.rfind("\u25BC \u2212", 0), 0u) << money;
    EXPECT_EQ(money.find('+'), std::string::npos) << money;
    EXPECT_EQ(money.back(), '$') << money;
}

TEST_F(OfficeTest, CoursePurchaseChecksMoneyStartsTheCourseAndClosesTheShop) {
    Open();
    Tap("Canvas/ActionBar/EducationButton");
    ASSERT_TRUE(Shown("Canvas/EducationUI"));
    const std::string card = "Canvas/EducationUI/Card/Course0";
    // The amounts below are built on this price: 1499 is one short of it, and 5000 leaves 3500.
    EXPECT_EQ(Text(card + "/BuyButton/Price"), "$1,500");
    EXPECT_EQ(Text(card + "/PerkValue/Value"), "+1");
    EXPECT_FALSE(Shown(card + "/LockPanel"));
    EXPECT_TRUE(Shown("Canvas/EducationUI/Card/Course2/LockPanel"))
        << "a level-15 course is locked";

    model().player_info.money = 1499;
    Tap(card + "/BuyButton");
    EXPECT_TRUE(Shown("Canvas/BankUI"));
    EXPECT_FALSE(model().work_info.work_started);
    // The notice has to go before the card under it can be tapped again.
    Tap("Canvas/BankUI/Card/OkButton");

    model().player_info.money = 5000;
    Tap(card + "/BuyButton");
    EXPECT_EQ(gm().GetMoney(), 3500);
    EXPECT_TRUE(model().work_info.is_education);
    EXPECT_EQ(model().work_info.max_points, 40);
    EXPECT_FALSE(Shown("Canvas/EducationUI"));
    EXPECT_TRUE(Shown("Canvas/WorkBars/EduBar"));
}

TEST_F(OfficeTest, ResearchNeedsMoneyAndPointsAndSpendsBoth) {
    // Research opens at level 3, and the level is set before the scene is built.
    model().player_info.level = 3;
    Open();
    Tap("Canvas/ActionBar/ResearchButton");
    ASSERT_TRUE(Shown("Canvas/ResearchUI"));
    Tap("Canvas/ResearchUI/Card/Tab1");
    EXPECT_FALSE(Shown("Canvas/ResearchUI/Card/TabContent0"));
    EXPECT_TRUE(Shown("Canvas/ResearchUI/Card/TabContent1"));
    // Tab1 shows the genres, so entry 1 of that list is the item whose button is tapped below.
    const ResearchDetail& d = ManagerAccess::game_database(gm()).Genres[1];
    const std::string buy = "Canvas/ResearchUI/Card/TabContent1/Item1/BuyButton";
    // One point short, which is enough to refuse the purchase with the notice about points and
    // start nothing.
    model().research.points = d.PointsNeed - 1;
    Tap(buy);
    EXPECT_TRUE(Shown("Canvas/NoResPoints"));
    EXPECT_FALSE(model().work_info.work_started);
    Tap("Canvas/NoResPoints/Card/OkButton");

    // Three points more than needed, so exactly 3 must remain. The money is not set here, so the
    // starting balance has to cover MoneyNeed.
    model().research.points = d.PointsNeed + 3;
    const double money = gm().GetMoney();
    Tap(buy);
    EXPECT_EQ(model().research.points, 3);
    EXPECT_EQ(gm().GetMoney(), money - d.MoneyNeed);
    EXPECT_TRUE(model().work_info.is_research);
    EXPECT_FALSE(Shown("Canvas/ResearchUI"));
    EXPECT_TRUE(Shown("Canvas/WorkBars/ResBar"));
}

TEST_F(OfficeTest, ResearchedItemsLeaveTheGridAndTheRestCloseUp) {
    model().player_info.level = 3;
    const int platforms = static_cast<int>(ManagerAccess::game_database(gm()).Category(0).size());
    // Item 4 is measured below, so the first category needs at least five entries.
    ASSERT_GE(platforms, 5);
    // The first two values of a record are the category and the item in it. Category 0 loses items
    // 1 and 3, while the loop after this marks the whole of category 1.
    for (int i : {1, 3}) model().research.list.push_back({0, i, true, 0});
    for (int i = 0; i < static_cast<int>(ManagerAccess::game_database(gm()).Category(1).size());
         ++i)
        model().research.list.push_back({1, i, true, 0});
    Open();
    Tap("Canvas/ActionBar/ResearchButton");
    // The frame lets the grid settle before positions are read.
    Frames(1);
    const std::string tab = "Canvas/ResearchUI/Card/TabContent0/";
    EXPECT_FALSE(Shown(tab + "Item1"));
    EXPECT_FALSE(Shown(tab + "Item3"));
    // Item 2 takes item 1's place, item 4 the place of item 2.
    const auto second = app().CentreOf(tab + "Item2"), third = app().CentreOf(tab + "Item4");
    const auto first = app().CentreOf(tab + "Item0");
    ASSERT_TRUE(first && second && third);
    EXPECT_FLOAT_EQ(second->y, first->y);
    EXPECT_FLOAT_EQ(third->y, first->y);
    // Items 0, 2 and 4 stand side by side in the first row, so the steps between neighbours are
    // equal.
    EXPECT_FLOAT_EQ(third->x - second->x, second->x - first->x);
    EXPECT_FALSE(Shown(tab + "AllResearched"));

    Tap("Canvas/ResearchUI/Card/Tab1");
    Frames(1);
    // The notice belongs to a tab with nothing left to research. Tab 0 still has items, so it was
    // hidden there.
    EXPECT_TRUE(Shown("Canvas/ResearchUI/Card/TabContent1/AllResearched"));
}

TEST_F(OfficeTest, FridgeFoodFeedsAndTheTutorialsFridgeStepAdvances) {
    Open();
    // Kept for comparison: a purchase outside the tutorial must not move the step.
    const int step = model().player_info.tutorial_step;
    Tap("Canvas/Room/Fridge");
    Tap("Canvas/FridgeActions/OpenButton");
    ASSERT_TRUE(Shown("Canvas/FridgeUI"));
    const std::string card = "Canvas/FridgeUI/Card/Food0";
    EXPECT_FALSE(Shown(card + "/MoodAdds")) << "food without a mood gain hides the mood line";
    EXPECT_TRUE(Shown("Canvas/FridgeUI/Card/Food1/MoodAdds"));
    model().player_info.eat = 50;
    model().player_info.happy = 50;
    // The food costs exactly 150, so the purchase leaves 0 and the second tap below has nothing to
    // pay with. It raises eat by 15, from 50 to 65, and leaves happy alone.
    model().player_info.money = 150;
    Tap(card + "/BuyButton");
    EXPECT_EQ(gm().GetMoney(), 0) << "a card priced at the whole balance can be bought";
    EXPECT_EQ(model().player_info.eat, 65);
    EXPECT_EQ(model().player_info.happy, 50);
    EXPECT_TRUE(Shown("Canvas/FridgeUI")) << "outside the tutorial the fridge stays open";
    EXPECT_EQ(model().player_info.tutorial_step, step);
    Tap(card + "/BuyButton");
    EXPECT_TRUE(Shown("Canvas/BankUI"));
    Tap("Canvas/BankUI/Card/OkButton");

    model().player_info.tutorial_launched = true;
    // Step 11 is the one that waits for food. Buying now moves it to 12 and also closes the
    // fridge, which stays open otherwise.
    model().player_info.tutorial_step = 11;
    model().player_info.money = 1000;
    Tap(card + "/BuyButton");
    EXPECT_FALSE(Shown("Canvas/FridgeUI"));
    EXPECT_EQ(model().player_info.tutorial_step, 12) << "the tutorial's fridge step advances";
}

TEST_F(OfficeTest, ARoomObjectsPopUpOpensClearOfTheDocksButtons) {
    model().quest_state.current_quest = 0;  // the dock's top tile, beside the fridge
    model().room_state.pc_box = 0;  // a case on the desk: the PC opens its menu, not the shop
    Open();
    Frames(2);
    ASSERT_TRUE(Shown("Canvas/QuestButton"));
    for (const char* object : {"Fridge", "Sofa", "PC"}) {
        Tap(std::string("Canvas/Room/") + object);
        Frames(2);
        engine::SceneObject* canvas = app().Find("Canvas");
        engine::SceneObject* pop = nullptr;
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
            engine::SceneObject& o = canvas->Child(i);
            // The open pop-up is recognised by the end of its name. The search keeps the last
            // match, so only one may be open at a time, which is why each is closed at the end of
            // its round.
            if (o.active_self() && o.name().ends_with("Actions")) pop = &o;
        }
        ASSERT_NE(pop, nullptr) << object;
        const engine::RectF p = pop->ScreenRect();
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
            engine::SceneObject& d = canvas->Child(i);
            // Only visible children on the dock's layer count; other parts of the canvas may lie
            // under a pop-up.
            if (d.layer() != static_cast<int>(ui::Layer::Dock) || !d.active_self()) continue;
            const engine::RectF r = d.ScreenRect();
            // Two rectangles overlap when each begins before the other ends, on both axes. The
            // comparisons are strict, so edges that merely touch are allowed: a pop-up ending at x
            // = 100 does not cover a button starting at 100.
            EXPECT_FALSE(p.x < r.x + r.w && r.x < p.x + p.w && p.y < r.y + r.h && r.y < p.y + p.h)
                << pop->name() << " covers " << d.name();
        }
        pop->SetActive(false);
    }
}

TEST_F(OfficeTest, SofaAndFridgeWaitForTheTutorialAndTheSofaSleepsAndWakes) {
    Open();
    model().player_info.sleep = 50;
    // Steps 9 and 10 lie on either side of the limit: both objects stay shut up to 9 and open from
    // 10.
    for (const int step : {0, 9, 10}) {
        model().player_info.tutorial_launched = true;
        model().player_info.tutorial_step = step;
        Tap("Canvas/Room/Sofa");
        EXPECT_EQ(Shown("Canvas/SofaActions"), step >= 10) << step;
        app().Find("Canvas/SofaActions")->SetActive(false);
        Tap("Canvas/Room/Fridge");
        EXPECT_EQ(Shown("Canvas/FridgeActions"), step >= 10) << step;
        app().Find("Canvas/FridgeActions")->SetActive(false);
    }
    model().player_info.tutorial_launched = false;
    Tap("Canvas/Room/Sofa");
    EXPECT_TRUE(Shown("Canvas/SofaActions/SleepButton"));
    EXPECT_FALSE(Shown("Canvas/SofaActions/WakeButton"));
    Tap("Canvas/SofaActions/SleepButton");
    EXPECT_TRUE(model().player_info.is_sleep);
    EXPECT_FALSE(Shown("Canvas/SofaActions"));
    // The activity bar follows the player's state with the next frame, not within the tap, so a
    // frame runs before it is read; the same holds after waking.
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/ActionButton/Sleep"));
    EXPECT_FALSE(Shown("Canvas/ActionButton/Work"));
    // The activity bar wakes the player up.
    Tap("Canvas/ActionButton");
    EXPECT_FALSE(model().player_info.is_sleep);
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/ActionButton"));
}

TEST_F(OfficeTest, PcMenuOffersWhatTheInstalledPartsAllow) {
    Open();
    // Whether a button can be pressed is a separate question from whether it is visible: without a
    // monitor three of them are shown but disabled.
    auto usable = [this](const std::string& b) {
        return app().Find("Canvas/PCActions/" + b)->GetComponent<engine::Button>()->interactable();
    };
    // A case without a monitor: the menu opens, but apart from upgrading there is nothing the PC
    // can be used for.
    model().room_state.pc_box = 0;
    model().room_state.pc_monitor = -1;
    Tap("Canvas/Room/PC");
    ASSERT_TRUE(Shown("Canvas/PCActions"));
    EXPECT_FALSE(Shown("Canvas/PCActions/FixButton"));
    EXPECT_TRUE(usable("UpgradeButton"));
    for (const char* b : {"ChatButton", "PlayButton", "LearnButton"}) {
        EXPECT_TRUE(Shown(std::string("Canvas/PCActions/") + b)) << b;
        EXPECT_FALSE(usable(b)) << b;
    }
    // A press outside the menu closes it.
    app().TapAt({1800, 1000});
    EXPECT_FALSE(Shown("Canvas/PCActions"));

    model().room_state.pc_monitor = 0;
    model().player_info.communication = 40;
    Tap("Canvas/Room/PC");
    Tap("Canvas/PCActions/ChatButton");
    EXPECT_TRUE(model().player_info.is_chating);

    // Damage outranks the parts: the repair button replaces the other four, which are now hidden
    // and not just disabled.
    model().room_state.is_damaged = true;
    Tap("Canvas/Room/PC");
    EXPECT_TRUE(Shown("Canvas/PCActions/FixButton"));
    for (const char* b : {"UpgradeButton", "ChatButton", "PlayButton", "LearnButton"}) {
        EXPECT_FALSE(Shown(std::string("Canvas/PCActions/") + b)) << b;
    }
    EXPECT_TRUE(Shown("Canvas/Room/PCRepairNoty"));
}

TEST_F(OfficeTest, NeedLabelsAreColouredByTheirValue) {
    const auto red = StateValue::ColourFor(0);
    const auto orange = StateValue::ColourFor(60);
    const auto green = StateValue::ColourFor(100);
    // The bands meet at these values: red up to 40, orange from 41 to 79, green from 80.
    EXPECT_EQ(StateValue::ColourFor(40), red);
    EXPECT_EQ(StateValue::ColourFor(41), orange);
    EXPECT_EQ(StateValue::ColourFor(79), orange);
    EXPECT_EQ(StateValue::ColourFor(80), green);
    EXPECT_NE(red, orange);
    EXPECT_NE(orange, green);
    // The colour-blind-safe palette changes every state's colour, and keeps the three apart.
    for (const int value : {0, 60, 100})
        EXPECT_NE(StateValue::ColourFor(value, 1), StateValue::ColourFor(value)) << value;
    EXPECT_NE(StateValue::ColourFor(0, 1), StateValue::ColourFor(60, 1));
    EXPECT_NE(StateValue::ColourFor(60, 1), StateValue::ColourFor(100, 1));

    Open();
    // The drop is big enough to bring the need into the lowest band, where the label gets its "!".
    gm().AddPlayerState("eat", -70, false);
    // A low need is marked without colour too.
    EXPECT_EQ(Text("Canvas/HUD/Needs/Need_eat/Value"),
              "!" + std::to_string(model().player_info.eat));
    EXPECT_EQ(app().Find("Canvas/HUD/Needs/Need_eat/Value")->GetComponent<engine::Text>()->color,
              StateValue::ColourFor(0, 0, true));
    EXPECT_EQ(Text("Canvas/HUD/Needs/Need_sleep/Value"), "100");
    gm().SetNeedPalette(1);
    // A change of one point makes the label refresh with the new palette while the need stays in
    // the lowest band.
    gm().AddPlayerState("eat", 1, false);
    EXPECT_EQ(app().Find("Canvas/HUD/Needs/Need_eat/Value")->GetComponent<engine::Text>()->color,
              StateValue::ColourFor(0, 1, true));
    // The label rounds to whole dollars, so 1234567.6 reads $1,234,568.
    model().player_info.money = 1234567.6;
    // Adding 0 keeps the balance but sends the change to the label, which the direct write above
    // does not.
    gm().AddMoney(0, false);
    EXPECT_EQ(Text("Canvas/HUD/MoneyLabel"), "$1,234,568");
}

// Six parts a page: the later parts sit on the pages after, each bought from its own page.
TEST_F(OfficeTest, PcPartsPageSixAtATime) {
    Open();
    // Level and money are set far up, so that neither stands in the way of the parts on later
    // pages.
    model().player_info.level = 200;
    model().player_info.money = 1e9;
    Tap("Canvas/Room/PC");
    ASSERT_TRUE(Shown("Canvas/PCStore"));
    const std::string tab = "Canvas/PCStore/Card/TabContent0/";
    const std::size_t parts = ManagerAccess::game_database(gm()).PC_Monitors.size();
    ASSERT_GT(parts, 6u);
    EXPECT_TRUE(Shown(tab + "Part0"));
    EXPECT_FALSE(Shown(tab + "Part6"));
    // Division rounded up: 12 parts give (12 + 5) / 6 = 2 pages, 13 parts give 3.
    const std::string pages = std::to_string((parts + 5) / 6);
    EXPECT_EQ(Text(tab + "PageLabel"), "1 / " + pages);
    Tap(tab + "NextPage");
    EXPECT_FALSE(Shown(tab + "Part0"));
    EXPECT_TRUE(Shown(tab + "Part6"));
    EXPECT_EQ(Text(tab + "PageLabel"), "2 / " + pages);
    Tap(tab + "Part6/BuyButton");
    // Part numbers run through the whole list, so the first card of the second page is part 6, not
    // part 0.
    EXPECT_EQ(model().room_state.pc_monitor, 6);
    // Back past the first page comes the last.
    Tap(tab + "PrevPage");
    Tap(tab + "PrevPage");
    EXPECT_EQ(Text(tab + "PageLabel"), pages + " / " + pages);
    EXPECT_TRUE(Shown(tab + "Part" + std::to_string(parts - 1)));
}

TEST_F(OfficeTest, PcPartsAreBoughtOnceAndTuningNeedsAWholePc) {
    Open();
    model().player_info.level = 30;
    model().player_info.money = 1000000;
    // With no part yet, the empty spot on the desk opens the shop.
    EXPECT_TRUE(Shown("Canvas/Room/PCParts/Spot"));
    Tap("Canvas/Room/PC");
    EXPECT_FALSE(Shown("Canvas/PCActions"));
    ASSERT_TRUE(Shown("Canvas/PCStore"));
    // Without a case the tuning tab gives way to the notice.
    Tap("Canvas/PCStore/Card/Tab2");
    EXPECT_FALSE(Shown("Canvas/PCStore/Card/TabContent2"));
    EXPECT_TRUE(Shown("Canvas/PCStore/Card/TabContent3"));
    Tap("Canvas/PCStore/Card/Tab0");
    const std::string monitors = "Canvas/PCStore/Card/TabContent0/Part";
    const double price = ManagerAccess::game_database(gm()).PC_Monitors[2].price;
    Tap(monitors + "2/BuyButton");
    EXPECT_EQ(model().room_state.pc_monitor, 2);
    EXPECT_FALSE(Shown("Canvas/Room/PCParts/Spot"));
    EXPECT_EQ(gm().GetMoney(), 1000000 - price);
    for (int i = 0; i < 4; ++i) {
        auto* buy =
            app().Find(monitors + std::to_string(i) + "/BuyButton")->GetComponent<engine::Button>();
        // Owning part 2 closes parts 0 and 1 as well, although they were never bought; only a
        // later part can still replace it.
        EXPECT_EQ(buy->interactable(), i > 2) << i;
    }
    EXPECT_EQ(Text(monitors + "1/BuyButton/Price"),
              ManagerAccess::locale()->GetText("ALREADY_PURCHASED"));

    Tap("Canvas/PCStore/Card/Tab1");
    // Tuning asks for a case, and this purchase is what makes Tab2 show its own content instead of
    // the notice.
    Tap("Canvas/PCStore/Card/TabContent1/Part0/BuyButton");
    ASSERT_EQ(model().room_state.pc_box, 0);
    Tap("Canvas/PCStore/Card/Tab2");
    EXPECT_TRUE(Shown("Canvas/PCStore/Card/TabContent2"));
    EXPECT_EQ(Text("Canvas/PCStore/Card/TabContent2/TuneLevel"), "1");
    // A chance of 100% makes the result certain, so the test does not depend on the random seed.
    EXPECT_EQ(Text("Canvas/PCStore/Card/TabContent2/TuneChance"), "100%");
    EXPECT_EQ(Text("Canvas/PCStore/Card/TabContent2/TunePrice"), "$2,000");
    const double before = gm().GetMoney();
    Tap("Canvas/PCStore/Card/TabContent2/TuneButton");
    EXPECT_EQ(gm().GetMoney(), before - 2000);
    EXPECT_EQ(model().room_state.pc_tune, 1) << "a first tuning always holds";
    EXPECT_FALSE(Shown("Canvas/PCStore"));
    EXPECT_TRUE(Shown("Canvas/TuneSuccessUI"));
}

TEST_F(OfficeTest, EveryEffectHasItsSourceWithAClipOnDiskOfItsOwn) {
    Open();
    std::set<std::string> clips;
    for (const SfxClip& effect : kSfxClips) {
        // insert returns false in second when the clip is already in the set, which means that two
        // effects share one.
        EXPECT_TRUE(clips.insert(effect.clip).second) << effect.name << " plays another's clip";
        engine::SceneObject* o = app().Find(std::string("Audio/") + effect.name);
        ASSERT_NE(o, nullptr) << effect.name;
        // The source holds a bare clip name; the folder and the .ogg ending are added to find the
        // file on disk.
        const std::string& clip = o->GetComponent<engine::AudioSource>()->clip();
        EXPECT_TRUE(fs::exists(testing::AssetsFolder() / "audio" / (clip + ".ogg"))) << effect.name;
    }
}

TEST_F(OfficeTest, LeavingTheOfficeDropsEveryHandler) {
    Open();
    // Handlers from outside the office may be on this event too, so the test asks for fewer after
    // leaving and not for none. The other two events must end up empty.
    const std::size_t with_office = gm().OnContractProcessed.size();
    ASSERT_GT(with_office, 0u);
    session_->engine().scenes().LoadSceneNow("Showcase");
    EXPECT_LT(gm().OnContractProcessed.size(), with_office);
    EXPECT_EQ(gm().OnContractEnded.size(), 0u);
    EXPECT_EQ(gm().OnMoneyChanged.size(), 0u);
    // A job ticking on without the office reaches nothing that is gone.
    RunContract(39, 40);
    gm().ProcessContract();
    gm().ProcessContract();
    EXPECT_FALSE(model().work_info.work_started);
}

TEST_F(OfficeTest, NewLevelPanelShowsForTwoSecondsThenTheLevelsBadge) {
    Open();
    EXPECT_FALSE(Shown("Canvas/ActionBar/ResearchButton/NewLabel"));
    while (model().player_info.level < 3) gm().AddExp(model().player_info.level * 200.0, false);
    // Each round of the loop adds 200 experience times the current level, and the level must land
    // on 3 exactly, the one that opens research.
    ASSERT_EQ(model().player_info.level, 3);
    EXPECT_TRUE(Shown("Canvas/NewLevelPanel"));
    EXPECT_EQ(Text("Canvas/HUD/LevelBadge/LevelLabel"), "3");
    // 115 frames are about 1.92 s and the 10 after them bring it to about 2.08 s, so the two
    // checks enclose the two seconds.
    session_->RunFrames(115, 1.0f / 60.0f);
    EXPECT_TRUE(Shown("Canvas/NewLevelPanel"));
    session_->RunFrames(10, 1.0f / 60.0f);
    EXPECT_FALSE(Shown("Canvas/NewLevelPanel"));
    // The badge on the button is hidden before the level-up and checked again only once the panel
    // has gone.
    EXPECT_TRUE(Shown("Canvas/ActionBar/ResearchButton/NewLabel")) << "level 3 opens research";
}

TEST_F(OfficeTest, ResearchPointsLightTheIdeaAndTheNeedsArrowsFollowTheEnergizer) {
    Open();
    EXPECT_FALSE(Shown("Canvas/Room/IdeaIcon"));
    gm().AddResearchPoints(1);
    EXPECT_TRUE(Shown("Canvas/Room/IdeaIcon"));
    // The direction of a need is shown by a picture, so the sprite's name is what can be compared.
    const auto trend = [this](const std::string& need) {
        return app()
            .Find("Canvas/HUD/Needs/Need_" + need + "/Trend")
            ->GetComponent<engine::Image>()
            ->sprite;
    };
    model().player_info.energizer_time = 0;
    // Asleep and without the energizer, the two needs differ: eat keeps falling while sleep holds.
    model().player_info.is_sleep = true;
    Frames(1);
    EXPECT_EQ(trend("eat"), "office/arrow_down");
    EXPECT_EQ(trend("sleep"), "office/arrow_steady") << "sleep does not fall while asleep";
    // With energizer time left, eat stops falling too, although the player is still asleep.
    model().player_info.energizer_time = 30;
    Frames(1);
    EXPECT_EQ(trend("eat"), "office/arrow_steady");
}

TEST_F(OfficeTest, TheHudShowsThePictureOfTheChosenAvatar) {
    const auto& avatars = ManagerAccess::game_database(gm()).PlayerAvatars;
    ASSERT_GE(avatars.size(), 2u);
    // The first and the last picture, so a HUD that always showed the same one would fail.
    for (const std::size_t chosen : {std::size_t{0}, avatars.size() - 1}) {
        model().player_info.avatar = static_cast<int>(chosen);
        // The scene is opened again for each choice, and the picture is looked up afterwards
        // because the old object is gone.
        Open();
        const auto* picture =
            app().Find("Canvas/HUD/Avatar/Picture")->GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite, "avatars/" + avatars[chosen]);
        // A matching name is not enough: it must also lead to a picture among the assets.
        EXPECT_FALSE(engine::SpritePath(picture->sprite).empty())
            << picture->sprite << " has no picture";
    }
}

TEST_F(OfficeTest, TimeAwayIsPaidOnOpeningAndFinishesTheJobAfterThreeHours) {
    model().player_info.level = 5;
    RunContract(10, 40);
    // The time away is measured from this save. The clock is pinned, so the gap is exactly the
    // three hours added below.
    gm().SaveGame();
    engine::Clock::Advance(3 * 3600);
    // Read after the clock has moved but before the scene opens, so the 6000 must be paid by
    // opening the office.
    const double before = gm().GetMoney();
    Open();
    EXPECT_EQ(gm().GetMoney(), before + 6000);
    EXPECT_EQ(model().work_info.current_points, 40);
    EXPECT_TRUE(Shown("Canvas/OfflineUI"));
    EXPECT_EQ(Text("Canvas/OfflineUI/Card/Earnings"), "+ $6,000");
    EXPECT_FALSE(Shown("Canvas/WelcomeBackUI"));
}

TEST_F(OfficeTest, NoOfflinePayDuringTheTutorial) {
    model().player_info.tutorial_launched = true;
    gm().SaveGame();
    // Seven days are far beyond the three hours that earn pay in the test above, yet the balance
    // must not move and no welcome panel may open.
    engine::Clock::Advance(7 * 86400);
    const double before = gm().GetMoney();
    Open();
    EXPECT_EQ(gm().GetMoney(), before);
    EXPECT_FALSE(Shown("Canvas/WelcomeBackUI"));
}

}  // namespace
}  // namespace quill
