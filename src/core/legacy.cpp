// Selling the studio: the career's summary goes to the hall of fame, its legacy points buy
// lasting bonuses, and a new career starts from a new game with those bonuses.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_manager.h"
#include "core/tutorial_step.h"

namespace quill {

namespace {

// The levels of each bonus, in the order of kLegacyBonusKeys and of the shop data.
constexpr std::array<int LegacyBonuses::*, kLegacyBonusKeys.size()> kBonusLevels = {
    &LegacyBonuses::money,      &LegacyBonuses::exp,      &LegacyBonuses::courses,
    &LegacyBonuses::pc,         &LegacyBonuses::research, &LegacyBonuses::capital,
    &LegacyBonuses::candidates, &LegacyBonuses::office};

// The sale button shows itself this many levels before the studio can be sold.
constexpr int kNearLevels = 3;
// The hall of fame keeps this many careers, the oldest dropped first.
constexpr std::size_t kMaxHallOfFame = 100;
// A level past this costs more points than a save can count.
constexpr double kMaxPoints = std::numeric_limits<int>::max();
std::optional<std::size_t> BonusIndex(std::string_view key) {
    const auto it = std::find(kLegacyBonusKeys.begin(), kLegacyBonusKeys.end(), key);
    if (it == kLegacyBonusKeys.end()) return std::nullopt;
    return static_cast<std::size_t>(it - kLegacyBonusKeys.begin());
}

// What the shop data says of a bonus; the shipped data always holds every one.
const LegacyBonusEntry* BonusEntry(const ShopData& shop, std::size_t bonus) {
    return bonus < shop.Legacy.bonuses.size() ? &shop.Legacy.bonuses[bonus] : nullptr;
}

}  // namespace

bool GameManager::CanSellStudio() const {
    const LegacyEntry& rule = game_shop_.Legacy;
    return game_data.player_info.level >= rule.level_need && IsOfficeOwned(rule.office_need);
}

bool GameManager::IsLegacyOffered() const {
    return game_data.legacy.careers > 0 ||
           game_data.player_info.level >= game_shop_.Legacy.level_need - kNearLevels;
}

double GameManager::CareerEarnings() const {
    return std::max(0.0, game_data.stats.money_earn - game_data.legacy.career_start_earned);
}

int GameManager::GetLegacyPointsForSale() const {
    const double units = CareerEarnings() / game_shop_.Legacy.points_unit;
    double points = std::floor(std::cbrt(units));
    if (!std::isfinite(points)) return 0;
    // The cube root of an exact cube may come out a hair below it.
    if ((points + 1) * (points + 1) * (points + 1) <= units) points += 1;
    return static_cast<int>(std::clamp(points, 0.0, kMaxPoints));
}

CareerSummary GameManager::CurrentCareerSummary() const {
    const GameModel& m = game_data;
    CareerSummary s;
    s.career = m.legacy.careers + 1;
    s.name = m.player_info.name;
    s.avatar = m.player_info.avatar;
    s.days = m.player_info.day_number;
    s.level = m.player_info.level;
    s.money_earned = CareerEarnings();
    // The project still on sale competes with those that have left the shelves.
    if (m.project.is_released) {
        s.best_project = m.project.project_name;
        s.best_score = m.project.project_score;
    }
    for (const ReleasedProject& p : m.history.projects) {
        if (s.best_project.empty() || p.score > s.best_score) {
            s.best_project = p.name;
            s.best_score = p.score;
        }
    }
    s.fans = m.game_state.current_fans;
    // A company's share is kept as a fraction; the hall of fame shows percent.
    for (const CompanyInfo& c : m.companies.list)
        s.best_share = std::max(s.best_share, c.my_percentage * 100.0f);
    s.legacy_earned = GetLegacyPointsForSale();
    return s;
}

Purchase GameManager::SellStudio() {
    return SellStudioAs(game_data.player_info.name, game_data.player_info.avatar);
}

Purchase GameManager::SellStudioAs(const std::string& given_name, int avatar) {
    if (!CanSellStudio()) return Purchase::Locked;
    // The name may be the old career's own, which is about to go; an empty one keeps it.
    const std::string name = given_name.empty() ? game_data.player_info.name : given_name;
    if (avatar < 0 || avatar >= static_cast<int>(game_database.PlayerAvatars.size()))
        return Purchase::NotOffered;
    // The career as it ends stays among the backups, for the player who regrets the sale.
    _WriteBackup("sale");

    const GameModel& old = game_data;
    LegacyState legacy = old.legacy;
    CareerSummary summary = CurrentCareerSummary();
    legacy.points = static_cast<int>(
        std::min<double>(kMaxPoints, static_cast<double>(legacy.points) + summary.legacy_earned));
    legacy.careers += 1;
    legacy.hall_of_fame.push_back(std::move(summary));
    if (legacy.hall_of_fame.size() > kMaxHallOfFame)
        legacy.hall_of_fame.erase(
            legacy.hall_of_fame.begin(),
            legacy.hall_of_fame.end() - static_cast<std::ptrdiff_t>(kMaxHallOfFame));
    legacy.career_start_earned = old.stats.money_earn;

    GameModel next;
    // What belongs to the player rather than to the career: the notices already read, the
    // purchases made with real money, the lifetime statistics and the rockets.
    next.game_state.privacy_shown = old.game_state.privacy_shown;
    next.game_state.welcome_shown = old.game_state.welcome_shown;
    next.game_state.has_ads = old.game_state.has_ads;
    next.game_state.has_beginner_pack = old.game_state.has_beginner_pack;
    next.game_state.latest_date = old.game_state.latest_date;
    next.stats = old.stats;
    const double rockets = old.player_info.diamonds;
    next.legacy = std::move(legacy);
    game_data = std::move(next);

    _SetUpNewPlayer(name, avatar, game_data.legacy.player_class);
    BasePlayer& p = game_data.player_info;
    p.diamonds = std::max(p.diamonds, rockets);
    p.tutorial_launched = false;
    // The tutorial's last step is behind a career that skips it.
    p.tutorial_step = static_cast<int>(TutorialStep::Finished);
    game_data.quest_state.current_quest = 0;
    _ApplyStartingBonuses();
    _RepairLoadedModel();
    engine::DiagnosticLog::Info("The studio is sold: career " +
                                std::to_string(game_data.legacy.careers + 1) + " begins");
    SaveGame();
    return Purchase::Done;
}

void GameManager::_ApplyStartingBonuses() {
    game_data.research.points += static_cast<int>(LegacyEffect(LegacyBonus::Research));
    game_data.player_info.money += LegacyEffect(LegacyBonus::Capital);
    const int pc = static_cast<int>(LegacyEffect(LegacyBonus::Pc));
    if (pc > 0) {
        auto& room = game_data.room_state;
        room.pc_box = std::min(pc, static_cast<int>(game_database.PC_Blocks.size())) - 1;
        room.pc_monitor = std::min(pc, static_cast<int>(game_database.PC_Monitors.size())) - 1;
        _FitPCParts();
    }
}

int GameManager::GetLegacyLevel(const std::string& bonus) const {
    const auto i = BonusIndex(bonus);
    return i ? game_data.legacy.bonuses.*kBonusLevels[*i] : 0;
}

int GameManager::GetLegacyPrice(const std::string& bonus) const {
    const auto i = BonusIndex(bonus);
    const LegacyBonusEntry* entry = i ? BonusEntry(game_shop_, *i) : nullptr;
    if (!entry) return 0;
    const int level = game_data.legacy.bonuses.*kBonusLevels[*i];
    if (entry->max_level > 0 && level >= entry->max_level) return 0;
    const double price = std::round(entry->price * std::pow(entry->growth, level));
    return static_cast<int>(std::clamp(price, 1.0, kMaxPoints));
}

Purchase GameManager::BuyLegacy(const std::string& bonus) {
    const auto i = BonusIndex(bonus);
    if (!i || !BonusEntry(game_shop_, *i)) return Purchase::NotOffered;
    const int price = GetLegacyPrice(bonus);
    if (price == 0) return Purchase::Owned;
    LegacyState& legacy = game_data.legacy;
    if (legacy.points < price) return Purchase::NoPoints;
    legacy.points -= price;
    legacy.bonuses.*kBonusLevels[*i] += 1;
    // Points are spent after a sale, in the career they were meant to speed up: the seed
    // money is paid at once as well as at each later start.
    if (static_cast<LegacyBonus>(*i) == LegacyBonus::Capital)
        game_data.player_info.money += BonusEntry(game_shop_, *i)->step;
    SaveGame();
    return Purchase::Done;
}

double GameManager::LegacyEffect(LegacyBonus bonus) const {
    const auto i = static_cast<std::size_t>(bonus);
    const LegacyBonusEntry* entry = BonusEntry(game_shop_, i);
    return entry ? entry->step * game_data.legacy.bonuses.*kBonusLevels[i] : 0.0;
}

double GameManager::GetOfficePrice(int office) const {
    if (office < 0 || office >= static_cast<int>(game_shop_.Offices.size())) return 0;
    const double price = game_shop_.Offices[static_cast<std::size_t>(office)].price;
    // The shop data keeps the share below the whole price.
    return office == 0 ? std::round(price * (1.0 - LegacyEffect(LegacyBonus::Office))) : price;
}

int GameManager::GetCourseWorkPoints(int course) const {
    if (course < 0 || course >= static_cast<int>(game_shop_.Courses.size())) return 0;
    const int points = game_shop_.Courses[static_cast<std::size_t>(course)].ScoresNeed;
    const double shortened = std::round(points * (1.0 - LegacyEffect(LegacyBonus::Courses)));
    return std::max(1, static_cast<int>(shortened));
}

int GameManager::ExtraCandidates() const {
    return static_cast<int>(LegacyEffect(LegacyBonus::Candidates));
}

void GameManager::_RepairLegacy() {
    LegacyState& legacy = game_data.legacy;
    const auto fix = [](int& value, int lo, int hi, const std::string& what) {
        if (value >= lo && value <= hi) return;
        const int old = value;
        value = std::clamp(value, lo, hi);
        engine::DiagnosticLog::Warning("Исправлено значение legacy." + what + ": " +
                                       std::to_string(old) + " -> " + std::to_string(value));
    };
    const int most = std::numeric_limits<int>::max();
    fix(legacy.points, 0, most, "points");
    fix(legacy.careers, 0, most, "careers");
    fix(legacy.player_class, 0, kPlayerClasses - 1, "player_class");
    for (std::size_t i = 0; i < kBonusLevels.size(); ++i) {
        const LegacyBonusEntry* entry = BonusEntry(game_shop_, i);
        const int last = entry && entry->max_level > 0 ? entry->max_level : most;
        fix(legacy.bonuses.*kBonusLevels[i], 0, last,
            "bonuses." + std::string(kLegacyBonusKeys[i]));
    }
    // Earnings counted from a start past the lifetime total would never reach a point.
    const double total = std::isfinite(game_data.stats.money_earn) ? game_data.stats.money_earn : 0;
    double& start = legacy.career_start_earned;
    if (!std::isfinite(start) || start < 0 || start > total) {
        engine::DiagnosticLog::Warning("Исправлено значение legacy.career_start_earned");
        start = std::isfinite(start) && start > total ? std::max(0.0, total) : 0.0;
    }
    const int avatars = static_cast<int>(game_database.PlayerAvatars.size());
    for (std::size_t i = 0; i < legacy.hall_of_fame.size(); ++i) {
        CareerSummary& s = legacy.hall_of_fame[i];
        const std::string where = "hall_of_fame[" + std::to_string(i) + "].";
        fix(s.avatar, 0, avatars - 1, where + "avatar");
        fix(s.career, 1, most, where + "career");
    }
    if (legacy.hall_of_fame.size() > kMaxHallOfFame)
        legacy.hall_of_fame.erase(
            legacy.hall_of_fame.begin(),
            legacy.hall_of_fame.end() - static_cast<std::ptrdiff_t>(kMaxHallOfFame));
}

void GameManager::_BindLegacyOperations(OperationTable& t) {
    const auto bonus_key = [](const GameManager&, const std::vector<Json>& args) {
        if (!args.empty() && args[0].is_string() && !BonusIndex(args[0].get<std::string>())) {
            std::string known;
            for (const auto key : kLegacyBonusKeys)
                known += (known.empty() ? "" : ", ") + std::string(key);
            throw OperationError("no legacy bonus \"" + args[0].get<std::string>() + "\" (" +
                                 known + ")");
        }
    };
    t.Bind("CanSellStudio", &GameManager::CanSellStudio);
    t.Bind("GetLegacyPointsForSale", &GameManager::GetLegacyPointsForSale);
    t.Bind("SellStudio", static_cast<Purchase (GameManager::*)()>(&GameManager::SellStudio));
    t.Bind("SellStudioAs", &GameManager::SellStudioAs,
           OperationTable::IndexIn(
               1, [](const GameManager& g) { return g.game_database.PlayerAvatars.size(); },
               "avatar"));
    t.Bind("BuyLegacy", &GameManager::BuyLegacy, bonus_key);
    t.Bind("GetLegacyPrice", &GameManager::GetLegacyPrice, bonus_key);
    t.Bind("GetLegacyLevel", &GameManager::GetLegacyLevel, bonus_key);
    t.Bind("GetOfficePrice", &GameManager::GetOfficePrice);
}

}  // namespace quill
