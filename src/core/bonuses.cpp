// What the office's bonus bot and its special events (virus, attack) pay.
#include "core/awards.h"
#include "core/game_manager.h"

namespace quill {

namespace {

constexpr int kBotMoneyMin = 500, kBotMoneyMax = 1499;
constexpr double kBotExp = 50;

}  // namespace

double GameManager::CollectBotBonus() {
    // Range leaves out its upper end for integers, so the +1 lets kBotMoneyMax itself come up.
    const int n = random_.Range(kBotMoneyMin, kBotMoneyMax + 1);
    // The scope must be open before AddMoney runs, so that the amount is booked under the bonus
    // bot.
    const MoneyFlowScope flow(*this, MoneyFlow::BonusBot);
    AddMoney(n, false);
    AddExp(kBotExp, false);
    UpdateQuestCounter("bonuses_used", 1, false, true);
    return n;
}

// A lost event still gives experience and counts as completed; only a win also advances the
// counter for its kind, fights or viruses. The same sum is taken on a loss as is paid on a win.
void GameManager::EndSpecialEvent(bool is_attack, bool won) {
    const MoneyFlowScope flow(*this, MoneyFlow::SpecialEvents);
    if (!won) {
        // The balance rule keeps a poor player at 0.
        AddMoney(-awards::kEventMoney, false);
        AddExp(awards::kEventLostExp, false);
        UpdateQuestCounter("events_completed", 1, false, false);
    } else {
        AddMoney(awards::kEventMoney, false);
        AddExp(awards::kEventWonExp, false);
        UpdateQuestCounter("events_completed", 1, false, false);
        UpdateQuestCounter(is_attack ? "fights_complete" : "viruses_killed", 1, false, false);
    }
    // Saved once, after money, experience and counters have all changed.
    SaveGame();
}

void GameManager::_BindBonusesOperations(OperationTable& t) {
    t.Bind("CollectBotBonus", &GameManager::CollectBotBonus);
    t.Bind("EndSpecialEvent", &GameManager::EndSpecialEvent);
}

}  // namespace quill
