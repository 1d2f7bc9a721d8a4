// The player's PC (parts, tuning, breakdowns and repairs) and the room objects.
#include <algorithm>
#include <vector>

#include "core/game_manager.h"

namespace quill {

namespace {

// Holds the PC's parts, tuning level and damage in the room state and changes them in two layers.
// BuyPCPart, BuyTuning and RepairPC first check whether the action is possible, then hand over to
// BuyPCDetail, TunePC and FixPC, which apply it without asking about funds. Power and graphics are
// sums derived from the installed parts, so a change of part must go through _FitPCParts. Owned
// room objects are flags in the game state, apart from the boombox and lamp switches in the room
// state.
constexpr int kTunePricePerLevel = 2000;
constexpr int kRepairPricePerLevel = 500;
// The chance starts at 100 for an untuned PC and reaches 0 at level 20.
constexpr int kTuneChanceLossPerLevel = 5;
constexpr double kTuneExp = 50;
constexpr double kFixExp = 25;
constexpr double kPartBuyExp = 20;

// A part not installed (-1), or an index the catalogue does not hold, adds nothing.
const PCDetail* Part(const std::vector<PCDetail>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Gives a pointer to the member, so one number serves both reading and setting the flag. An
// unknown number gives null, which callers must test before using it.
bool GameState::*RoomObjectFlag(int robj) {
    switch (robj) {
        case 0:
            return &GameState::has_boombox;
        case 1:
            return &GameState::has_lamp;
        case 2:
            return &GameState::has_kitty;
        case 3:
            return &GameState::has_posters;
        case 4:
            return &GameState::has_stickers;
        case 5:
            return &GameState::has_vinyl;
        default:
            return nullptr;
    }
}

}  // namespace

int GameManager::GetPCState(bool is_power) const {
    return is_power ? game_data.room_state.pc_power : game_data.room_state.pc_graphics;
}

bool GameManager::GetPCDamageState() const {
    return game_data.room_state.is_damaged;
}

void GameManager::SetPCDamageState(bool damage_state, bool save_game) {
    // The state changes before the save and the event, so both the save and the listeners see the
    // new value.
    game_data.room_state.is_damaged = damage_state;
    if (save_game) SaveGame();
    OnPCDamageChanged.raise();
}

void GameManager::_FitPCParts() {
    auto& room = game_data.room_state;
    const PCDetail* box = Part(game_database.PC_Blocks, room.pc_box);
    const PCDetail* monitor = Part(game_database.PC_Monitors, room.pc_monitor);
    // Both sums are rebuilt from the catalogue instead of adjusted, so replacing a part leaves
    // nothing of the old one behind. A case of power 30 without a monitor gives 30.
    room.pc_power = (box ? box->power : 0) + (monitor ? monitor->power : 0);
    room.pc_graphics = (box ? box->graphics : 0) + (monitor ? monitor->graphics : 0);
}

void GameManager::BuyPCDetail(bool is_monitor, int detail_index, bool save_game) {
    auto& room = game_data.room_state;
    (is_monitor ? room.pc_monitor : room.pc_box) = detail_index;
    _FitPCParts();
    // The size is made signed before 1 is taken off, so an empty list gives -1 and does not wrap
    // to a huge number. With 6 cases the last index is 5.
    const auto last_box = static_cast<long long>(game_database.PC_Blocks.size()) - 1;
    const auto last_monitor = static_cast<long long>(game_database.PC_Monitors.size()) - 1;
    const bool fully_upgraded = room.pc_box >= last_box && room.pc_monitor >= last_monitor;
    // Having the last part of both lists fills a current quest of this type at once; otherwise the
    // purchase counts as 1.
    UpdateQuestCounter("pc_upgraded", 1, fully_upgraded);
    if (save_game) SaveGame();
    OnPCDetailsChanged.raise();
}

bool GameManager::TunePC(bool save_game) {
    auto& room = game_data.room_state;
    const int t = room.pc_tune;
    const MoneyFlowScope flow(*this, MoneyFlow::PC);
    // The price comes from the level before the roll, by the same formula as GetTunePrice, and is
    // paid whether the tuning succeeds or not. Level 3 costs 4 * 2000 = 8000.
    AddMoney(-static_cast<double>(t + 1) * kTunePricePerLevel, false);
    AddExp(kTuneExp, false);
    const int roll = random_.Range(1, 101);
    // Must be read before pc_tune changes, as it depends on it. At level 3 the chance is 85, so a
    // roll of 85 succeeds and 86 fails.
    const int chance = GetTuneChance();
    const bool success = roll <= chance && chance > 0;
    if (success) {
        room.pc_tune = t + 1;
        OnPCTuneChanged.raise();
        SetPCDamageState(false, save_game);
        UpdateQuestCounter("pc_tuned", 1);
    } else {
        // A failure costs one level and breaks the PC; level 4 drops to 3, and level 0 stays at 0.
        room.pc_tune = t > 0 ? t - 1 : 0;
        OnPCTuneChanged.raise();
        SetPCDamageState(true, save_game);
        UpdateQuestCounter("pc_broken", 1);
    }
    return success;
}

void GameManager::FixPC(bool save_game) {
    const int t = game_data.room_state.pc_tune;
    // If a job was already started, the repair sets the player working again and tells the
    // listeners.
    if (game_data.work_info.work_started) {
        game_data.player_info.is_work = true;
        OnPlayerSleep.raise();
    }
    const MoneyFlowScope flow(*this, MoneyFlow::PC);
    AddMoney(-static_cast<double>(t) * kRepairPricePerLevel, false);
    AddExp(kFixExp, false);
    SetPCDamageState(false, save_game);
    OnPCTuneChanged.raise();
    UpdateQuestCounter("pc_fixed", 1);
}

void GameManager::AddRoomObject(int robj, bool /*save_game*/) {
    // A purchase is always kept at once, whatever the caller asked.
    if (bool GameState::*flag = RoomObjectFlag(robj)) game_data.game_state.*flag = true;
    // An unknown object number sets no flag, but the event and the save still follow.
    OnRoomObjectsChanged.raise();
    SaveGame();
}

Purchase GameManager::BuyPCPart(bool is_monitor, int detail_index) {
    const Offer o = GetOffer(is_monitor ? OfferKind::Monitor : OfferKind::Box, detail_index);
    if (o.state != Purchase::Done) return o.state;
    const auto& parts = is_monitor ? game_database.PC_Monitors : game_database.PC_Blocks;
    const PCDetail* part = Part(parts, detail_index);
    const MoneyFlowScope flow(*this, MoneyFlow::PC);
    AddMoney(-part->price, false);
    AddExp(kPartBuyExp, false);
    // This call saves, so the payment and the experience must be settled before it to be kept with
    // the part.
    BuyPCDetail(is_monitor, detail_index, true);
    return Purchase::Done;
}

int GameManager::GetTuneChance() const {
    // The floor keeps levels above 20 from giving a negative chance: level 25 would come to -25.
    return std::max(0, 100 - kTuneChanceLossPerLevel * game_data.room_state.pc_tune);
}

double GameManager::GetTunePrice() const {
    return static_cast<double>(game_data.room_state.pc_tune + 1) * kTunePricePerLevel;
}

Purchase GameManager::BuyTuning() {
    const auto& room = game_data.room_state;
    // Tuning needs a whole PC.
    if (room.pc_box == -1 || room.pc_monitor == -1) return Purchase::Locked;
    if (GetMoney() < GetTunePrice()) return Purchase::NoMoney;
    // Done means the attempt was paid for and made; the result of the roll is not passed on, and
    // shows in the level and the damage state.
    TunePC(true);
    return Purchase::Done;
}

double GameManager::GetRepairPrice() const {
    // An untuned PC is repaired for nothing, and each tuning level adds 500.
    return static_cast<double>(game_data.room_state.pc_tune) * kRepairPricePerLevel;
}

Purchase GameManager::RepairPC() {
    if (GetRepairPrice() > GetMoney()) return Purchase::NoMoney;
    FixPC(true);
    return Purchase::Done;
}

bool GameManager::IsRoomObjectOwned(int robj) const {
    bool GameState::*flag = RoomObjectFlag(robj);
    // The null test comes first, so an unknown number reads as not owned.
    return flag && game_data.game_state.*flag;
}

bool GameManager::GetBoomBox() const {
    return game_data.room_state.boomBox;
}

void GameManager::SetBoomBox(bool new_boombox, bool save_game) {
    game_data.room_state.boomBox = new_boombox;
    if (save_game) SaveGame();
    OnBoomboxChanged.raise();
}

bool GameManager::GetLamp() const {
    return game_data.room_state.lavaLamp;
}

void GameManager::SetLampBox(bool new_lamp, bool save_game) {
    game_data.room_state.lavaLamp = new_lamp;
    if (save_game) SaveGame();
    OnLampChanged.raise();
}

void GameManager::_BindPCOperations(OperationTable& t) {
    t.Bind("GetPCState", &GameManager::GetPCState);
    t.Bind("GetPCDamageState", &GameManager::GetPCDamageState);
    t.Bind("SetPCDamageState", &GameManager::SetPCDamageState);
    // The part lists differ in length, so the index is checked against the one it names.
    const auto part_in_list = [](const GameManager& g, const std::vector<Json>& args) {
        // The table runs this check before it converts the arguments. Wrong types are let through
        // here, because the conversion that follows is what reports them.
        if (args.size() < 2 || !args[0].is_boolean() || !args[1].is_number_integer()) return;
        const bool monitor = args[0].get<bool>();
        const auto& list = monitor ? g.game_database.PC_Monitors : g.game_database.PC_Blocks;
        // The list is known only once the first argument is read, so the index check is built and
        // run on the spot for that list's size.
        OperationTable::IndexIn(
            1, [n = list.size()](const GameManager&) { return n; }, monitor ? "monitor" : "case")(
            g, args);
    };
    // The check also refuses -1, so a script cannot take a part out this way.
    t.Bind("BuyPCDetail", &GameManager::BuyPCDetail, part_in_list);
    t.Bind("TunePC", &GameManager::TunePC);
    t.Bind("FixPC", &GameManager::FixPC);
    t.Bind("AddRoomObject", &GameManager::AddRoomObject);
    t.Bind("IsRoomObjectOwned", &GameManager::IsRoomObjectOwned);
    t.Bind("BuyPCPart", &GameManager::BuyPCPart, part_in_list);
    t.Bind("GetTunePrice", &GameManager::GetTunePrice);
    t.Bind("BuyTuning", &GameManager::BuyTuning);
    t.Bind("GetRepairPrice", &GameManager::GetRepairPrice);
    t.Bind("RepairPC", &GameManager::RepairPC);
    t.Bind("GetBoomBox", &GameManager::GetBoomBox);
    t.Bind("SetBoomBox", &GameManager::SetBoomBox);
    t.Bind("GetLamp", &GameManager::GetLamp);
    t.Bind("SetLampBox", &GameManager::SetLampBox);
}

}  // namespace quill
