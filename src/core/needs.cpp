// The player's five needs, the general state they add up to, and the recovery activities.
#include <algorithm>
#include <array>
#include <string_view>

#include "core/game_manager.h"
#include "core/need_band.h"

namespace quill {

namespace {

// One row ties a need's name to its field in BasePlayer and to the quest counter its gains feed,
// so the functions below need no branch for each need.
struct NeedEntry {
    std::string_view name;
    int BasePlayer::*field;
    const char* quest_type;
};

// Also the order in which the general state looks at the needs.
constexpr std::array<NeedEntry, 5> kNeeds{{
    {"happy", &BasePlayer::happy, "happy_purchased"},
    {"eat", &BasePlayer::eat, "eat_purchased"},
    {"sleep", &BasePlayer::sleep, "sleep_purchased"},
    {"heal", &BasePlayer::heal, "heal_purchased"},
    {"communication", &BasePlayer::communication, "comm_purchased"},
}};

// Matches the exact name, case included. The null for an unknown name has to be handled by the
// caller; both callers here turn to happy instead.
const NeedEntry* FindNeed(const std::string& name) {
    for (const auto& need : kNeeds)
        if (need.name == name) return &need;
    return nullptr;
}

constexpr int kNeedMax = 100;

// Back to the PC only when there is work and the PC works.
bool ShouldWork(const GameModel& m) {
    return m.work_info.work_started && !m.room_state.is_damaged;
}

}  // namespace

int GameManager::GetPlayerState(const std::string& state_name) const {
    const NeedEntry* need = FindNeed(state_name);
    return game_data.player_info.*(need ? need->field : &BasePlayer::happy);
}

// Clamps the new value to 0..100, then counts the quest, saves if asked and raises the event last,
// so listeners see the finished state. An unknown name changes happy but feeds no quest.
void GameManager::AddPlayerState(const std::string& state_name, int add_value, bool save_game) {
    const NeedEntry* need = FindNeed(state_name);
    int& value = game_data.player_info.*(need ? need->field : &BasePlayer::happy);
    // Widened so that a huge gain or loss cannot overflow before the clamp.
    const long long sum = static_cast<long long>(value) + add_value;
    value = static_cast<int>(std::clamp<long long>(sum, 0, kNeedMax));
    // The quest gets the gain asked for, not the part that fitted: eat at 90 with 30 added stops
    // at 100, yet counts 30. It comes before the save so that both changes are written together.
    if (need && add_value > 0) UpdateQuestCounter(need->quest_type, add_value);
    if (save_game) SaveGame();
    OnPlayerStateChanged.raise();
}

// The first need in table order that is not good decides the result, even if a later one is lower.
// With happy at 60 and eat at 20 it is 1; with happy at 85 and eat at 20 it is 0.
int GameManager::GetGeneralPlayerState() const {
    for (const auto& need : kNeeds) {
        const NeedBand band = BandOf(game_data.player_info.*need.field);
        if (band != NeedBand::Good) return static_cast<int>(band);
    }
    return 2;
}

// A full need refuses the activity without raising the event. Otherwise the other three flags are
// cleared, so the player does one thing at a time.
void GameManager::GoToSleep() {
    auto& p = game_data.player_info;
    if (p.sleep >= kNeedMax) return;
    p.is_sleep = true;
    p.is_work = p.is_chating = p.is_playing = false;
    OnPlayerSleep.raise();
}

// The same event marks both falling asleep and waking, so a listener has to read is_sleep to tell
// them apart. The flag is therefore set before the event is raised.
void GameManager::WakeUp() {
    auto& p = game_data.player_info;
    p.is_sleep = false;
    p.is_work = ShouldWork(game_data);
    OnPlayerSleep.raise();
}

void GameManager::GoToChat() {
    auto& p = game_data.player_info;
    if (p.communication >= kNeedMax) return;
    p.is_chating = true;
    p.is_sleep = p.is_work = p.is_playing = false;
    OnPlayerChating.raise();
}

void GameManager::StopChat() {
    auto& p = game_data.player_info;
    p.is_chating = false;
    // Work is worked out afresh rather than restored: a PC damaged during the chat leaves the
    // player idle even if work was started.
    p.is_work = ShouldWork(game_data);
    OnPlayerChating.raise();
}

void GameManager::GoToPlay() {
    auto& p = game_data.player_info;
    if (p.happy >= kNeedMax) return;
    p.is_playing = true;
    p.is_sleep = p.is_work = p.is_chating = false;
    OnPlayerPlay.raise();
}

void GameManager::StopPlay() {
    auto& p = game_data.player_info;
    p.is_playing = false;
    p.is_work = ShouldWork(game_data);
    OnPlayerPlay.raise();
}

Purchase GameManager::BuyFridgeItem(int item) {
    // The offer makes the purchase's checks, index range included, so it must come before the
    // entry is looked up. A refusal returns here with nothing changed.
    if (const Offer o = GetOffer(OfferKind::Food, item); o.state != Purchase::Done) return o.state;
    const FridgeEntry& f = game_shop_.Fridge[static_cast<std::size_t>(item)];
    // Named so that it lives until the function returns; a temporary would be gone before AddMoney
    // runs.
    const MoneyFlowScope flow(*this, MoneyFlow::Food);
    AddMoney(-f.MoneyNeed, false);
    AddPlayerState("eat", f.FoodAdds, false);
    if (f.MoodAdds > 0) AddPlayerState("happy", f.MoodAdds, false);
    // The calls above pass false for saving, so money, food and mood reach the file in one save
    // and never half done.
    SaveGame();
    return Purchase::Done;
}

void GameManager::_BindNeedsOperations(OperationTable& t) {
    t.Bind("GetPlayerState", &GameManager::GetPlayerState);
    t.Bind("AddPlayerState", &GameManager::AddPlayerState);
    t.Bind("GetGeneralPlayerState", &GameManager::GetGeneralPlayerState);
    t.Bind("GoToSleep", &GameManager::GoToSleep);
    t.Bind("WakeUp", &GameManager::WakeUp);
    t.Bind("GoToChat", &GameManager::GoToChat);
    t.Bind("StopChat", &GameManager::StopChat);
    t.Bind("GoToPlay", &GameManager::GoToPlay);
    t.Bind("StopPlay", &GameManager::StopPlay);
    // The 0 is the position of the argument to check, here the only one, against the current
    // length of the fridge list.
    t.Bind("BuyFridgeItem", &GameManager::BuyFridgeItem,
           OperationTable::IndexIn(
               0, [](const GameManager& g) { return g.game_shop_.Fridge.size(); }, "fridge item"));
}

}  // namespace quill
