// The player's eight perks, read and raised by name.
#include <array>
#include <climits>
#include <string_view>

#include "core/game_manager.h"

namespace quill {

namespace {

struct PerkEntry {
    std::string_view name;
    int BasePlayer::*field;
};

constexpr std::array<PerkEntry, 8> kPerks{{
    {"speed", &BasePlayer::speed},
    {"development", &BasePlayer::development},
    {"design", &BasePlayer::design},
    {"art", &BasePlayer::art},
    {"marketing", &BasePlayer::marketing},
    {"management", &BasePlayer::management},
    {"apps", &BasePlayer::apps},
    {"games", &BasePlayer::games},
}};

// Any name that is not a perk code stands for "speed".
int BasePlayer::*PerkField(const std::string& name) {
    for (const auto& perk : kPerks)
        if (perk.name == name) return perk.field;
    return &BasePlayer::speed;
}

}  // namespace

int GameManager::GetPlayerPerk(const std::string& perk_name) const {
    return game_data.player_info.*PerkField(perk_name);
}

void GameManager::AddPlayerPerk(const std::string& perk_name, int add_value, bool save_game) {
    int& value = game_data.player_info.*PerkField(perk_name);
    // Perks have no ceiling; widen so that a huge gain saturates instead of overflowing.
    const long long sum = static_cast<long long>(value) + add_value;
    value = sum < 0 ? 0 : (sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
    if (add_value > 0) UpdateQuestCounter("add_player_perk", add_value);
    if (save_game) SaveGame();
    OnPlayerPerkChanged.raise();
}

void GameManager::_BindPerksOperations(OperationTable& t) {
    t.Bind("GetPlayerPerk", &GameManager::GetPlayerPerk);
    t.Bind("AddPlayerPerk", &GameManager::AddPlayerPerk);
}

}  // namespace quill
