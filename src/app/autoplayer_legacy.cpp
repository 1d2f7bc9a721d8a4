// The automatic player's late game: when to sell the studio, and what its legacy buys.
#include <string>

#include "app/autoplayer.h"
#include "core/game_manager.h"

namespace quill {

void Autoplayer::ConsiderLegacy() {
    GameManager& m = gm();
    // The careers asked for are played out; the last one plays on past its threshold.
    if (m.Model().legacy.careers + 1 < careers_to_play && m.CanSellStudio())
        Counted(m.SellStudio(), &tally_.sales);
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
