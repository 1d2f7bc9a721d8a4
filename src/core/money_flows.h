// Where the player's money comes from and goes: the flows a money change is booked to.
#pragma once

#include <array>
#include <cstddef>

namespace quill {

// A flow can both pay and cost (a business pays every day and costs once); the ledger keeps
// the two sides apart.
enum class MoneyFlow {
    Other,
    Contracts,
    Projects,
    Campaigns,
    Businesses,
    Shares,
    Quests,
    BonusBot,
    SpecialEvents,
    Tutorial,
    Offline,
    Food,
    Bar,
    Courses,
    Research,
    Team,
    Offices,
    PC,
    RoomObjects,
    Count
};

inline constexpr std::size_t kMoneyFlows = static_cast<std::size_t>(MoneyFlow::Count);

// What each flow paid in and took out since the manager started, as the balance moved.
struct MoneyLedger {
    std::array<double, kMoneyFlows> earned{};
    std::array<double, kMoneyFlows> spent{};
};

}  // namespace quill
