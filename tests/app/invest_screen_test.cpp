// The investment screen played through taps: company cards, the share confirmation and the totals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/session.h"
#include "core/culture.h"
#include "engine/layout_check.h"
#include "office_fixture.h"
#include "platform/platform.h"
#include "scene/office/invest/invest_cards.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Plays the investment screen in a loaded office, from a tap on a company card through the
// confirmation to the charge, the purchase notice and the totals. The tests change the model
// directly for capital, logo, name or payouts, then read the texts and images the screen draws
// from it. A change made while a card is already filled needs UpdateItem or a raised event before
// the screen is read. Cards sit on pages, so companies 18 and 19 are reached through NextButton
// before they are tapped.
class InvestTest : public testing::OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_invest_");
        // These flags are set before the load, so that GameScene starts from them.
        model().player_info.tutorial_launched = false;
        model().player_info.player_created = true;
        model().game_state.has_kitty = false;
        session_->scenes().LoadSceneNow("GameScene");
        Frames(2);
        // The tests index companies up to 19. A fatal failure here keeps the test body from
        // running, so a shorter list is never read past its end.
        ASSERT_EQ(model().companies.list.size(), 20u);
    }

    // AddMoney takes a difference, so the present balance is cancelled and the target added: from
    // 500 to 99 it passes -500 + 99 = -401.
    void SetMoney(double m) { gm().AddMoney(-gm().GetMoney() + m, false); }
    static std::string CardPath(int i) {
        return "Canvas/InvestmentUI/Card/Companies/Company" + std::to_string(i);
    }
    // The screen must be open on the company's page and the balance must cover the price, or the
    // second tap leads to the funds panel instead of a purchase.
    void Buy(int company, int tier) {
        Tap(CardPath(company) + "/Buy" + std::to_string(tier));
        Tap("Canvas/InvestConfirmUI/Card/YesButton");
    }
};

TEST_F(InvestTest, TheConfirmationNamesThePriceCompanyAndShare) {
    struct Case {
        int tier;
        const char* share;
        double price;  // of a capital of 100,000,000, the tier's single-precision fraction widened
    };
    // The fraction is widened from float because 0.1f is slightly more than 0.1: the third price
    // is about 10,000,000.149, not an even ten million. Writing 0.1 here would give a different
    // double.
    const Case cases[] = {{0, "0.1%", 100000000.0 * static_cast<double>(0.001f)},
                          {1, "1%", 100000000.0 * static_cast<double>(0.01f)},
                          {2, "10%", 100000000.0 * static_cast<double>(0.1f)}};
    auto& company = model().companies.list[19];
    company.capital = 100000000;
    Tap("Canvas/InvestButton");
    Tap("Canvas/InvestmentUI/Card/NextButton");  // company 19 is on the second page
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        Tap(CardPath(19) + "/Buy" + std::to_string(c.tier));
        EXPECT_TRUE(Shown("Canvas/InvestConfirmUI"));
        const std::string text = Text("Canvas/InvestConfirmUI/Card/ICUI_Text");
        EXPECT_EQ(text, "Invest <b>$" + FormatN0(c.price) + "</b> in <b>" + company.name +
                            "</b> for a <b>" + c.share + "</b> share?");
        EXPECT_EQ(
            app().Find("Canvas/InvestConfirmUI/Card/Logo")->GetComponent<engine::Image>()->sprite,
            "invest/logo_19");
        // Refusing closes the dialog without buying, so the next tier is tapped on the same card
        // with the capital unchanged.
        Tap("Canvas/InvestConfirmUI/Card/NoButton");
    }
    // The 10% tier is 10,000,000 to the dollar.
    EXPECT_NE(Text("Canvas/InvestmentUI/Card/Companies/Company19/CompanyCapital"), "");
    Tap(CardPath(19) + "/Buy2");
    EXPECT_NE(Text("Canvas/InvestConfirmUI/Card/ICUI_Text").find("<b>$10,000,000</b>"),
              std::string::npos);
}

TEST_F(InvestTest, ConfirmingChargesThePriceOfTheOpenedShareOrOpensTheFundsPanel) {
    auto& company = model().companies.list[19];
    company.capital = 100000000;
    const double price = 100000000.0 * static_cast<double>(0.1f);
    // The balance covers the price while the dialog is being opened and falls short only
    // afterwards, so the shortage is met at YesButton.
    SetMoney(price);
    Tap("Canvas/InvestButton");
    Tap("Canvas/InvestmentUI/Card/NextButton");
    Tap(CardPath(19) + "/Buy2");
    // The capital drifts after the dialog opened: the price shown is the price charged.
    company.capital = 200000000;
    SetMoney(price - 1);
    Tap("Canvas/InvestConfirmUI/Card/YesButton");
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/BankUI"));
    // A refused purchase must leave both sides alone: no share is granted and the balance stays
    // one dollar short of the price.
    EXPECT_FLOAT_EQ(company.my_percentage, 0.0f);
    EXPECT_DOUBLE_EQ(gm().GetMoney(), price - 1);
    EXPECT_FALSE(Shown("Canvas/InvestConfirmUI"));  // stepped aside for the funds panel
    Tap("Canvas/BankUI/Card/OkButton");
    Frames(1);
    // Closing the funds panel brings the confirmation back, which is why YesButton can be tapped
    // below without going through the card again.
    EXPECT_TRUE(Shown("Canvas/InvestConfirmUI"));

    SetMoney(price);
    company.capital = 100000000;
    Tap("Canvas/InvestConfirmUI/Card/YesButton");
    EXPECT_FLOAT_EQ(company.my_percentage, 0.1f);
    EXPECT_DOUBLE_EQ(model().companies.payments, price);
    // The balance was set to the very double that is charged, so the difference is exactly zero.
    EXPECT_DOUBLE_EQ(gm().GetMoney(), 0);
    EXPECT_FALSE(Shown("Canvas/InvestConfirmUI"));
    EXPECT_TRUE(Shown("Canvas/InvestPurchased"));
    EXPECT_EQ(Text("Canvas/InvestmentUI/Card/Profile/IP_Payments"), "$" + FormatN0(price));
    EXPECT_EQ(Text(CardPath(19) + "/CompanyPercentage"), "10%");
    // Nothing taps the notice: it has to go away by itself within these 180 frames.
    Frames(60 * 3);
    EXPECT_FALSE(Shown("Canvas/InvestPurchased"));
}

TEST_F(InvestTest, TheCardShowsTheShareRoundedAsTheSumOfSinglePrecisionSteps) {
    struct Case {
        int tier;
        int purchases;
        const char* shown;
    };
    // Five steps of 0.001f add up in single precision to about 0.50000004 percent, just over the
    // half, and show as 1%. An exact half would go to the even 0. Four steps make about 0.4
    // percent and show 0% although a share is owned.
    const Case cases[] = {{2, 3, "30%"}, {0, 5, "1%"}, {0, 4, "0%"}, {1, 1, "1%"}};
    SetMoney(1e12);
    Tap("Canvas/InvestButton");
    // Each case buys from a company of its own, so shares do not add up across cases. Companies 0
    // to 3 are on the first page and need no paging.
    int company = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " on company " + std::to_string(company));
        for (int k = 0; k < c.purchases; ++k) Buy(company, c.tier);
        EXPECT_EQ(Text(CardPath(company) + "/CompanyPercentage"), c.shown);
        ++company;
    }
    // 0.125 is exact in binary, so 12.5 is a true half. Rounding halves up would give 13 here,
    // while 0.135f gives 14 under either rule.
    EXPECT_EQ(InvestProfileItem::PercentShown(0.125f), 12);  // halves go to the even neighbour
    EXPECT_EQ(InvestProfileItem::PercentShown(0.135f), 14);
}

TEST_F(InvestTest, ACompanyShowsItsDrawnLogoAndOneWithoutArtItsTintedInitialOnCardAndDialog) {
    model().companies.list[3].company_logo = 42;  // a hand-edited save: no art has that number
    Tap("Canvas/InvestButton");
    // The image is looked up anew at each call, so every check reads what the card shows at that
    // moment.
    const auto logo = [this](int company) {
        return app().Find(CardPath(company) + "/CompanyLogo")->GetComponent<engine::Image>();
    };
    EXPECT_EQ(logo(0)->sprite, "invest/logo_0");
    EXPECT_EQ(logo(0)->color, engine::Color{});
    EXPECT_EQ(Text(CardPath(0) + "/CompanyLogo/Letter"), "");
    EXPECT_EQ(logo(3)->sprite, "invest/logo");
    EXPECT_NE(logo(3)->color, engine::Color{});
    EXPECT_EQ(Text(CardPath(3) + "/CompanyLogo/Letter"), "B");
    // The confirmation draws the same tile.
    Tap(CardPath(3) + "/Buy0");
    // The dialog is compared with the card rather than with a fixed color, so the tints may change
    // as long as both agree.
    EXPECT_EQ(app().Find("Canvas/InvestConfirmUI/Card/Logo")->GetComponent<engine::Image>()->color,
              logo(3)->color);
    EXPECT_EQ(Text("Canvas/InvestConfirmUI/Card/Logo/Letter"), "B");
    Tap("Canvas/InvestConfirmUI/Card/NoButton");
    // Repaired, the same card drops the tint and the initial again.
    model().companies.list[3].company_logo = 3;
    // The screen is already open, so the changed logo number reaches the card only through this
    // call.
    app().Find(CardPath(3))->GetComponent<InvestProfileItem>()->UpdateItem();
    EXPECT_EQ(logo(3)->sprite, "invest/logo_3");
    EXPECT_EQ(logo(3)->color, engine::Color{});
    EXPECT_EQ(Text(CardPath(3) + "/CompanyLogo/Letter"), "");
    // A name in Cyrillic shows its whole first letter, not half of its two bytes.
    model().companies.list[3].company_logo = 42;
    model().companies.list[3].name = "Ёлка Софт";
    app().Find(CardPath(3))->GetComponent<InvestProfileItem>()->UpdateItem();
    EXPECT_EQ(Text(CardPath(3) + "/CompanyLogo/Letter"), "Ё");
}

TEST_F(InvestTest, EveryTintReadsItsInitial) {
    Tap("Canvas/InvestButton");
    const auto& list = model().companies.list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int company = static_cast<int>(i);
        // The numbers run from 1000 to 1019, a different one for each of the 20 companies.
        model().companies.list[i].company_logo = 1000 + company;  // no art: a tint each
        // Cards of the later page are found and refreshed while hidden, so the loop needs no
        // paging.
        app().Find(CardPath(company))->GetComponent<InvestProfileItem>()->UpdateItem();
        const engine::SceneObject& logo = *app().Find(CardPath(company) + "/CompanyLogo");
        EXPECT_GE(
            engine::ContrastRatio(logo.GetComponent<engine::Image>()->color,
                                  logo.FindChild("Letter")->GetComponent<engine::Text>()->color),
            4.5f)
            << list[i].name;
    }
}

TEST_F(InvestTest, TheTotalsFollowNewDaysAndFullOwnershipWhileClosed) {
    const std::string strip = "Canvas/InvestmentUI/Card/Profile/";
    Tap("Canvas/InvestButton");
    EXPECT_EQ(Text(strip + "IP_Owned"), "0 fully owned");
    Tap("Canvas/InvestmentUI/Card/CloseButton");

    model().companies.payouts = 1234567;
    // The payouts were written straight into the model, so the event is raised by hand. The strip
    // has to refresh on it although the screen is closed.
    gm().OnDayChanged.raise();
    EXPECT_EQ(Text(strip + "IP_Payouts"), "$1,234,567");

    auto& company = model().companies.list[18];
    SetMoney(1e12);
    // Ten steps of 0.1f add up in single precision to just over 1, about 1.0000001, which counts
    // as full ownership. The purchases bypass the screen, so the strip must learn of them while
    // closed.
    for (int k = 0; k < 10; ++k) gm().BuyCompany(18, 2);
    EXPECT_TRUE(company.my_company);
    EXPECT_EQ(Text(strip + "IP_Owned"), "1 fully owned");
    Tap("Canvas/InvestButton");
    Tap("Canvas/InvestmentUI/Card/NextButton");
    EXPECT_EQ(Text(CardPath(18) + "/CompanyCEO"), "CEO: " + model().player_info.name);
    EXPECT_EQ(Text(CardPath(18) + "/CompanyPercentage"), "100%");
    // Paging swaps the cards: company 0 belongs to the first page and is hidden while 18 is shown.
    EXPECT_FALSE(Shown(CardPath(0)));
}

}  // namespace
}  // namespace quill
