// GameController: the payment for the time away, once when the office opens.
#include "core/culture.h"
#include "core/game_manager.h"
#include "scene/office/game_controller.h"

namespace quill {

namespace {

void Show(engine::SceneObject* o) {
    if (o) o->SetActive(true);
}

}  // namespace

// Takes the seconds between the saved opening date and the clock, lets OfflinePay choose a rule
// and amount from them and the player's level, then pays and shows one of two windows. Nothing is
// paid during the tutorial.
void GameController::_GetOfflineEarnings() {
    GameManager& gm = *GameManager::Instance();
    const auto& p = gm.Model().player_info;
    if (p.tutorial_launched) return;
    const auto saved = ParseDateTime(latest_date_at_open_);
    // A date that does not parse gives no starting point, so the method ends without payment.
    if (!saved) return;
    const auto away = OfflineAway::From(engine::Clock::Now().ToSeconds() - saved->ToSeconds());
    const OfflinePay pay = OfflinePay::For(away, p.level);
    if (pay.rule == OfflinePay::Rule::Nothing) return;
    if (pay.rule == OfflinePay::Rule::LongAway) gm.FillRunningJob();
    _offline_added = pay.amount;
    // Must be declared before AddMoney, so that the scope is alive while the money is added.
    const GameManager::MoneyFlowScope flow(gm, MoneyFlow::Offline);
    gm.AddMoney(pay.amount, true);
    const std::string line = "+ $" + FormatFigure(pay.amount);
    if (pay.rule == OfflinePay::Rule::WelcomeBack) {
        if (WBEarnings) WBEarnings->SetText(line);
        Show(WelcomeBackUI);
    } else {
        if (OfflineEarnings) OfflineEarnings->SetText(line);
        Show(OfflineUI);
    }
}

}  // namespace quill
