// The payment for the time away, once when the office opens.
#include "core/culture.h"
#include "core/game_manager.h"
#include "core/offline_pay.h"
#include "scene/office/work/work_panels.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

namespace {

void Show(engine::SceneObject* o) {
    if (o) o->SetActive(true);
}

// "2 d 3 h", "3 h 10 min", "45 min": the two largest parts.
std::string Duration(std::int64_t seconds) {
    const OfflineAway a = OfflineAway::From(seconds);
    const std::string d = std::to_string(a.days) + " " + ui::Loc("AWAY_DAYS");
    const std::string h = std::to_string(a.hours) + " " + ui::Loc("AWAY_HOURS");
    std::string m = std::to_string(a.minutes) + " " + ui::Loc("AWAY_MINUTES");
    if (a.days > 0) return d + " " + h;
    if (a.hours > 0) return h + " " + m;
    return m;
}

}  // namespace

namespace {

// The lines under the payment: how long, how much the balance grew, what else moved.
std::string AwayReportText(const AwayReport& report) {
    std::string text = ui::LocFill("AWAY_TIME", {Duration(report.seconds)}) + "\n" +
                       ui::LocFill("AWAY_EARNED", {"+ $" + FormatFigure(report.earned)}) + "\n";
    // The headline shows what was paid; when the cat multiplied it, this line says so.
    if (report.earned > report.pay && report.pay > 0) {
        text += ui::LocFill("AWAY_GAIN_FACTOR", {FormatN0(report.earned / report.pay),
                                                 "+ $" + FormatFigure(report.pay)}) +
                "\n";
    }
    if (report.job_finished) text += ui::Loc("AWAY_JOB_DONE") + "\n";
    return text + ui::Loc("AWAY_NOTHING");
}

}  // namespace

void WorkPanels::_GetOfflineEarnings(std::optional<std::int64_t> away) {
    GameManager& gm = *GameManager::Instance();
    const auto& p = gm.Model().player_info;
    if (p.tutorial_launched) return;
    if (!away) return;
    const OfflinePay pay = OfflinePay::For(OfflineAway::From(*away), p.level);
    if (pay.rule == OfflinePay::Rule::Nothing || !gm.ClaimAwayPay()) return;
    AwayReport report;
    report.seconds = *away;
    gm.KeepAwayBackup(report.seconds);
    if (pay.rule == OfflinePay::Rule::LongAway) {
        report.job_finished = gm.Model().work_info.work_started;
        gm.FillRunningJob();
    }
    const double before = p.money;
    {
        const GameManager::MoneyFlowScope flow(gm, MoneyFlow::Offline);
        gm.AddMoney(pay.amount, true);
    }
    report.earned = gm.Model().player_info.money - before;
    report.pay = pay.amount;
    const std::string line = "+ $" + FormatFigure(report.earned);
    const bool welcome = pay.rule == OfflinePay::Rule::WelcomeBack;
    if (engine::Text* amount = welcome ? welcome_back_earnings : offline_earnings) {
        amount->SetText(line);
        if (auto* lines = amount->object().parent()->FindChild("Report"))
            lines->GetComponent<engine::Text>()->SetText(AwayReportText(report));
    }
    Show(welcome ? welcome_back_notice : offline_notice);
}

}  // namespace quill::office
