// The investment screen: the player's totals, twenty company cards and the share confirmation.
#include "scene/office/invest/invest_screen.h"

#include "core/game_manager.h"
#include "engine/animator.h"
#include "scene/office/invest/invest_cards.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

using ui::Show;

// Keeps the investment totals current and leads a share purchase through its confirmation.
// ShowInvestModal stores the chosen company and tier and shows their price; ConfirmInvestment then
// buys from those stored values, so it relies on the modal having been opened first. Meanwhile
// Update hides the screen's views while the funds panel is up and brings them back afterwards.
void InvestScreen::Start() {
    GameManager& gm = GM();
    // The totals follow new days and purchases even while the screen is closed.
    day_sub_ = gm.OnDayChanged.add([this] { _UpdateInvestProfile(); });
    purchase_sub_ = gm.OnCompanyPurchased.add([this] { _UpdateInvestProfile(); });
    _UpdateInvestProfile();
}

void InvestScreen::Update() {
    // The funds panel lives under this screen; the screen steps aside while it is up.
    const bool bank_up = office && office->FundsShown();
    // An empty covered_ means nothing is hidden yet. Only views that were active are recorded, so
    // closing the funds panel never opens a confirmation the player had not opened.
    if (bank_up && covered_.empty()) {
        for (engine::SceneObject* view : {InvestConfirmUI, InvestmentUI}) {
            if (view && view->active_self()) {
                covered_.push_back(view);
                view->SetActive(false);
            }
        }
    } else if (!bank_up && !covered_.empty()) {
        for (engine::SceneObject* view : covered_) view->SetActive(true);
        // Must be emptied, or the next opening of the funds panel would hide nothing.
        covered_.clear();
    }
}

void InvestScreen::ShowInvestmentUI() {
    Show(InvestmentUI, true);
    _UpdateInvestProfile();
}

void InvestScreen::_UpdateInvestProfile() {
    const GameManager& gm = GM();
    const auto& c = gm.Model().companies;
    if (IP_Payments) IP_Payments->SetText("$" + FormatFigure(c.payments));
    if (IP_Payouts) IP_Payouts->SetText("$" + FormatFigure(c.payouts));
    if (IP_Owned)
        IP_Owned->SetText(FormatFigure(gm.GetOwnedCompaniesNumber(true)) +
                          ui::Loc("INVEST_PREFIX"));
}

void InvestScreen::ShowInvestModal(int company, int value) {
    const auto& list = GM().Model().companies.list;
    if (company < 0 || company >= static_cast<int>(list.size())) return;
    _company_id = company;
    _company_val = value;
    const CompanyInfo& info = list[static_cast<std::size_t>(company)];
    // Kept for the text alone; BuyShare gets the company and tier, not this price.
    _invest_price = GM().GetCompanyPrice(company, value);
    Show(InvestConfirmUI, true);
    if (ICUI_Logo) ShowCompanyLogo(info, *ICUI_Logo, ICUI_Letter, CompanyLogos);
    if (ICUI_Text) {
        ICUI_Text->SetText(ui::Loc("INCONF_PART0") + "<b>$" + FormatFigure(_invest_price) + "</b>" +
                           ui::Loc("INCONF_PART1") + "<b>" + info.name + "</b>" +
                           ui::Loc("INCONF_PART2") + ShareText(value) + ui::Loc("INCONF_PART3"));
    }
}

void InvestScreen::ConfirmInvestment() {
    const ui::PurchaseFeedback feedback =
        office ? office->Feedback(PurchasedPanel) : ui::PurchaseFeedback{};
    // The dialog closes only when React returns true, so otherwise the choice stays open for
    // another try.
    if (ui::React(GM().BuyShare(_company_id, _company_val), feedback)) Show(InvestConfirmUI, false);
}

}  // namespace quill
