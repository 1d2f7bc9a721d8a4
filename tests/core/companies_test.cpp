// Companies: share prices in single precision, purchases and ownership, daily drift and dividends.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/fixture.h"
#include "services/fake_services.h"

namespace quill {
namespace {

using testing::EventRecorder;
using testing::GameFixture;

// Every test starts from a market of 20 fixed companies, with fake services whose call log can be
// read afterwards. A company's number is its row in the rules table, so figures such as 150e9 for
// company 0 or 1e8 for company 19 can be written straight into the expectations.
class CompaniesTest : public GameFixture {
  protected:
    GameManagerSetup MakeSetup() override {
        services::ServiceConfig config;
        config.achievement_ids["achievement_trader"] = "TRADER_ID";
        // Kept in a member because s.services points into it after this function returns, and
        // TraderReports reads its call log later.
        fakes_ = services::MakeFakeServices(config);
        auto s = GameFixture::MakeSetup();
        s.services = &fakes_.services;
        return s;
    }
    void SetUp() override {
        GameFixture::SetUp();
        UseTheRulesTable();
        model().game_state.has_kitty = false;
        model().game_state.has_boombox = false;
        // Enough for any run of purchases below. At this size neighbouring doubles lie about 0.002
        // apart, which sets how exactly a change in money can be measured.
        model().player_info.money = 1e13;
    }
    // The figures the rules were written against (the shipped market is the designers' and
    // moves): capital, clients and profit of each position, and a fresh list from them.
    void UseTheRulesTable() {
        struct Row {
            double capital, clients, profit;
        };
        static constexpr Row kRows[] = {
            {150e9, 3e9, 35},   {75e9, 2.8e9, 32},  {50e9, 2.5e9, 30},  {10e9, 2e9, 28},
            {4e9, 1.5e9, 25},   {1e9, 1.2e9, 23},   {990e6, 1e9, 22},   {800e6, 900e6, 20},
            {750e6, 750e6, 18}, {625e6, 600e6, 16}, {550e6, 500e6, 15}, {480e6, 450e6, 13},
            {440e6, 300e6, 12}, {350e6, 250e6, 11}, {300e6, 125e6, 10}, {270e6, 100e6, 9},
            {200e6, 80e6, 8},   {195e6, 50e6, 7},   {150e6, 25e6, 6},   {100e6, 10e6, 5}};
        auto& market = ManagerAccess::game_shop(gm()).Companies;
        // Guards the indexing of kRows below. A failure leaves only this helper, but it counts as
        // fatal within SetUp, so the test body is not run.
        ASSERT_EQ(market.size(), std::size(kRows));
        for (std::size_t i = 0; i < market.size(); ++i) {
            market[i].capital = kRows[i].capital;
            market[i].clients = kRows[i].clients;
            market[i].profit = kRows[i].profit;
        }
        // Clearing the state first makes this UpdateCompanies build a new list with the exact
        // table figures. Later calls move those figures and pay dividends.
        model().companies = Companies{};
        gm().UpdateCompanies();
    }
    int TraderReports() const {
        // Matches the whole log line, so progress other than 100 is not counted. The log keeps
        // growing, so callers compare against an earlier count.
        const auto& calls = fakes_.game_services->calls;
        return static_cast<int>(
            std::count(calls.begin(), calls.end(), "ReportProgress TRADER_ID 100"));
    }

    services::FakeServices fakes_;
};

TEST_F(CompaniesTest, GeneratedListFollowsTheTableLargestFirst) {
    const auto& list = model().companies.list;
    ASSERT_TRUE(model().companies.generated);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list[0].capital, 150000000000.0);
    EXPECT_EQ(list[0].clients, 3000000000.0);
    EXPECT_EQ(list[0].profit, 35);
    EXPECT_EQ(list[19].capital, 100000000.0);
    EXPECT_EQ(list[19].profit, 5);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].company_logo, static_cast<int>(i));
        EXPECT_FALSE(list[i].name.empty());
        EXPECT_FALSE(list[i].ceo_name.empty());
        if (i > 0) {
            EXPECT_LT(list[i].capital, list[i - 1].capital);
        }
    }
}

TEST_F(CompaniesTest, SharePriceIsTheSinglePrecisionTierTimesTheCapital) {
    struct Case {
        int tier;
        float share;
    };
    // Tier 7 stands for a tier above 2 and gets the same share as tier 2.
    for (const Case& c : {Case{0, 0.001f}, Case{1, 0.01f}, Case{2, 0.1f}, Case{7, 0.1f}}) {
        SCOPED_TRACE(c.tier);
        // The share must stay a float until it is widened. 0.1f widens to about 0.10000000149,
        // which on 150e9 adds some 223.5 to the price; a double 0.1 would fail the exact
        // comparison.
        EXPECT_EQ(gm().GetCompanyPrice(0, c.tier), static_cast<double>(c.share) * 150e9);
    }
    // Not 15 000 000 000: 0.1 has no exact binary form.
    EXPECT_NEAR(gm().GetCompanyPrice(0, 2), 15000000223.517418, 1e-4);

    const double before = model().player_info.money;
    gm().BuyCompany(0, 2);
    // Looser than the check on payments because the difference is taken between balances near
    // 1e13, where rounding is around 0.001. Payments starts from zero and keeps finer digits.
    EXPECT_NEAR(before - model().player_info.money, 15000000223.517418, 1e-2);
    EXPECT_NEAR(model().companies.payments, 15000000223.517418, 1e-4);
    EXPECT_EQ(model().companies.list[0].my_percentage, 0.1f);
}

TEST_F(CompaniesTest, APurchaseGivesExperienceRaisesTheEventAndSaves) {
    model().player_info.exp = 0;
    EventRecorder events(gm());
    // Removes any earlier save, so the file found at the end must have been written by the
    // purchase.
    std::filesystem::remove(GameManager::GameDataPath());
    gm().BuyCompany(19, 1);
    EXPECT_EQ(model().player_info.exp, 100);
    EXPECT_EQ(events.events().back(), "OnCompanyPurchased");
    EXPECT_TRUE(std::filesystem::exists(GameManager::GameDataPath()));
}

TEST_F(CompaniesTest, TraderAchievementFromAQuarterOnEveryPurchase) {
    struct Case {
        int tier;
        int first_reporting_purchase;
    };
    for (const Case& c : {Case{2, 3}, Case{1, 25}}) {
        SCOPED_TRACE(c.tier);
        // Each case buys a different company, so its share starts at zero and is not helped by the
        // other case.
        const int company = c.tier == 2 ? 4 : 5;
        const int before = TraderReports();
        for (int n = 1; n <= c.first_reporting_purchase + 1; ++n) {
            gm().BuyCompany(company, c.tier);
            // For tier 2 the shares run 0.1, 0.2, 0.3, 0.4, giving 0, 0, 1 and 2 reports. The
            // report is repeated on every purchase that leaves the share at a quarter or more, not
            // just on the one that crosses it.
            const int expected = std::max(0, n - c.first_reporting_purchase + 1);
            EXPECT_EQ(TraderReports() - before, expected) << "purchase " << n;
        }
    }
}

TEST_F(CompaniesTest, TenTierTwoPurchasesMakeThePlayerTheOwner) {
    model().player_info.name = "Mara";
    auto& c = model().companies.list[3];
    for (int n = 0; n < 9; ++n) gm().BuyCompany(3, 2);
    EXPECT_FALSE(c.my_company);
    EXPECT_LT(c.my_percentage, 1.0f);
    // With true only fully owned companies count; with false a part share is enough.
    EXPECT_EQ(gm().GetOwnedCompaniesNumber(true), 0);
    EXPECT_EQ(gm().GetOwnedCompaniesNumber(false), 1);

    gm().BuyCompany(3, 2);
    EXPECT_TRUE(c.my_company);
    // Ten single-precision additions of 0.1 give about 1.0000001, so exact equality needs the
    // share to be capped at one.
    EXPECT_EQ(c.my_percentage, 1.0f);
    EXPECT_EQ(c.ceo_name, "Mara");
    EXPECT_EQ(gm().GetOwnedCompaniesNumber(true), 1);

    // Buying more of an owned company still costs and keeps the share at one.
    const double payments = model().companies.payments;
    gm().BuyCompany(3, 0);
    EXPECT_EQ(c.my_percentage, 1.0f);
    EXPECT_GT(model().companies.payments, payments);
}

TEST_F(CompaniesTest, DailyDriftStaysInItsIntegerRanges) {
    double min_capital = 1e9, max_capital = -1e9, min_clients = 1e9, max_clients = -1e9;
    for (int day = 0; day < 300; ++day) {
        // A copy, not a reference, since UpdateCompanies changes the list in place.
        const auto before = model().companies.list;
        gm().UpdateCompanies();
        for (std::size_t i = 0; i < before.size(); ++i) {
            const double dc = model().companies.list[i].capital - before[i].capital;
            const double dk = model().companies.list[i].clients - before[i].clients;
            // The table figures are whole numbers far below 2^53, so these differences are exact
            // and a fractional drift would show.
            EXPECT_EQ(dc, std::trunc(dc));
            EXPECT_EQ(dk, std::trunc(dk));
            min_capital = std::min(min_capital, dc);
            max_capital = std::max(max_capital, dc);
            min_clients = std::min(min_clients, dk);
            max_clients = std::max(max_clients, dk);
        }
    }
    EXPECT_GE(min_capital, -50000);
    EXPECT_LE(max_capital, 149999);
    EXPECT_GE(min_clients, -5000);
    EXPECT_LE(max_clients, 9999);
    // 6000 draws of each: both ends of the ranges are approached closely.
    EXPECT_LT(min_capital, -49000);
    // If the draws are even, about 1% of the 200000 possible values lie above 148000, so some 60
    // of the 6000 draws should land there and a miss by chance is negligible.
    EXPECT_GT(max_capital, 148000);
}

TEST_F(CompaniesTest, DividendFactorIsBoundedByTheProfit) {
    struct Case {
        int company;
        double max_factor;  // 0.15 x (profit - 1)
        double seen_above;  // a factor only k = profit - 1 or near it can reach
    };
    // With profit 5 the cap is 0.6, and k = 3 reaches at most 0.45, so a higher factor proves k =
    // 4 was drawn. With profit 35 the cap is 5.1, and passing 4.0 takes a k of at least 27.
    for (const Case& c : {Case{19, 0.15 * 4, 0.45}, Case{0, 0.15 * 34, 4.0}}) {
        SCOPED_TRACE(c.company);
        // Clears all other holdings so that the change in money comes from one company alone.
        for (auto& other : model().companies.list) {
            other.my_company = false;
            other.my_percentage = 0;
        }
        auto& owned = model().companies.list[static_cast<std::size_t>(c.company)];
        // The flag by itself earns the full dividend; my_percentage stays at 0 here.
        owned.my_company = true;
        double lowest = 1e9, highest = 0;
        for (int day = 0; day < 600; ++day) {
            const double money = model().player_info.money;
            const double payouts = model().companies.payouts;
            gm().UpdateCompanies();
            const double dividend = model().player_info.money - money;
            EXPECT_NEAR(model().companies.payouts - payouts, dividend, 1e-3);
            // Clients are read after the update, so the dividend is measured against the drifted
            // figure. The previous day's could be off by 9999 in 10e6, or 0.1%, far beyond the
            // 1e-6 slack.
            const double factor = dividend / owned.clients;
            lowest = std::min(lowest, factor);
            highest = std::max(highest, factor);
        }
        EXPECT_GE(lowest, 0.005 - 1e-6);
        EXPECT_LE(highest, c.max_factor + 1e-6);
        EXPECT_GT(highest, c.seen_above);
    }
}

TEST_F(CompaniesTest, APartShareEarnsItsPartOfTheDividend) {
    auto& c = model().companies.list[19];
    c.my_percentage = 0.01f;
    for (int day = 0; day < 50; ++day) {
        const double money = model().player_info.money;
        gm().UpdateCompanies();
        // Divides by the widened 0.01f, the same value the share holds. On 10e6 clients that is a
        // base of about 100000, so a day pays roughly 500 to 60000.
        const double part =
            (model().player_info.money - money) / (c.clients * static_cast<double>(0.01f));
        EXPECT_GE(part, 0.005 - 1e-6);
        EXPECT_LE(part, 0.6 + 1e-6);
    }
    // Companies without a share pay nothing.
    c.my_percentage = 0;
    const double money = model().player_info.money;
    const double payouts = model().companies.payouts;
    gm().UpdateCompanies();
    EXPECT_EQ(model().player_info.money, money);
    EXPECT_EQ(model().companies.payouts, payouts);
}

TEST_F(CompaniesTest, ACompanyWithNegativeClientsCostsMoney) {
    auto& c = model().companies.list[10];
    c.my_company = true;
    // One day's drift adds at most 9999, so clients stay negative. Even the smallest factor,
    // 0.005, then costs about 9950, more than the 1000 in hand, and money must stop at 0 while
    // payouts goes below zero.
    c.clients = -2e6;
    model().player_info.money = 1000;
    gm().UpdateCompanies();
    EXPECT_LT(model().companies.payouts, 0);
    EXPECT_EQ(model().player_info.money, 0);
}

TEST_F(CompaniesTest, ScriptsGetAClearErrorForABadCompany) {
    // 20 is the first number past the end of the list; 19, used next, is the last valid one.
    EXPECT_THROW(GameManager::Operations().Call(gm(), "BuyCompany", {Json(20), Json(1)}),
                 OperationError);
    const auto price = GameManager::Operations().Call(gm(), "GetCompanyPrice", {Json(19), Json(0)});
    // Stops the test here if the call returned no value, because the next line dereferences it.
    ASSERT_TRUE(price);
    EXPECT_DOUBLE_EQ(price->get<double>(), static_cast<double>(0.001f) * 1e8);
}

}  // namespace
}  // namespace quill
