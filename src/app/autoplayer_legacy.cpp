// The automatic player's late game: when to sell the studio, and what its legacy buys.
#include <string>

#include "app/autoplayer.h"
#include "core/game_manager.h"

namespace quill {

namespace {

// Twenty hours of play, in the career's own days of 240 seconds.
constexpr int kMarkDays = 20 * 3600 / 240;

}  // namespace

void Autoplayer::ConsiderLegacy() {
    GameManager& m = gm();
    const BasePlayer& p = m.Model().player_info;
    // The mark follows the career until its twentieth hour is played, then stays.
    if (mark_.day < kMarkDays) mark_ = {p.level, p.money, p.day_number};
    // The careers asked for are played out; the last one plays on past its threshold. A
    // player sells to get ahead sooner, not to start behind: only once this career has
    // passed where the latest career that lasted 20 hours stood at its twentieth (the first
    // career's sale, if it was sold sooner).
    const bool passed = p.level >= last_mark_.level && p.money >= last_mark_.money;
    if (m.Model().legacy.careers + 1 < careers_to_play && m.CanSellStudio() && passed) {
        const CareerMark ending = mark_;
        if (Counted(m.SellStudio(), &tally_.sales)) {
            // A career sold sooner leaves the mark before it, if there is one.
            if (ending.day >= kMarkDays || last_mark_.day == 0) last_mark_ = ending;
            mark_ = {};
        }
    }
    SpendLegacy();
}

void Autoplayer::SpendLegacy() {
    GameManager& m = gm();
    // The cheapest level first, the shop data's order breaking ties, until nothing fits: the
    // tree's first levels are each worth more than a further money level.
    for (;;) {
        std::string best;
        int best_price = 0;
        for (const auto key : kLegacyBonusKeys) {
            const int price = m.GetLegacyPrice(std::string(key));
            if (price > 0 && price <= m.Model().legacy.points &&
                (best.empty() || price < best_price)) {
                best = key;
                best_price = price;
            }
        }
        if (best.empty() || !Counted(m.BuyLegacy(best), &tally_.legacy_bonuses)) return;
    }
}

}  // namespace quill
