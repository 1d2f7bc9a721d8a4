// Companies: the twenty investable companies, their daily drift, dividends and share purchases.
#include <algorithm>
#include <string>

#include "core/game_manager.h"

namespace quill {

namespace {

// The share tiers: 0.1 %, 1 % and, for any other number, 10 %.
float ShareOf(int value) {
    switch (value) {
        case 0:
            return 0.001f;
        case 1:
            return 0.01f;
        default:
            return 0.1f;
    }
}

// Builds a company in its starting state, with no share held by the player. The logo is the
// position in the shop's list, so a company added later by _RepairCompanies gets the same one as
// in a fresh game.
CompanyInfo SeededCompany(const CompanyEntry& seed, std::size_t i) {
    CompanyInfo c;
    c.company_logo = static_cast<int>(i);
    c.my_company = false;
    c.name = seed.name;
    c.ceo_name = seed.ceo;
    c.capital = seed.capital;
    c.clients = seed.clients;
    c.profit = seed.profit;
    c.is_software = false;
    c.my_percentage = 0;
    return c;
}

}  // namespace

void GameManager::_GenerateCompanies() {
    auto& companies = game_data.companies;
    // Drops every company along with the shares held in it, so this is for a game without a
    // generated list; _RepairCompanies fills up a short one instead.
    companies.list.clear();
    for (std::size_t i = 0; i < game_shop_.Companies.size(); ++i)
        companies.list.push_back(SeededCompany(game_shop_.Companies[i], i));
    companies.generated = true;
}

void GameManager::_RepairCompanies() {
    auto& list = game_data.companies.list;
    if (!game_data.companies.generated) {
        // With `generated` unset this call only creates the list: no drift and no dividends.
        UpdateCompanies();
        return;
    }
    // Once generated there are twenty; the ones a save still has keep their shares.
    const std::size_t had = list.size();
    // Only the count is compared. A list as long as the shop's, or longer, is left alone.
    if (had >= game_shop_.Companies.size()) return;
    // Appends from the first missing position, so the existing companies keep their index. With 17
    // of 20 present, entries 17, 18 and 19 are added.
    for (std::size_t i = had; i < game_shop_.Companies.size(); ++i)
        list.push_back(SeededCompany(game_shop_.Companies[i], i));
    engine::DiagnosticLog::Warning("Дополнен список компаний: " + std::to_string(had) + " -> " +
                                   std::to_string(list.size()));
}

void GameManager::UpdateCompanies() {
    auto& companies = game_data.companies;
    // The first call only generates the companies; values start to move and dividends to be paid
    // on the next.
    if (!companies.generated) {
        _GenerateCompanies();
        return;
    }
    const MoneyFlowScope flow(*this, MoneyFlow::Shares);
    for (auto& c : companies.list) {
        // The range leans upward: capital gains about 50,000 a call on average and clients about
        // 2,500, though a single call can lower either.
        c.capital += random_.Range(-50000, 149999 + 1);
        c.clients += random_.Range(-5000, 9999 + 1);
        const float r = random_.Range(0.005f, 0.15f);
        // A profit below 2 (only a hand-edited save has one) still gives a factor of 1.
        const int k = random_.Range(1, std::max(1, static_cast<int>(c.profit) - 1) + 1);
        // With 10,000 clients, a rate of 0.01 and a factor of 3 the dividend is about 300. A sole
        // owner gets all of it, a holder of 10 % about 30.
        const double dividend = c.clients * static_cast<double>(r) * k;
        if (c.my_company) {
            // payouts adds up what the shares have ever paid, the counterpart of payments in
            // BuyCompany.
            companies.payouts += dividend;
            AddMoney(dividend, false);
        } else if (c.my_percentage > 0) {
            const double share = dividend * static_cast<double>(c.my_percentage);
            companies.payouts += share;
            AddMoney(share, false);
        }
    }
}

// `company` must be a valid index, as the list is read directly. BuyShare tests it before calling,
// and the operation table binds a range check.
double GameManager::GetCompanyPrice(int company, int value) const {
    // The share is single precision; widening it before the product is what the players pay.
    return static_cast<double>(ShareOf(value)) *
           game_data.companies.list[static_cast<std::size_t>(company)].capital;
}

// Carries out a purchase already approved: index and money are the caller's to check, as BuyShare
// does.
void GameManager::BuyCompany(int company, int value) {
    auto& companies = game_data.companies;
    auto& c = companies.list[static_cast<std::size_t>(company)];
    const float f = ShareOf(value);
    AddExp(100, false);
    // The same product as in GetCompanyPrice, taken before anything changes the capital, so
    // BuyShare's test and the charge agree.
    const double price = static_cast<double>(f) * c.capital;
    const MoneyFlowScope flow(*this, MoneyFlow::Shares);
    AddMoney(-price, false);
    companies.payments += price;
    c.my_percentage += f;
    // Shares add up over purchases: two of 10 % stay below the mark, the third passes it.
    if (c.my_percentage >= 0.25f) UnlockTraderAchievement();
    // Rounding can carry the sum of single-precision shares slightly past 1, so it is set back to
    // exactly 1. From then on my_company makes UpdateCompanies pay the full dividend.
    if (c.my_percentage >= 1.0f) {
        c.my_percentage = 1.0f;
        c.my_company = true;
        c.ceo_name = game_data.player_info.name;
    }
    // Raised once share, owner and money are up to date, so listeners read the finished purchase.
    OnCompanyPurchased.raise();
    SaveGame();
}

int GameManager::GetOwnedCompaniesNumber(bool full_owned) const {
    int n = 0;
    for (const auto& c : game_data.companies.list) {
        const bool owned = c.my_company || c.my_percentage >= 1.0f;
        // With full_owned only whole companies count, otherwise any share does. A company held at
        // 10 % counts only in the second case.
        if (full_owned ? owned : (owned || c.my_percentage > 0)) ++n;
    }
    return n;
}

Purchase GameManager::BuyShare(int company, int value) {
    if (company < 0 || static_cast<std::size_t>(company) >= game_data.companies.list.size())
        return Purchase::NotOffered;
    // Compares the price at this moment; UpdateCompanies moves the capital, and the price with it.
    if (GetCompanyPrice(company, value) > GetMoney()) return Purchase::NoMoney;
    BuyCompany(company, value);
    return Purchase::Done;
}

void GameManager::_BindCompaniesOperations(OperationTable& t) {
    // One check shared by the three operations that take a company index. It measures the game's
    // own list, which may differ in length from the shop's.
    const auto company = OperationTable::IndexIn(
        0, [](const GameManager& g) { return g.game_data.companies.list.size(); }, "company");
    t.Bind("UpdateCompanies", &GameManager::UpdateCompanies);
    t.Bind("GetCompanyPrice", &GameManager::GetCompanyPrice, company);
    t.Bind("BuyCompany", &GameManager::BuyCompany, company);
    t.Bind("BuyShare", &GameManager::BuyShare, company);
    t.Bind("GetOwnedCompaniesNumber", &GameManager::GetOwnedCompaniesNumber);
}

}  // namespace quill
