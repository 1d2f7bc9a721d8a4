// A company card of the investment screen: the company's figures, the player's share and its buy
// buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "model/game_model.h"

namespace quill {

// Draws a company's logo: its own art, or else the plain tile in the company's tint from
// `tints` with the name's initial on `letter`.
void ShowCompanyLogo(const CompanyInfo& c, engine::Image& image, engine::Text* letter,
                     const std::vector<engine::Color>* tints);

class InvestProfileItem final : public engine::Component {
  public:
    int company_id = 0;
    // Opens the confirmation for this company and share tier.
    std::function<void(int company, int value)> GCR;
    // Tints of the plain logo tile, by the company's `company_logo`, for logos without art.
    const std::vector<engine::Color>* CompanyLogos = nullptr;
    engine::Image* CompanyLogo = nullptr;
    engine::Text* CompanyLetter = nullptr;
    engine::Text* CompanyName = nullptr;
    engine::Text* CompanyCEO = nullptr;
    engine::Text* CompanyCapital = nullptr;
    engine::Text* CompanyARPU = nullptr;
    engine::Text* CompanyClients = nullptr;
    engine::Text* CompanyPercentage = nullptr;

    void UpdateItem();
    void PurchaseCompany(int value);
    // round(share x 100) in single precision, halves to even, as the card shows it.
    static int PercentShown(float my_percentage);

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    CompanyInfo _currentCompany;
    bool _is_initialized = false;
    Subscription day_sub_, purchase_sub_;
};

}  // namespace quill
