// A company card of the investment screen: the company's figures, the player's share and its buy
// buttons.
#include "scene/office/invest/invest_cards.h"

#include <cmath>

#include "core/game_manager.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

// Fills a company's card from the game model and draws the logo that the card and the confirmation
// dialog share. UpdateItem copies the company at company_id and writes every text that is wired.
// It runs first from Start, then whenever the card is enabled again, and after each day change or
// company purchase through the subscriptions. PurchaseCompany buys nothing itself; it hands the
// company and share tier to GCR.
void ShowCompanyLogo(const CompanyInfo& c, engine::Image& image, engine::Text* letter,
                     const std::vector<engine::Color>* tints) {
    const std::string shown = ui::FamilySprite("invest", c.LogoPicture());
    // Any other name back from FamilySprite means there is no art for this logo, so the tint and
    // the initial stand in.
    const bool drawn = shown == "invest/" + c.LogoPicture();
    image.sprite = shown;
    // Clears the last tint first, since the confirmation draws one company after another on the
    // same image.
    image.color = engine::Color{};
    if (!drawn && tints && !tints->empty()) {
        // Any number a save holds picks a tint, so the cream initial never sits on white.
        const int n = static_cast<int>(tints->size());
        // With five tints, -1 gives (-1 + 5) % 5 = 4 and 7 gives 2.
        image.color = (*tints)[static_cast<std::size_t>((c.company_logo % n + n) % n)];
    }
    if (letter)
        letter->SetText(drawn || c.name.empty() ? std::string() : engine::Utf8Prefix(c.name, 1));
}

int InvestProfileItem::PercentShown(float my_percentage) {
    // 0.125 becomes 12.5 and shows 12, while 0.375 becomes 37.5 and shows 38.
    return static_cast<int>(std::nearbyint(my_percentage * 100.0f));
}

void InvestProfileItem::Start() {
    GameManager& gm = *GameManager::Instance();
    day_sub_ = gm.OnDayChanged.add([this] { UpdateItem(); });
    purchase_sub_ = gm.OnCompanyPurchased.add([this] { UpdateItem(); });
    if (!_is_initialized) UpdateItem();
    _is_initialized = true;
}

void InvestProfileItem::OnEnable() {
    if (_is_initialized) UpdateItem();
}

void InvestProfileItem::UpdateItem() {
    const auto& list = GameManager::Instance()->Model().companies.list;
    // An id outside the list leaves the card as it was.
    if (company_id < 0 || company_id >= static_cast<int>(list.size())) return;
    _currentCompany = list[static_cast<std::size_t>(company_id)];
    const CompanyInfo& c = _currentCompany;
    if (CompanyLogo) ShowCompanyLogo(c, *CompanyLogo, CompanyLetter, CompanyLogos);
    if (CompanyName) CompanyName->SetText(c.name);
    if (CompanyCEO) CompanyCEO->SetText("CEO: " + c.ceo_name);
    if (CompanyCapital) CompanyCapital->SetText("$" + FormatFigure(c.capital));
    if (CompanyARPU) CompanyARPU->SetText("$" + FormatFigure(c.profit));
    if (CompanyClients) CompanyClients->SetText(FormatFigure(c.clients));
    if (CompanyPercentage) CompanyPercentage->SetText(PercentText(PercentShown(c.my_percentage)));
}

void InvestProfileItem::PurchaseCompany(int value) {
    if (GCR) GCR(company_id, value);
}

}  // namespace quill
