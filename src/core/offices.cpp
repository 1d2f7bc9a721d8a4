// The offices: buying one adds team places and moves the player in; switching rooms.
#include <array>

#include "core/game_manager.h"

namespace quill {

namespace {

// Keeps office ownership as four separate flags in the game state, reached by number through this
// table. BuyOffice checks a purchase, sets the flag and moves the player in; IsOfficeOwned reads
// the flag for the other methods, and TeamDeskOf turns a team place into a room and a desk.
// Offices count from 0 while room 0 is the starting room, so office 2 is room 3.
constexpr std::array<bool GameState::*, 4> kOfficeFlags = {
    &GameState::office_0, &GameState::office_1, &GameState::office_2, &GameState::office_3};

constexpr int kRooms = 5;  // the starting room and the four offices

}  // namespace

bool GameManager::IsOfficeOwned(int office) const {
    return office >= 0 && office < static_cast<int>(kOfficeFlags.size()) &&
           game_data.game_state.*kOfficeFlags[static_cast<std::size_t>(office)];
}

GameManager::TeamDesk GameManager::TeamDeskOf(int place) const {
    // Counts the places in the owned offices passed so far. With offices 0 and 2 owned, holding 3
    // and 4 places, place 4 skips office 1 and gives room 3, desk 1.
    int first = 0;
    for (std::size_t k = 0; k < kOfficeFlags.size() && k < game_shop_.Offices.size(); ++k) {
        if (!IsOfficeOwned(static_cast<int>(k))) continue;
        const int places = game_shop_.Offices[k].team_places;
        if (place >= first && place < first + places)
            return {static_cast<int>(k) + 1, place - first};
        first += places;
    }
    // A negative place, or one past the owned offices, ends here with a default desk.
    return {};
}

Purchase GameManager::BuyOffice(int office) {
    if (office < 0 || office >= static_cast<int>(kOfficeFlags.size()) ||
        office >= static_cast<int>(game_shop_.Offices.size()))
        return Purchase::NotOffered;
    if (IsOfficeOwned(office)) return Purchase::Owned;
    const OfficeEntry& card = game_shop_.Offices[static_cast<std::size_t>(office)];
    if (game_data.player_info.level < card.level_need) return Purchase::Locked;
    const double price = GetOfficePrice(office);
    if (price > GetMoney()) return Purchase::NoMoney;
    game_data.game_state.*kOfficeFlags[static_cast<std::size_t>(office)] = true;
    game_data.game_state.current_room = office + 1;
    game_data.team.max_team += card.team_places;
    AddExp(card.exp, false);
    const MoneyFlowScope flow(*this, MoneyFlow::Offices);
    AddMoney(-price, false);
    // Saving last keeps the flag, the room, the places and the payment in one save.
    SaveGame();
    return Purchase::Done;
}

void GameManager::SwitchToOffice(int room) {
    if (room < 0 || room >= kRooms || (room > 0 && !IsOfficeOwned(room - 1))) return;
    // Kept with the next save, like the camera it moves.
    game_data.game_state.current_room = room;
}

void GameManager::_BindOfficesOperations(OperationTable& t) {
    t.Bind("BuyOffice", &GameManager::BuyOffice,
           OperationTable::IndexIn(
               0, [](const GameManager& g) { return g.game_shop_.Offices.size(); }, "office"));
    t.Bind("IsOfficeOwned", &GameManager::IsOfficeOwned);
    t.Bind("SwitchToOffice", &GameManager::SwitchToOffice,
           OperationTable::IndexIn(
               0, [](const GameManager&) { return std::size_t{kRooms}; }, "room"));
}

}  // namespace quill
