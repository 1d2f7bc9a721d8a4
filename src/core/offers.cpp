// What a shop's card shows: the checks of its purchase, in the order the purchase makes them.
#include "core/game_manager.h"

namespace quill {

namespace {

// The checks every offer shares, from the level on.
Offer Check(int level, int need_level, bool busy, double price, double money) {
    // Starts as ready to buy and is lowered by the first check that fails, so a card shows one
    // obstacle: at level 3 of 5 with too little money it says Locked. Level and price are filled
    // in either way. A price equal to the money passes.
    Offer o{Purchase::Done, need_level, price};
    if (level < need_level) {
        o.state = Purchase::Locked;
    } else if (busy) {
        o.state = Purchase::Busy;
    } else if (price > money) {
        o.state = Purchase::NoMoney;
    }
    return o;
}

template <typename List>
bool InRange(const List& list, int index) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // number.
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

// Only reads the state, so cards may ask as often as they like. An index outside its list gives
// the default offer: NotOffered, level 0, price 0.
Offer GameManager::GetOffer(OfferKind kind, int index) const {
    const auto& player = game_data.player_info;
    const bool busy = game_data.work_info.work_started;
    const double money = GetMoney();
    // Returns a copy of the entry and does no range check, so each case calls InRange first.
    const auto at = [index](const auto& list) { return list[static_cast<std::size_t>(index)]; };
    switch (kind) {
        case OfferKind::Course: {
            if (!InRange(game_shop_.Courses, index)) return {};
            const CourseEntry c = at(game_shop_.Courses);
            return Check(player.level, c.LevelNeed, busy, c.Price, money);
        }
        case OfferKind::Food: {
            if (!InRange(game_shop_.Fridge, index)) return {};
            const FridgeEntry f = at(game_shop_.Fridge);
            // Busy is passed as false because food can be bought while work is going on; courses
            // and research cannot.
            return Check(player.level, f.RequiredLevel, false, f.MoneyNeed, money);
        }
        case OfferKind::Monitor:
        case OfferKind::Box: {
            const bool monitor = kind == OfferKind::Monitor;
            const auto& parts = monitor ? game_database.PC_Monitors : game_database.PC_Blocks;
            if (!InRange(parts, index)) return {};
            const PCDetail part = at(parts);
            // A card at or below the installed part counts as bought.
            const auto& room = game_data.room_state;
            // With part 2 installed, indexes 0 to 2 are Owned and 3 goes on to the level and money
            // checks.
            if ((monitor ? room.pc_monitor : room.pc_box) >= index)
                return {Purchase::Owned, part.need_level, part.price};
            return Check(player.level, part.need_level, false, part.price, money);
        }
        case OfferKind::Platform:
        case OfferKind::Genre:
        case OfferKind::Technology:
        case OfferKind::AddOn: {
            // The add-ons are the category past the technologies.
            const int category = static_cast<int>(kind) - static_cast<int>(OfferKind::Platform);
            // The category is the distance from Platform, giving 0 for Platform up to 3 for AddOn.
            // These four enumerators must stay together and in this order.
            const auto& list = game_database.Category(category);
            if (!InRange(list, index)) return {};
            const ResearchDetail d = at(list);
            for (const RI_Value& r : game_data.research.list)
                if (r.is_opened && r.category_id == category && r.item_id == index)
                    return {Purchase::Owned, kResearchLevel, d.MoneyNeed};
            // Asked only after the opened items have been ruled out, so research already done
            // shows as Owned whatever this answers.
            if (!IsResearchOffered(category, index))
                return {Purchase::NotOffered, kResearchLevel, d.MoneyNeed};
            // Money first: a player short of both is sent to the funds.
            Offer o = Check(player.level, kResearchLevel, busy, d.MoneyNeed, money);
            // Points are looked at only when all else passed, so they never replace an earlier
            // obstacle.
            if (o.state == Purchase::Done && game_data.research.points < d.PointsNeed)
                o.state = Purchase::NoPoints;
            return o;
        }
    }
    return {};
}

// The reverse of the category sum in GetOffer: 1 gives Genre. Whatever lies outside 0 to 2,
// negatives included, counts as an add-on.
OfferKind GameManager::ResearchOffer(int category) {
    if (category < 0 || category > 2) return OfferKind::AddOn;
    return static_cast<OfferKind>(static_cast<int>(OfferKind::Platform) + category);
}

}  // namespace quill
