// The city: the bar's meals, the mall's room objects, the businesses, the trend report and
// the energizers, priced by the shop data.
#include <array>

#include "core/awards.h"
#include "core/game_manager.h"

namespace quill {

namespace {

// A bar visit costs sleep; a player this tired is sent to the energizers instead.
constexpr int kBarTooTired = 4;
constexpr double kEnergizerExp = 10;

// The position is the business number, and BuyBusiness uses the same number for the entry in the
// shop's Businesses. The two orders must agree, or a player pays for one business and gets
// another.
constexpr std::array<bool BusinessStates::*, 3> kBusinessFlags = {
    &BusinessStates::has_bar, &BusinessStates::has_store, &BusinessStates::has_consulting};

template <class List>
bool InList(const List& list, int i) {
    // The sign is tested first, because a negative number cast to size_t would turn into a huge
    // one.
    return i >= 0 && static_cast<std::size_t>(i) < list.size();
}

}  // namespace

// Every refusal comes before the first change, so a failed purchase leaves the game as it was.
// Tiredness is tested before money: a player who is both tired and poor gets TooTired.
Purchase GameManager::BuyBarElement(int element) {
    if (!InList(game_shop_.Bar, element)) return Purchase::NotOffered;
    const BarEntry& meal = game_shop_.Bar[static_cast<std::size_t>(element)];
    if (GetPlayerState("sleep") <= kBarTooTired) return Purchase::TooTired;
    if (meal.price > GetMoney()) return Purchase::NoMoney;
    const MoneyFlowScope flow(*this, MoneyFlow::Bar);
    AddMoney(-meal.price, false);
    // Sleep is at least above 4 here. At 5 the visit takes it to 0.
    AddPlayerState("sleep", -awards::kBarSleepCost, false);
    AddPlayerState(meal.need, awards::kBarNeedAdds, false);
    AddExp(awards::kBarExp, false);
    UpdateQuestCounter("bar_item_purchased", 1, false, false);
    SaveGame();
    return Purchase::Done;
}

Purchase GameManager::BuyStoreElement(int element) {
    if (!InList(game_shop_.RoomObjects, element)) return Purchase::NotOffered;
    // Tested before the price, so an object already owned reports Owned even to a player who
    // couldn't afford it.
    if (IsRoomObjectOwned(element)) return Purchase::Owned;
    const double price = game_shop_.RoomObjects[static_cast<std::size_t>(element)].price;
    // Having exactly the price is enough, here as in the other purchases.
    if (price > GetMoney()) return Purchase::NoMoney;
    const MoneyFlowScope flow(*this, MoneyFlow::RoomObjects);
    AddMoney(-price, false);
    AddExp(awards::kMallExp, false);
    AddRoomObject(element, true);
    return Purchase::Done;
}

bool GameManager::IsBusinessOwned(int business) const {
    // InList guards the array access: a number outside the three flags is simply not owned.
    return InList(kBusinessFlags, business) &&
           game_data.business.*kBusinessFlags[static_cast<std::size_t>(business)];
}

Purchase GameManager::BuyBusiness(int business) {
    // Needs both a shop entry for the price and a flag to record the purchase. A fourth entry in
    // the shop data would be NotOffered until kBusinessFlags grows with it.
    if (!InList(game_shop_.Businesses, business) || !InList(kBusinessFlags, business))
        return Purchase::NotOffered;
    if (IsBusinessOwned(business)) return Purchase::Owned;
    const BusinessEntry& b = game_shop_.Businesses[static_cast<std::size_t>(business)];
    if (b.price > GetMoney()) return Purchase::NoMoney;
    game_data.business.*kBusinessFlags[static_cast<std::size_t>(business)] = true;
    const MoneyFlowScope flow(*this, MoneyFlow::Businesses);
    AddMoney(-b.price, false);
    AddExp(b.exp, false);
    SaveGame();
    UnlockBusinessmanAchievement();
    return Purchase::Done;
}

Purchase GameManager::BuyConsultingUpdate() {
    const TrendReportEntry& report = game_shop_.TrendReport;
    if (GetMoney() < report.price) return Purchase::NoMoney;
    // A snapshot: later changes of the market leave it as bought.
    auto& trands = game_data.trands;
    // Replaces the whole earlier report, its day included, so update_day has to be set after this
    // copy. Buying again is allowed and charges again.
    trands.my = trands.current;
    trands.my.update_day = game_data.player_info.day_number;
    AddExp(report.exp, false);
    // The report's price is booked under Projects, not under Businesses.
    const MoneyFlowScope flow(*this, MoneyFlow::Projects);
    AddMoney(-report.price, false);
    SaveGame();
    return Purchase::Done;
}

Purchase GameManager::BuyEnergizer(int energizer) {
    if (!InList(game_shop_.Energizers, energizer)) return Purchase::NotOffered;
    const EnergizerEntry& e = game_shop_.Energizers[static_cast<std::size_t>(energizer)];
    // Energizers are paid for in diamonds, which is why no money flow is opened here.
    if (e.rockets > GetDiamonds()) return Purchase::NoRockets;
    AddDiamonds(-e.rockets, false);
    // All five needs rise by the same amount, the one in the shop entry.
    for (const char* need : {"happy", "eat", "sleep", "communication", "heal"})
        AddPlayerState(need, e.adds, false);
    AddExp(kEnergizerExp, false);
    UpdateQuestCounter("energizers_used", 1, false, false);
    SaveGame();
    return Purchase::Done;
}

void GameManager::_BindCityOperations(OperationTable& t) {
    // The limit is given as a function of the manager rather than a fixed number, so it comes from
    // that game's own shop data.
    t.Bind("BuyBarElement", &GameManager::BuyBarElement,
           OperationTable::IndexIn(
               0, [](const GameManager& g) { return g.game_shop_.Bar.size(); }, "bar element"));
    t.Bind("BuyStoreElement", &GameManager::BuyStoreElement,
           OperationTable::IndexIn(
               0, [](const GameManager& g) { return g.game_shop_.RoomObjects.size(); },
               "room object"));
    t.Bind("BuyBusiness", &GameManager::BuyBusiness,
           OperationTable::IndexIn(
               0, [](const GameManager& g) { return g.game_shop_.Businesses.size(); }, "business"));
    // Bound without a range check, since the method itself answers false for any number outside
    // the list.
    t.Bind("IsBusinessOwned", &GameManager::IsBusinessOwned);
    t.Bind("BuyConsultingUpdate", &GameManager::BuyConsultingUpdate);
    t.Bind(
        "BuyEnergizer", &GameManager::BuyEnergizer,
        OperationTable::IndexIn(
            0, [](const GameManager& g) { return g.game_shop_.Energizers.size(); }, "energizer"));
}

}  // namespace quill
