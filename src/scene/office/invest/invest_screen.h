// The investment screen: the player's totals, twenty company cards and the share confirmation.
#pragma once

#include <array>
#include <vector>

#include "core/event.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/office/office_context.h"
#include "scene/widgets/purchase_feedback.h"

namespace quill {

// Holds the investment screen's wired widgets and the purchase being confirmed. ShowInvestModal
// sets the company, tier and price together, and ConfirmInvestment later reads the company and
// tier. The widget pointers are not owned and may be null, in which case that part is skipped.
class InvestScreen final : public engine::Component {
  public:
    const office::OfficeContext* office = nullptr;
    engine::SceneObject* InvestmentUI = nullptr;
    engine::Text* IP_Payments = nullptr;
    engine::Text* IP_Payouts = nullptr;
    engine::Text* IP_Owned = nullptr;
    engine::SceneObject* InvestConfirmUI = nullptr;
    engine::Text* ICUI_Text = nullptr;
    // The confirmed company's logo, drawn as its card draws it.
    engine::Image* ICUI_Logo = nullptr;
    engine::Text* ICUI_Letter = nullptr;
    // Passed on to ShowCompanyLogo; without it a logo that has no art stays untinted.
    const std::vector<engine::Color>* CompanyLogos = nullptr;
    ui::FlashNotice* PurchasedPanel = nullptr;

    int _company_id = 0;
    int _company_val = 0;
    double _invest_price = 0;

    // Any tier other than 0 or 1 reads as 10%.
    static const char* ShareText(int value) {
        return value == 0 ? "<b>0.1%</b>" : value == 1 ? "<b>1%</b>" : "<b>10%</b>";
    }

    void ShowInvestmentUI();
    void _UpdateInvestProfile();
    void ShowInvestModal(int company, int value);
    void ConfirmInvestment();

  protected:
    void Start() override;
    void Update() override;

  private:
    Subscription day_sub_, purchase_sub_;
    // Views Update has hidden for the funds panel; being non-empty also marks that they await
    // showing again.
    std::vector<engine::SceneObject*> covered_;
};

namespace office {
void BuildInvest(engine::SceneObject& canvas, const OfficeContext& office);
}  // namespace office

}  // namespace quill
