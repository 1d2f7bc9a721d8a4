// The investment screen's scene objects: the totals strip, the paged company cards and the
// confirmation.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/culture.h"
#include "scene/office/invest/invest_cards.h"
#include "scene/office/invest/invest_screen.h"
#include "scene/widgets/dock.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using ui::Icon;
using ui::Label;
using ui::TopLeft;

namespace {

// Also the size of the colour table below. A larger count without added colours would still
// compile and leave the new companies with colour value 0.
constexpr int kCompanies = 20;
// Twenty companies at ten a page make two pages, each laid out as two rows of five.
constexpr int kPerPage = 10;

// A warm, varied set of logo colours, one per company position.
const std::vector<engine::Color>& LogoColors() {
    // Built on the first call and kept until the program ends, so the cards and the screen can
    // hold a plain pointer to it.
    static const std::vector<engine::Color> colors = [] {
        // Each deep enough for the cream initial to read at 4.5:1.
        const unsigned rgb[kCompanies] = {0xaa523b, 0x20786e, 0x7d6939, 0x264653, 0x94623b,
                                          0x5b7452, 0x9f5867, 0x6d597a, 0x407292, 0xd12727,
                                          0x507650, 0xa15c1f, 0x3d5a80, 0xc9184a, 0x7f5539,
                                          0x4e746a, 0x956100, 0x5e548e, 0x956141, 0x08787a};
        std::vector<engine::Color> out;
        for (unsigned c : rgb) out.push_back(engine::Color::Rgb(c));
        return out;
    }();
    return colors;
}

// Hands the created text back through value, a reference to the caller's pointer, so a field of
// the item can be filled directly.
void Figure(SceneObject& card, const std::string& name, const std::string& key, float y,
            engine::Text*& value) {
    value = &ui::CaptionFigure(card, name, key, {18, y}, {288, 34}, 20, 22);
}

// Builds one company's card and points the item's fields at its texts and images; names and
// figures start empty here. The cell comes from i % kPerPage, so company 13 takes cell 3, the same
// spot as company 3, and the pager has to keep their pages apart.
void BuildCard(SceneObject& parent, InvestScreen& screen, int i) {
    SceneObject& card = ui::Card(parent, "Company" + std::to_string(i),
                                 ui::Cell(i % kPerPage, 5, {60, 250}, {316, 314}, 16));
    auto& item = card.AddComponent<InvestProfileItem>();
    item.company_id = i;
    item.CompanyLogos = &LogoColors();
    // The card does not buy by itself: it passes the company and a value to the screen, which
    // opens the confirmation. The screen is captured by reference and must live as long as the
    // card.
    item.GCR = [&screen](int company, int value) { screen.ShowInvestModal(company, value); };

    SceneObject& logo = card.CreateChild("CompanyLogo");
    logo.rect = TopLeft({16, 14}, {72, 72});
    item.CompanyLogo = &logo.AddComponent<engine::Image>("invest/logo");
    item.CompanyLogo->raycast_target = false;
    item.CompanyLetter =
        &Label(logo, "Letter", "", 40, RectTransform::Stretch(), ui::kCream, HAlign::Center);
    item.CompanyLetter->bold = true;
    item.CompanyName = &Label(card, "CompanyName", "", 26, TopLeft({100, 10}, {206, 76}));
    item.CompanyName->bold = true;
    item.CompanyCEO = &Label(card, "CompanyCEO", "", 20, TopLeft({18, 90}, {288, 30}), ui::kMuted);
    Figure(card, "Capital", "INV_CAPITAL", 122, item.CompanyCapital);
    // Replaces the name set by CaptionFigure, so a lookup by name has to use "CompanyCapital". The
    // two figures below are renamed the same way.
    item.CompanyCapital->object().SetName("CompanyCapital");
    Figure(card, "PerUser", "INV_ARPU", 152, item.CompanyARPU);
    item.CompanyARPU->object().SetName("CompanyARPU");
    Figure(card, "Clients", "INV_CLIENTS", 182, item.CompanyClients);
    item.CompanyClients->object().SetName("CompanyClients");
    item.CompanyPercentage = &ui::CaptionValue(card, "INV_SHARE", {18, 210}, {284, 40},
                                               {.caption_name = "ShareCaption",
                                                .value_name = "CompanyPercentage",
                                                .caption_size = 22,
                                                .value_size = 28,
                                                .value_colour = ui::kTeal,
                                                .caption_width = 142});
    // The percentages only label the buttons. A click passes the position, 0, 1 or 2, so the order
    // here must agree with what PurchaseCompany takes each position to mean.
    const double tiers[3] = {0.1, 1, 10};
    for (int v = 0; v < 3; ++v) {
        auto& buy = ui::MakeButton(card, "Buy" + std::to_string(v), PercentText(tiers[v]),
                                   ui::Cell(v, 3, {14, 256}, {92, 48}, 6),
                                   v == 2 ? "button" : "button_secondary", 24);
        // The pointer and v are captured by value, because the click comes long after this loop
        // and its variables are gone.
        auto* it = &item;
        buy.OnClick([it, v] { it->PurchaseCompany(v); });
    }
}

// One figure of the totals strip: a round icon with a caption and a value beside it. The text
// starts at x + 84, which is the 74 wide icon plus a gap of 10.
void Total(SceneObject& strip, const std::string& name, const std::string& key,
           const std::string& icon, float x, engine::Text*& value) {
    SceneObject& back = strip.CreateChild(name + "Icon");
    back.rect = TopLeft({x, 18}, {74, 74});
    back.AddComponent<engine::Image>("ui/round", ui::kTeal).raycast_target = false;
    Icon(back, "Icon", icon, RectTransform::Stretch(12.0f));
    ui::KeyLabel(strip, name + "Caption", key, 24, TopLeft({x + 84, 10}, {400, 36}), ui::kMuted);
    value = &Label(strip, name, "", 34, TopLeft({x + 84, 44}, {420, 48}));
    value->bold = true;
}

}  // namespace

// Builds the screen in the order a purchase goes through it. The dock button opens the company
// window, a card's buy button leads to the confirmation, and Yes calls ConfirmInvestment. The
// screen keeps the address of office, so the context must outlive it.
void BuildInvest(SceneObject& canvas, const OfficeContext& office) {
    SceneObject& root = ui::OnLayer(canvas, ui::Layer::Room, "Invest");
    root.rect = RectTransform::Stretch();
    auto& screen = root.AddComponent<InvestScreen>();
    screen.office = &office;

    SceneObject& dock = ui::DockButton(canvas, "InvestButton", ui::DockSlot::Invest);
    ui::Panel(dock, "button", 30.0f);
    dock.AddComponent<engine::Button>().OnClick([&screen] { screen.ShowInvestmentUI(); });
    Icon(dock, "Icon", "invest/chart", RectTransform::Stretch(16.0f));

    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Windows, "InvestmentUI", {1760.0f, 1000.0f}, "INV_TITLE");
    // KeyModal returns the inner card. Its parent is the whole panel, and that is what has to be
    // shown or hidden, so the screen and the close button get the parent.
    SceneObject& panel = *card.parent();
    screen.InvestmentUI = &panel;
    ui::CloseButton(card, panel);

    SceneObject& strip = ui::Card(card, "Profile", ui::Across(110, 110, 60));
    // The totals stand 550 apart. The first value runs from 114 to 534, which leaves it clear of
    // the second icon at 580; a wider value or a smaller step would make them overlap.
    Total(strip, "IP_Payments", "INV_PAYMENTS", "office/coin", 30, screen.IP_Payments);
    Total(strip, "IP_Payouts", "INV_PAYOUTS", "invest/chart", 580, screen.IP_Payouts);
    Total(strip, "IP_Owned", "INV_OWNED", "office/star", 1130, screen.IP_Owned);

    SceneObject& cards = card.CreateChild("Companies");
    cards.rect = RectTransform::Stretch();
    auto& pager = card.AddComponent<ui::Pager>();
    pager.per_page = kPerPage;
    for (int i = 0; i < kCompanies; ++i) {
        BuildCard(cards, screen, i);
        // Found by the name BuildCard gave it, so the two strings must stay the same. Adding the
        // cards in id order puts companies 0 to 9 on the first page and 10 to 19 on the second.
        pager.cards.push_back(cards.FindChild("Company" + std::to_string(i)));
    }
    // The arrows sit 260 to either side of the centre with the page label between them, and differ
    // otherwise only in the step they give the pager, -1 or 1.
    ui::PageArrow(card, "PrevButton", pager, -1, ui::TopCentre(906, {120, 76}, -260), 44);
    pager.label = &Label(card, "PageLabel", "", 34, ui::TopCentre(906, {360, 76}), ui::kMuted,
                         HAlign::Center);
    ui::PageArrow(card, "NextButton", pager, 1, ui::TopCentre(906, {120, 76}, 260), 44);

    SceneObject& confirm = ui::KeyModal(canvas, ui::Layer::Dialogs, "InvestConfirmUI",
                                        {980.0f, 520.0f}, "INV_CONFIRM");
    // As with the company window, the screen holds the outer panel, so showing or hiding it takes
    // the whole dialog along.
    screen.InvestConfirmUI = confirm.parent();
    SceneObject& logo = confirm.CreateChild("Logo");
    logo.rect = TopLeft({60, 120}, {150, 150});
    screen.ICUI_Logo = &logo.AddComponent<engine::Image>("invest/logo");
    screen.ICUI_Logo->raycast_target = false;
    screen.ICUI_Letter =
        &Label(logo, "Letter", "", 80, RectTransform::Stretch(), ui::kCream, HAlign::Center);
    screen.ICUI_Letter->bold = true;
    // The same colour list the cards use, so a company's logo can keep its colour in the
    // confirmation.
    screen.CompanyLogos = &LogoColors();
    screen.ICUI_Text = &Label(confirm, "ICUI_Text", "", 36, TopLeft({240, 110}, {680, 200}));
    auto* s = &screen;
    ui::KeyButton(confirm, "YesButton", "INV_YES", ui::TopCentre(360, {340, 110}, -200))
        .OnClick([s] { s->ConfirmInvestment(); });
    // A pointer to the outer panel is copied into the handler, so No hides the dialog directly
    // without going through the screen and nothing is bought.
    SceneObject* confirm_panel = confirm.parent();
    ui::EscapeWith(ui::KeyButton(confirm, "NoButton", "INV_NO", ui::TopCentre(360, {340, 110}, 200),
                                 "button_secondary"))
        .OnClick([confirm_panel] { confirm_panel->SetActive(false); });

    SceneObject& flash = ui::Toast(canvas, "InvestPurchased", {560.0f, 120.0f}, 150.0f);
    ui::KeyLabel(flash, "Text", "INV_BOUGHT", 44, RectTransform::Stretch(), ui::kTeal,
                 HAlign::Center)
        .bold = true;
    screen.PurchasedPanel = &flash.AddComponent<ui::FlashNotice>();
}

}  // namespace quill::office
