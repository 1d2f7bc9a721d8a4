// The city map played through taps: the bar, the mall, the consulting report, businesses and
// energizers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/session.h"
#include "core/manager_access.h"
#include "engine/widgets.h"
#include "office_fixture.h"
#include "platform/platform.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Each test starts in the office and reaches a place by tapping scene paths. Expected values are
// then read from the model, the game manager and the screen text. Tests change the model directly
// only to set up a starting state.
class CityTest : public testing::OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_city_");
        model().player_info.tutorial_launched = false;
        model().player_info.player_created = true;
        model().game_state.has_kitty = false;  // the cat doubles every gain
        // The flags above are set before the scene loads, so GameScene starts with a created
        // player and no tutorial.
        session_->scenes().LoadSceneNow("GameScene");
        Frames(2);
    }

    void OpenMap() { Tap("Canvas/CityButton"); }
    // AddPlayerState adds a delta, so the -100 first drives a need down to its floor of zero and
    // the second call lands exactly on `value`, whatever the need was before.
    void SetNeeds(int value) {
        for (const char* need : {"happy", "eat", "sleep", "communication", "heal"}) {
            gm().AddPlayerState(need, -100, false);
            gm().AddPlayerState(need, value, false);
        }
    }
};

TEST_F(CityTest, TheMapPausesWorkAndWakesThePlayer) {
    SetNeeds(50);
    gm().GoToSleep();
    ASSERT_TRUE(model().player_info.is_sleep);
    OpenMap();
    EXPECT_TRUE(Shown("Canvas/Map"));
    EXPECT_TRUE(model().player_info.is_on_map);
    EXPECT_FALSE(model().player_info.is_sleep);
    Tap("Canvas/Map/BackButton");

    // A job has to be running for the pause to be visible, so the first contract on offer is taken
    // before the map opens.
    gm().GetContractsState();
    gm().TakeContract(0);
    const int points = model().work_info.current_points;
    OpenMap();
    // At 60 frames a second this is nine seconds. The same wait is repeated in the office at the
    // end, where the points must grow, so the map is the only difference between the two.
    Frames(60 * 9);  // two state ticks
    EXPECT_EQ(model().work_info.current_points, points);

    // A place keeps the player on the map; leaving it shows the map again.
    Tap("Canvas/Map/MallButton");
    EXPECT_FALSE(Shown("Canvas/Map"));
    EXPECT_TRUE(Shown("Canvas/MallUI"));
    EXPECT_TRUE(model().player_info.is_on_map);
    Tap("Canvas/MallUI/Card/CloseButton");
    EXPECT_FALSE(Shown("Canvas/MallUI"));
    EXPECT_TRUE(Shown("Canvas/Map"));

    Tap("Canvas/Map/BackButton");
    EXPECT_FALSE(Shown("Canvas/Map"));
    EXPECT_FALSE(model().player_info.is_on_map);
    Frames(60 * 9);
    EXPECT_GT(model().work_info.current_points, points);
}

// A sale lifts its need from 50 to 65 and costs 5 sleep plus the price of the element. The cases
// sit on the limits: sleep 5 and 500 in money both end at zero and still sell, 849 is one short of
// 850, and sleep 4 is refused however much money there is.
TEST_F(CityTest, TheBarSellsARestoringMealUnlessTooTiredOrShortOfMoney) {
    struct Case {
        int element;
        const char* need;
        int sleep;
        double money;
        bool sold;
        // Null for the cases that sell; it is read only in the branch for refused ones.
        const char* opened;  // what opens instead
    };
    const Case cases[] = {
        {0, "eat", 5, 500, true, nullptr},
        {1, "communication", 60, 5000, true, nullptr},
        {2, "happy", 60, 5000, true, nullptr},
        {3, "heal", 60, 850, true, nullptr},
        {3, "heal", 60, 849, false, "Canvas/BankUI"},
        {0, "eat", 4, 5000, false, "Canvas/EnergizerPanel"},
    };
    OpenMap();
    Tap("Canvas/Map/BarButton");
    ASSERT_TRUE(Shown("Canvas/BarUI"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.need) + " at sleep " + std::to_string(c.sleep));
        SetNeeds(50);
        // SetNeeds has just put sleep at 50, so the delta is the wanted value less 50: for sleep 5
        // it adds -45.
        gm().AddPlayerState("sleep", c.sleep - 50, false);
        // Taking away the whole balance and adding the case's money in one call sets an exact
        // amount.
        gm().AddMoney(-gm().GetMoney() + c.money, false);
        const double bought = model().stats.bar_item_purchased;
        Tap("Canvas/BarUI/Card/Item" + std::to_string(c.element) + "/BuyButton");
        if (c.sold) {
            EXPECT_EQ(gm().GetPlayerState(c.need), 65);
            EXPECT_EQ(gm().GetPlayerState("sleep"), c.sleep - 5);
            EXPECT_DOUBLE_EQ(gm().GetMoney(), c.money - (c.element == 0   ? 500
                                                         : c.element == 1 ? 700
                                                         : c.element == 2 ? 750
                                                                          : 850));
            EXPECT_EQ(model().stats.bar_item_purchased, bought + 1);
            EXPECT_TRUE(Shown("Canvas/CityPurchased"));
        } else {
            EXPECT_EQ(gm().GetPlayerState(c.need), 50);
            EXPECT_EQ(gm().GetPlayerState("sleep"), c.sleep);
            EXPECT_DOUBLE_EQ(gm().GetMoney(), c.money);
            EXPECT_EQ(model().stats.bar_item_purchased, bought);
            EXPECT_TRUE(Shown(c.opened));
            // The panel that opened is switched off directly, and a frame is run so that the bar
            // is back for the next case's tap.
            app().Find(c.opened)->SetActive(false);
            Frames(1);
        }
    }
    // The purchase notice goes away without a tap, while the bar stays open.
    Frames(60 * 3);
    EXPECT_FALSE(Shown("Canvas/CityPurchased"));
    EXPECT_TRUE(Shown("Canvas/BarUI"));
}

TEST_F(CityTest, TheFundsPanelShowsOverTheCityAndGivesItBack) {
    // A balance of 100 is below the price of the first mall item, so the tap on its button is
    // refused.
    gm().AddMoney(-gm().GetMoney() + 100, false);
    OpenMap();
    Tap("Canvas/Map/MallButton");
    Tap("Canvas/MallUI/Card/MallButtons/Item0/BuyButton");
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/BankUI"));
    EXPECT_FALSE(Shown("Canvas/MallUI"));  // it would hide the funds panel
    EXPECT_FALSE(model().game_state.has_boombox);
    // Closing the funds panel must bring back the mall, the place the player came from, and not
    // the office or the map.
    Tap("Canvas/BankUI/Card/OkButton");
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/MallUI"));
    EXPECT_TRUE(model().player_info.is_on_map);
}

TEST_F(CityTest, AMallObjectLeavesTheShelfAndAppearsInTheOffice) {
    // The lamp costs 500000, so this covers it whatever the starting balance. The balance is read
    // again below, and only the difference is checked.
    gm().AddMoney(600000, false);
    OpenMap();
    Tap("Canvas/Map/MallButton");
    const double money = gm().GetMoney();
    const double exp = model().player_info.exp;
    Tap("Canvas/MallUI/Card/MallButtons/Item1/BuyButton");
    EXPECT_TRUE(model().game_state.has_lamp);
    EXPECT_DOUBLE_EQ(gm().GetMoney(), money - 500000);
    EXPECT_EQ(model().player_info.exp, exp + 20);
    const std::string lamp_card = "Canvas/MallUI/Card/MallButtons/Item1/";
    EXPECT_TRUE(Shown(lamp_card + "Owned"));
    EXPECT_FALSE(Shown(lamp_card + "BuyButton"));
    EXPECT_TRUE(Shown("Canvas/MallUI/Card/MallButtons/Item0/BuyButton"));
    EXPECT_TRUE(app().Find("Canvas/Room/Lamp")->active_self());

    // Owned objects stay marked, not for sale, the next time the mall opens.
    Tap("Canvas/MallUI/Card/CloseButton");
    Tap("Canvas/Map/MallButton");
    EXPECT_TRUE(Shown(lamp_card + "Owned"));
    EXPECT_FALSE(Shown(lamp_card + "BuyButton"));
    EXPECT_FALSE(Shown("Canvas/MallUI/Card/SoldOut"));

    auto& s = model().game_state;
    // With the lamp already bought, these five flags complete the set. They are written straight
    // to the model, so the mall is closed and opened again to show them.
    s.has_boombox = s.has_kitty = s.has_posters = s.has_stickers = s.has_vinyl = true;
    Tap("Canvas/MallUI/Card/CloseButton");
    Tap("Canvas/Map/MallButton");
    EXPECT_TRUE(Shown("Canvas/MallUI/Card/SoldOut"));
}

// `current` holds the market's trends and `my` the copy the player paid for. The screen must show
// `my`, so changing `current` after the purchase leaves the report as it was.
TEST_F(CityTest, TheTrendReportIsASnapshotDatedByItsPurchase) {
    OpenMap();
    Tap("Canvas/Map/ConsultButton");
    EXPECT_TRUE(Shown("Canvas/ConsultUI/Card/ConsultNo"));
    EXPECT_FALSE(Shown("Canvas/ConsultUI/Card/ConsultYes"));

    // A reference into the live model: writes to `t.current` are what the game sees, and `t.my`
    // shows what the purchase stored.
    auto& t = model().trands;
    t.current.popular_platform = 1;
    t.current.popular_genre = 2;
    t.current.popular_theme = 3;
    t.current.popular_addon = 1;
    t.current.update_day = 20;  // no market re-draw on the way
    model().player_info.day_number = 20;
    // The report costs 15000, so 20000 leaves 5000, which is too little for the second purchase
    // tried at the end.
    gm().AddMoney(-gm().GetMoney() + 20000, false);
    Tap("Canvas/ConsultUI/Card/BuyButton");
    EXPECT_DOUBLE_EQ(gm().GetMoney(), 5000);
    EXPECT_EQ(t.my.update_day, 20);
    EXPECT_TRUE(Shown("Canvas/ConsultUI/Card/ConsultYes"));
    EXPECT_FALSE(Shown("Canvas/ConsultUI/Card/ConsultNo"));
    const std::string yes = "Canvas/ConsultUI/Card/ConsultYes/";
    const auto& db = ManagerAccess::game_database(gm());
    // A platform's name is either a locale key or plain text, as NameFromLocale tells, so the
    // expected text is built in the same two ways.
    const std::string platform = db.Platforms[1].NameFromLocale
                                     ? ManagerAccess::locale()->GetText(db.Platforms[1].Name)
                                     : db.Platforms[1].Name;
    EXPECT_EQ(Text(yes + "ConsultPlatform"), platform);
    EXPECT_EQ(Text(yes + "ConsultGenre"), ManagerAccess::locale()->GetText(db.Genres[2].Name));
    EXPECT_EQ(Text(yes + "ConsultTheme"), ManagerAccess::locale()->GetText("THEMES_PRJ3"));
    EXPECT_EQ(Text(yes + "ConsultUpdated"), "Report updated 0 days ago");

    // The market moves on; the report does not until the next purchase.
    t.current.popular_platform = 0;
    // The age is today less the day of purchase: 23 - 20 gives the 3 days expected below. The
    // screen is closed and opened again before its text is read.
    model().player_info.day_number = 23;
    Tap("Canvas/ConsultUI/Card/CloseButton");
    Tap("Canvas/Map/ConsultButton");
    EXPECT_EQ(Text(yes + "ConsultPlatform"), platform);
    EXPECT_EQ(Text(yes + "ConsultUpdated"), "Report updated 3 days ago");

    // Short of the price: the funds panel, nothing charged.
    Tap("Canvas/ConsultUI/Card/BuyButton");
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/BankUI"));
    // A refused purchase must not refresh the snapshot's date either: it stays at 20 although
    // today is day 23.
    EXPECT_EQ(t.my.update_day, 20);
    EXPECT_DOUBLE_EQ(gm().GetMoney(), 5000);
}

TEST_F(CityTest, ABusinessIsBoughtOnceAndItsButtonLocks) {
    const std::string button = "Canvas/Map/Businesses/Business0/BuyButton";
    // The price comes from the shop table, so the test holds when the price changes. The balance
    // starts one below it, and adding 1 later gives exactly the price, which is enough and leaves
    // zero.
    const double price = gm().Shop().Businesses[0].price;
    gm().AddMoney(-gm().GetMoney() + price - 1, false);
    OpenMap();
    Frames(1);
    EXPECT_EQ(Text(button + "/Label"), "Buy");
    Tap(button);
    Frames(1);
    EXPECT_FALSE(model().business.has_bar);
    EXPECT_TRUE(Shown("Canvas/BankUI"));
    Tap("Canvas/BankUI/Card/OkButton");
    Frames(1);

    gm().AddMoney(1, false);
    Tap(button);
    Frames(1);
    EXPECT_TRUE(model().business.has_bar);
    // Only the business that was tapped may change hands; its neighbour stays unowned and its
    // button can still be pressed.
    EXPECT_FALSE(model().business.has_store);
    EXPECT_DOUBLE_EQ(gm().GetMoney(), 0);
    EXPECT_EQ(Text(button + "/Label"), "Owned");
    EXPECT_FALSE(app().Find(button)->GetComponent<engine::Button>()->interactable());
    EXPECT_TRUE(app()
                    .Find("Canvas/Map/Businesses/Business1/BuyButton")
                    ->GetComponent<engine::Button>()
                    ->interactable());
}

TEST_F(CityTest, EnergizersLiftEveryNeedForRockets) {
    struct Case {
        int energizer;
        double rockets;
        int to;  // every need from 20
        double left;
    };
    // Energizer 0 takes 40 rockets and lifts 20 to 100, energizer 1 takes 22 (30 leaves 8) and
    // lifts to 70, and energizer 2 takes 5 and lifts to 30. In the last case 39 rockets are one
    // short of 40, so needs and rockets stay as they were.
    const Case cases[] = {{0, 40, 100, 0}, {1, 30, 70, 8}, {2, 5, 30, 0}, {0, 39, 20, 39}};
    OpenMap();
    for (const Case& c : cases) {
        SCOPED_TRACE("energizer " + std::to_string(c.energizer) + " with " +
                     std::to_string(c.rockets));
        SetNeeds(20);
        // Rockets are the balance that the game manager calls diamonds.
        gm().AddDiamonds(-gm().GetDiamonds() + c.rockets, false);
        const double used = model().stats.energizers_used;
        Tap("Canvas/Map/EnergizerButton");
        Tap("Canvas/EnergizerPanel/Card/Item" + std::to_string(c.energizer) + "/BuyButton");
        Frames(1);
        for (const char* need : {"happy", "eat", "sleep", "communication", "heal"}) {
            EXPECT_EQ(gm().GetPlayerState(need), c.to) << need;
        }
        EXPECT_DOUBLE_EQ(gm().GetDiamonds(), c.left);
        // Each sale in the table lifts the needs above their starting 20, so an unchanged 20 marks
        // the refused case.
        const bool sold = c.to != 20;
        EXPECT_EQ(model().stats.energizers_used, used + (sold ? 1 : 0));
        EXPECT_FALSE(
            Shown("Canvas/EnergizerPanel"));  // closed, or stepped aside for the funds panel
        if (!sold) {
            EXPECT_TRUE(Shown("Canvas/BankUI"));
            // After a refusal the energizer panel returns once the funds panel is closed, and it
            // has to be closed by hand.
            Tap("Canvas/BankUI/Card/OkButton");
            Frames(1);
            EXPECT_TRUE(Shown("Canvas/EnergizerPanel"));
            Tap("Canvas/EnergizerPanel/Card/CloseButton");
        }
    }
}

TEST_F(CityTest, ContractsFromTheMapLeaveItUnderTheRunningJobRule) {
    OpenMap();
    Tap("Canvas/Map/ContractsButton");
    EXPECT_FALSE(model().player_info.is_on_map);
    EXPECT_FALSE(Shown("Canvas/Map"));
    EXPECT_TRUE(Shown("Canvas/ContractBrowser"));
    // The browser is hidden directly so that the second half can open the map from the office
    // again.
    app().Find("Canvas/ContractBrowser")->SetActive(false);

    // With a job running, the same map button must lead to the question about skipping the
    // contract instead of the browser.
    gm().GetContractsState();
    gm().TakeContract(0);
    OpenMap();
    Tap("Canvas/Map/ContractsButton");
    EXPECT_FALSE(Shown("Canvas/ContractBrowser"));
    EXPECT_TRUE(Shown("Canvas/SkipContractUI"));
}

}  // namespace
}  // namespace quill
