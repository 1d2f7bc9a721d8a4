// Released projects: the market trends, the review, the daily sales, fans and campaigns.
#include <algorithm>
#include <array>

#include "core/game_manager.h"
#include "core/rounding.h"

namespace quill {

namespace {

// Reviews decide everything after release. The top band is written for scores of 90 and
// more, which the review's own sum (at most 89) never reaches; it only matters for a score
// that came from elsewhere.
enum class Band { Top, A, B, C };

// Lower limits are inclusive, so 70 is band A, 69 is B and 49 is C; a negative score falls through
// to C as well.
Band BandOf(int score) {
    if (score >= 90) return Band::Top;
    if (score >= 70) return Band::A;
    if (score >= 50) return Band::B;
    return Band::C;
}

// Float bounds for a random draw, unlike the integer pairs in BandTable, whose draws add one to
// the upper bound.
struct Span {
    float lo, hi;
};

// What a score band is worth: the review count, the length of the sales window in days, and the
// spans that each sales or fan day draws from. The integer pairs are inclusive at both ends.
struct BandTable {
    int reviews_min, reviews_max;
    int window_min, window_max;
    Span organic;
    Span revenue_per_install;
    Span fan_drift;
};

// The tables are static, so the returned reference stays valid for the whole run. Band C leaves
// the switch and shares the final return, which gives the function a result on every path.
const BandTable& TableOf(Band band) {
    static const BandTable kTop{25, 29, 10, 11, {25000, 100000}, {8, 10}, {50, 100}};
    static const BandTable kA{15, 24, 8, 9, {15000, 25000}, {5, 8}, {30, 50}};
    static const BandTable kB{5, 14, 5, 7, {1000, 15000}, {2, 5}, {-5, 30}};
    static const BandTable kC{1, 4, 3, 4, {0, 1000}, {1, 2}, {-10, 5}};
    switch (band) {
        case Band::Top:
            return kTop;
        case Band::A:
            return kA;
        case Band::B:
            return kB;
        case Band::C:
            break;
    }
    return kC;
}

// One tier's price and its gain, with both ends of the gain reachable: the promoters draw with max
// + 1 because Range leaves out its upper integer.
struct Campaign {
    double cost;
    int min, max;
};

// Any other tier is free and adds nothing.
Campaign CampaignOf(const Campaign (&tiers)[3], int promote) {
    // The zero max is what the promoters test before drawing, so such a tier gains 0 without a
    // draw.
    if (promote < 0 || promote > 2) return {0, 0, 0};
    return tiers[promote];
}

// Cost, least gain, greatest gain, indexed by tier: tier 0 takes 30000 and brings 5000 to 9999
// installs.
constexpr Campaign kAdCampaigns[3] = {
    {30000, 5000, 9999}, {250000, 50000, 99999}, {4200000, 1000000, 4999999}};
constexpr Campaign kFanCampaigns[3] = {
    {10000, 500, 999}, {90000, 5000, 9999}, {750000, 50000, 99999}};
// The same for every tier, whatever the campaign costs.
constexpr double kCampaignExp = 50;
constexpr int kFanCampaignLevel = 8;

// An integer 0..size-2: the last entry of a list is never the trend.
int NotLast(engine::Random& random, std::size_t size) {
    // Range leaves out its upper integer, so 5 entries give Range(0, 4), which yields 0 to 3. The
    // list needs at least two entries for that range to hold a value.
    return random.Range(0, static_cast<int>(size) - 1);
}

}  // namespace

// Replaces all four trends at once and saves. The review in UpdateProjectRevenue compares the
// project with whatever trends are current on the day it runs.
void GameManager::UpdateTrands() {
    TrandInfo& trend = game_data.trands.current;
    trend.popular_platform = NotLast(random_, game_database.Platforms.size());
    trend.popular_genre = NotLast(random_, game_database.Genres.size());
    trend.popular_addon = NotLast(random_, game_database.Other.size());
    trend.popular_theme = NotLast(random_, game_database.Themes.size());
    trend.update_day = game_data.player_info.day_number + 6;
    SaveGame();
}

// Runs one sales day. The first call after steps_to_review was set also holds the review, and that
// has to come first because the day's window, installs and revenue are all drawn from the band of
// the stored score.
void GameManager::UpdateProjectRevenue() {
    ProjectInfo& project = game_data.project;
    const int today = game_data.player_info.day_number;
    // Makes the upper bound inclusive: draw(0, 3) can return 3.
    const auto draw = [this](int a, int b) { return random_.Range(a, b + 1); };

    // -1 means the review is done. It is set before the scoring, so later days skip this block and
    // keep the first score.
    if (project.steps_to_review != -1) {
        project.steps_to_review = -1;
        const TrandInfo& trend = game_data.trands.current;
        int score = 0;
        // A match is worth more than the best miss, 5 against 3 at most here and 10 against 8 for
        // genre and theme. The four trends add up to 30 at most.
        score += project.project_platform == trend.popular_platform ? 5 : draw(0, 3);
        score += project.project_genre == trend.popular_genre ? 10 : draw(0, 8);
        score += project.project_other == trend.popular_addon ? 5 : draw(0, 3);
        score += project.project_theme == trend.popular_theme ? 10 : draw(0, 8);

        const std::array<bool, 4> fits = ReviewVerdict(project);
        int matches = 0;
        // Platform, genre and add-on; the technology, fits[2], waits because its bonus depends on
        // how many of these three matched.
        for (const bool hit : {fits[0], fits[1], fits[3]}) {
            matches += hit;
            score += hit ? 10 : draw(0, 3);
        }

        // The second 10 needs all four fits; with fewer matches it is a draw of 0 to 4. The
        // highest sum is 30 for trends, 30 for the three fits, 20 here and 9 for luck, which makes
        // 89.
        if (fits[2]) {
            score += 10;
            score += matches == 3 ? 10 : draw(0, 4);
        } else {
            score += draw(0, 3);
            score += draw(0, 4);
        }
        score += draw(0, 9);  // luck

        // Stored because every later sales day, and UpdateFans, finds its band from this number.
        project.project_score = score;
        const BandTable& table = TableOf(BandOf(score));
        project.project_reviews = draw(table.reviews_min, table.reviews_max);
        if (BandOf(score) == Band::Top) game_data.game_state.current_fans += draw(5000, 9999);
        _RecordLessons(project);
        OnReviewsCompleted.raise();
    }

    const BandTable& table = TableOf(BandOf(project.project_score));
    // Drawn anew each day, so the last sales day is not known in advance.
    const int window = draw(table.window_min, table.window_max);
    // Released on day 20 with a window of 8, day 23 has 5 days remaining and a ratio of 5 / 8 =
    // 0.625, so organic sales fade as the days pass.
    const int remaining = game_data.game_state.latest_project_release_day + window - today;
    // A shorter window drawn today can put the end in the past, hence the clamp to 0. The tables'
    // shortest window is 3, so the division never meets zero.
    const float ratio = static_cast<float>(std::max(remaining, 0)) / static_cast<float>(window);

    const double fans = game_data.game_state.current_fans;
    double fan_sales = 0;
    // Fans buy only while installs are below the fan count, up to 5% of them a day: 10000 fans
    // bring at most 500 sales.
    if (project.project_installs < fans) {
        fan_sales = RoundHalfEven(random_.Range(0.0f, static_cast<float>(fans * 0.05)));
    }
    const double organic_sales =
        RoundHalfEven(ratio * random_.Range(table.organic.lo, table.organic.hi) * _ProjectReach());
    const double sales = fan_sales + organic_sales;
    project.project_installs += sales;

    const double revenue =
        RoundHalfEven(random_.Range(table.revenue_per_install.lo, table.revenue_per_install.hi) *
                      static_cast<float>(sales));
    // The record keeps what the project earned, before anything in the room doubles it.
    project.project_revenue += revenue;
    // Lives until the function returns, so it covers AddMoney and also the closing or saving
    // below.
    const MoneyFlowScope flow(*this, MoneyFlow::Projects);
    AddMoney(revenue, false);

    if (remaining <= 0) {
        CloseProject();
    } else {
        // The day clock saved before the sales; without this a restart would lose the day's.
        SaveGame();
    }
}

// One head counts even with nobody hired. With a factor of 0.01, level 10 and 3 hired, the reach
// is 1 + 0.01 * 10 * 4 = 1.4.
float GameManager::_ProjectReach() const {
    const auto& members = game_data.team.members;
    // The list also holds empty places, so its size says nothing about how many are hired.
    const auto hired = std::count_if(members.begin(), members.end(),
                                     [](const TeamMemeber& m) { return m.has_employer; });
    const double heads = 1.0 + static_cast<double>(hired);
    return static_cast<float>(1.0 + game_shop_.ProjectSales.reach_per_level_head *
                                        game_data.player_info.level * heads);
}

// The order is platform, genre, technology, add-on, and the review reads it by position. at()
// throws for an index outside the themes; a negative one becomes a huge size_t and throws too.
std::array<bool, 4> GameManager::ReviewVerdict(const ProjectInfo& project) const {
    const ThemeDetail& theme =
        game_database.Themes.at(static_cast<std::size_t>(project.project_theme));
    return {theme.best_platform == project.project_platform,
            theme.best_genre == project.project_genre, theme.best_tech == project.project_tech,
            theme.best_addon == project.project_other};
}

// The drift is not rounded, so the fan count carries fractions from day to day.
void GameManager::UpdateFans() {
    double& fans = game_data.game_state.current_fans;
    if (!game_data.project.is_released) {
        fans += random_.Range(-2.0f, 20.0f);
        return;
    }
    const Band band = BandOf(game_data.project.project_score);
    const Span drift = TableOf(band).fan_drift;
    fans += random_.Range(drift.lo, drift.hi);
    // Only a weak project can drive fans away below nothing.
    if (band == Band::C && fans < 0) fans = 0;
}

// Checks neither the balance nor the tier; BuyAdCampaign does both before it calls this.
double GameManager::PromoteProject(int promote) {
    const Campaign c = CampaignOf(kAdCampaigns, promote);
    AddExp(kCampaignExp, false);
    const MoneyFlowScope flow(*this, MoneyFlow::Campaigns);
    AddMoney(-c.cost, false);
    const double installs = c.max > 0 ? random_.Range(c.min, c.max + 1) : 0;
    // Installs count even without a project on sale; the price only while one sells.
    game_data.project.project_installs += installs;
    if (game_data.project.is_released) game_data.project.project_price += c.cost;
    UpdateQuestCounter("ads_launched", 1, false, false);
    SaveGame();
    return installs;
}

// Works like PromoteProject, but the gain goes to the fans and no quest counter moves. Its cost
// still joins the project's price while one is on sale.
double GameManager::PromoteFans(int promote) {
    const Campaign c = CampaignOf(kFanCampaigns, promote);
    AddExp(kCampaignExp, false);
    const MoneyFlowScope flow(*this, MoneyFlow::Campaigns);
    AddMoney(-c.cost, false);
    const double fans = c.max > 0 ? random_.Range(c.min, c.max + 1) : 0;
    game_data.game_state.current_fans += fans;
    if (game_data.project.is_released) game_data.project.project_price += c.cost;
    SaveGame();
    return fans;
}

double GameManager::GetCampaignPrice(bool fans, int promote) const {
    // Both tables have the same array type, so the conditional yields a reference to an array,
    // which CampaignOf's parameter requires.
    return CampaignOf(fans ? kFanCampaigns : kAdCampaigns, promote).cost;
}

double GameManager::GetCampaignGain(bool fans, int promote, bool upper) const {
    const Campaign c = CampaignOf(fans ? kFanCampaigns : kAdCampaigns, promote);
    return upper ? c.max : c.min;
}

bool GameManager::IsFanCampaignOpen() const {
    return game_data.player_info.level >= kFanCampaignLevel;
}

// The tier is checked first because CampaignOf prices an unknown one at 0, which would pass the
// money check. A balance equal to the price is enough.
Purchase GameManager::BuyAdCampaign(int promote) {
    if (promote < 0 || promote > 2) return Purchase::NotOffered;
    if (!game_data.project.is_released) return Purchase::Locked;
    if (GetCampaignPrice(false, promote) > GetMoney()) return Purchase::NoMoney;
    PromoteProject(promote);
    return Purchase::Done;
}

// Unlike an ad campaign, this one needs no project on sale.
Purchase GameManager::BuyFanCampaign(int promote) {
    if (promote < 0 || promote > 2) return Purchase::NotOffered;
    if (GetCampaignPrice(true, promote) > GetMoney()) return Purchase::NoMoney;
    PromoteFans(promote);
    return Purchase::Done;
}

void GameManager::_BindSalesOperations(OperationTable& t) {
    t.Bind("UpdateTrands", &GameManager::UpdateTrands);
    t.Bind("UpdateProjectRevenue", &GameManager::UpdateProjectRevenue,
           [](const GameManager& g, const std::vector<Json>&) {
               const int theme = g.game_data.project.project_theme;
               // Tested here because ReviewVerdict looks the theme up with at(). The sign goes
               // first, as the cast would hide it.
               if (theme < 0 || static_cast<std::size_t>(theme) >= g.game_database.Themes.size())
                   throw OperationError("project.project_theme " + std::to_string(theme) +
                                        " is not a theme");
           });
    t.Bind("UpdateFans", &GameManager::UpdateFans);
    t.Bind("PromoteProject", &GameManager::PromoteProject);
    t.Bind("PromoteFans", &GameManager::PromoteFans);
    const auto tier = OperationTable::IndexIn(
        0, [](const GameManager&) { return std::size_t{3}; }, "campaign");
    // The tier is the second argument of the two getters, after the fans flag, so the check looks
    // at index 1 instead of 0.
    t.Bind("GetCampaignPrice", &GameManager::GetCampaignPrice,
           OperationTable::IndexIn(
               1, [](const GameManager&) { return std::size_t{3}; }, "campaign"));
    t.Bind("GetCampaignGain", &GameManager::GetCampaignGain,
           OperationTable::IndexIn(
               1, [](const GameManager&) { return std::size_t{3}; }, "campaign"));
    t.Bind("IsFanCampaignOpen", &GameManager::IsFanCampaignOpen);
    t.Bind("BuyAdCampaign", &GameManager::BuyAdCampaign, tier);
    t.Bind("BuyFanCampaign", &GameManager::BuyFanCampaign, tier);
}

}  // namespace quill
