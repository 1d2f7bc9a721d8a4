// Companies: the twenty investable companies, their daily drift, dividends and share purchases.
#include <array>

#include "core/game_manager.h"

namespace quill {

namespace {

struct CompanySeed {
    const char* name;
    const char* ceo;
    double capital;
    double clients;
    double profit;
};

// Fictional companies, largest first; the position is also the logo index.
constexpr std::array<CompanySeed, 20> kCompanySeeds = {{
    {"Nimbus Forge", "Ada Whitcombe", 150000000000.0, 3000000000.0, 35},
    {"Halcyon Systems", "Boris Lantern", 75000000000.0, 2800000000.0, 32},
    {"Orrery Labs", "Celia Marchbank", 50000000000.0, 2500000000.0, 30},
    {"Brightwater Soft", "Dmitri Okonkwo", 10000000000.0, 2000000000.0, 28},
    {"Kestrel Cloud", "Elin Sorvaag", 4000000000.0, 1500000000.0, 25},
    {"Quietpeak Media", "Farid Ansel", 1000000000.0, 1200000000.0, 23},
    {"Tinder & Tallow", "Greta Pohl", 990000000.0, 1000000000.0, 22},
    {"Marrowfield Games", "Hugo Castellane", 800000000.0, 900000000.0, 20},
    {"Lumen Ledger", "Ines Varga", 750000000.0, 750000000.0, 18},
    {"Saltmarsh Studio", "Jonas Fairweather", 625000000.0, 600000000.0, 16},
    {"Copperkettle Apps", "Kira Demeter", 550000000.0, 500000000.0, 15},
    {"Wrenfield Data", "Leon Abernathy", 480000000.0, 450000000.0, 13},
    {"Pebblecast", "Mira Sundqvist", 440000000.0, 300000000.0, 12},
    {"Gorse & Gable", "Nils Korhonen", 350000000.0, 250000000.0, 11},
    {"Oakhollow Interactive", "Olga Brandt", 300000000.0, 125000000.0, 10},
    {"Puddlejump", "Pavel Rusakov", 270000000.0, 100000000.0, 9},
    {"Thistledown Tech", "Rosa Ellery", 200000000.0, 80000000.0, 8},
    {"Umber Owl", "Stefan Quill", 195000000.0, 50000000.0, 7},
    {"Velvet Lantern", "Tamsin Roe", 150000000.0, 25000000.0, 6},
    {"Yarrow Bits", "Viktor Hale", 100000000.0, 10000000.0, 5},
}};

}  // namespace

void GameManager::_GenerateCompanies() {
    auto& companies = game_data.companies;
    companies.list.clear();
    for (std::size_t i = 0; i < kCompanySeeds.size(); ++i) {
        const CompanySeed& seed = kCompanySeeds[i];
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
        companies.list.push_back(std::move(c));
    }
    companies.generated = true;
}

void GameManager::UpdateCompanies() {
    if (!game_data.companies.generated) {
        _GenerateCompanies();
        return;
    }
}

}  // namespace quill
