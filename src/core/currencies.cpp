// Money, rockets, experience and levels, with the bonuses of the owned room objects.
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "core/culture.h"
#include "core/game_manager.h"

namespace quill {

namespace {

constexpr double kExpPerLevel = 200;

// The quest counter is an int; a gain beyond its range counts as the largest int.
int QuestAmount(double gain) {
    const double whole = std::trunc(gain);
    if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(whole);
}

}  // namespace

double GameManager::GetMoney() const {
    return game_data.player_info.money;
}
double GameManager::GetDiamonds() const {
    return game_data.player_info.diamonds;
}
double GameManager::GetLevel() const {
    return game_data.player_info.level;
}

double GameManager::GetMoneyGainFactor() const {
    return (game_data.game_state.has_kitty ? 2.0 : 1.0) * (1.0 + LegacyEffect(LegacyBonus::Money));
}

void GameManager::AddMoney(double new_currency, bool save_game) {
    double gain = new_currency;
    if (gain > 0) gain *= GetMoneyGainFactor();
    auto& money = game_data.player_info.money;
    const double before = money;
    money += gain;
    // Past the largest double the sum is infinite, which the save cannot hold: it stops there.
    if (money > std::numeric_limits<double>::max()) money = std::numeric_limits<double>::max();
    if (std::isnan(money)) money = before;
    if (money < 0) money = 0;
    const auto flow = static_cast<std::size_t>(money_flow_);
    if (money > before) ledger_.earned[flow] += money - before;
    if (money < before) ledger_.spent[flow] += before - money;
    if (gain > 0) UpdateQuestCounter("money_earn", QuestAmount(gain));
    if (gain < 0 && _Reporting()) {
        LogSpendCreditsEvent("Spend in-game Money currency (" + FormatN0(gain) + "$)", "currency_1",
                             "dollars", static_cast<float>(-gain));
    }
    if (save_game) SaveGame();
    OnMoneyChanged.raise();
}

void GameManager::AddDiamonds(double new_currency, bool save_game) {
    auto& diamonds = game_data.player_info.diamonds;
    diamonds += new_currency;
    if (diamonds < 0) diamonds = 0;
    if (new_currency < 0 && _Reporting()) {
        LogSpendCreditsEvent("Spend in-game Rockets currency (" + FormatN0(new_currency) + ")",
                             "currency_0", "rockets", -new_currency);
    }
    if (save_game) SaveGame();
    OnDiamondsChanged.raise();
}

double GameManager::GetExpGainFactor() const {
    return (game_data.game_state.has_boombox ? 2.0 : 1.0) * (1.0 + LegacyEffect(LegacyBonus::Exp));
}

double GameManager::GetExpForNextLevel() const {
    return game_data.player_info.level * kExpPerLevel;
}

double GameManager::GetExpTowardNextLevel() const {
    return std::clamp(game_data.player_info.exp, 0.0, GetExpForNextLevel());
}

void GameManager::AddExp(double new_exp, bool save_game) {
    auto& p = game_data.player_info;
    const double gain = new_exp * GetExpGainFactor();
    const double total = p.exp + gain;
    const double threshold = GetExpForNextLevel();
    // At most one level per call: the rest waits for the next gain, however large. The
    // largest level is the last: experience still adds up, the level stays.
    if (total >= threshold && p.level < INT_MAX) {
        p.exp = total - threshold;
        p.level += 1;
        UpdateQuestCounter("level_up", 1);
        LogAchieveLevelEvent(NumberText(p.level));
        OnLevelChanged.raise();
    } else {
        p.exp = total;
    }
    if (save_game) SaveGame();
    OnExpChanged.raise();
}

double GameManager::TotalExp(const BasePlayer& player) {
    // Reaching level L took kExpPerLevel * (1 + 2 + ... + (L - 1)).
    const double level = player.level;
    return kExpPerLevel * level * (level - 1) / 2 + player.exp;
}

void GameManager::_BindCurrenciesOperations(OperationTable& t) {
    t.Bind("GetMoney", &GameManager::GetMoney);
    t.Bind("AddMoney", &GameManager::AddMoney);
    t.Bind("GetMoneyGainFactor", &GameManager::GetMoneyGainFactor);
    t.Bind("GetExpGainFactor", &GameManager::GetExpGainFactor);
    t.Bind("GetDiamonds", &GameManager::GetDiamonds);
    t.Bind("AddDiamonds", &GameManager::AddDiamonds);
    t.Bind("GetLevel", &GameManager::GetLevel);
    t.Bind("AddExp", &GameManager::AddExp);
}

}  // namespace quill
