// The project dock button, the wizard's seven steps, the project on sale with its campaigns, and
// the reviews.
#include <functional>

#include "core/game_manager.h"
#include "engine/animator.h"
#include "scene/office/wizard/project_widgets.h"
#include "scene/office/wizard/project_wizard.h"
#include "scene/widgets/dock.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/name_field.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using ui::CloseButton;
using ui::Icon;
using ui::Label;
using ui::Loc;
using ui::TopLeft;

namespace {

// Places a rect against the middle of its parent's bottom edge. Y grows downwards, so a negative y
// lifts it: -30 leaves 30 units free beneath it, while x shifts it sideways from the centre.
RectTransform Bottom(float y, Vec2 size, float x = 0.0f) {
    return RectTransform::At({0.5f, 1.0f}, {x, y}, size);
}

// A figure with its icon in front: returns the label.
engine::Text& Figure(SceneObject& parent, const std::string& name, const std::string& icon,
                     RectTransform rect, int size = 34) {
    // The rect's height is passed on next to the rect itself, so making a figure taller changes
    // two arguments of the helper at once. Callers keep the returned label by address.
    auto& t = ui::IconFigure(parent, name, icon, rect, rect.size.y, 10, size);
    t.bold = true;
    return t;
}

// A notice of what a campaign brought, which hides itself; it lets taps through.
SceneObject& Toast(SceneObject& canvas, const std::string& name, const std::string& title_key,
                   const std::string& icon, float seconds) {
    // BuildOnSale() finds the figure's text by the child name "Value" given here, so the two names
    // have to change together.
    return ui::FigureToast(canvas, name, title_key, icon, seconds, 40, "Value", 44);
}

// The list of a step: "Tab0/Viewport/Content", laid out by a grid.
SceneObject& List(SceneObject& step, Vec2 cell, int columns, const std::string& empty_key) {
    // Builds the tree from the tab down and returns only its innermost object. The caller adds its
    // cards there as children and gives them no position of their own, since the grid lays them
    // out by cell and columns.
    SceneObject& tab = step.CreateChild("Tab0");
    tab.rect = TopLeft({60, 180}, {1520, 600});
    SceneObject& viewport = tab.CreateChild("Viewport");
    viewport.rect = RectTransform::Stretch();
    SceneObject& content = viewport.CreateChild("Content");
    content.rect = RectTransform::Stretch();
    auto& grid = content.AddComponent<ui::CardGrid>();
    grid.cell = cell;
    grid.columns = columns;
    SceneObject& empty = tab.CreateChild("Empty");
    empty.rect = RectTransform::Centered({900.0f, 300.0f});
    Icon(empty, "Icon", "office/bulb", RectTransform::At({0.5f, 0.0f}, {0, 0}, {160, 160}));
    ui::KeyLabel(empty, "Text", empty_key, 32, ui::Across(180, 110), ui::kMuted, HAlign::Center);
    // Both notices start hidden and are handed to the grid by pointer. Nothing in this function
    // decides when either is seen.
    empty.SetActive(false);
    grid.Empty = &empty;
    // A step with few choices says where more come from, under the row of them.
    SceneObject& few = tab.CreateChild("Few");
    // The notice begins 40 units below the first row, whatever the cell's height. Research cells
    // of 290 put it at 330, so with its height of 240 it ends at 570, inside the tab's 600. A cell
    // taller than 320 would push it past the tab's foot.
    few.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, cell.y + 40.0f}, {1100.0f, 240.0f});
    Icon(few, "Icon", "office/bulb", RectTransform::At({0.5f, 0.0f}, {0, 0}, {120, 120}));
    ui::KeyLabel(few, "Text", "PRJ_UI_MORE", 32, ui::Across(130, 100), ui::kMuted, HAlign::Center);
    few.SetActive(false);
    grid.Few = &few;
    return content;
}

// Fills the first step with two large cards, each a button as a whole. The type number is the link
// between a card and the game's rules: the same number fetches its points and price and goes to
// ChooseProjectType() on a tap.
void BuildTypeStep(SceneObject& step, ProjectWizard& w) {
    const GameManager& gm = *GameManager::Instance();
    auto choice = [&](const std::string& name, int type, const std::string& icon,
                      const std::string& title_key, float x) {
        // Points and price are read while the step is built and written into the label as plain
        // text.
        const int points = gm.GetProjectStepPoints(GameManager::kProjectStepType, type);
        const double price = gm.GetProjectStepPrice(GameManager::kProjectStepType, type);
        SceneObject& o = step.CreateChild(name);
        o.rect = RectTransform::At({0.5f, 0.0f}, {x, 200.0f}, {560.0f, 520.0f});
        ui::Panel(o, "button_secondary", 30.0f);
        // The type is captured by value because the lambda's parameter is gone by the time of a
        // tap. The wizard is captured by reference and has to outlive the button.
        o.AddComponent<engine::Button>().OnClick([&w, type] { w.ChooseProjectType(type); });
        Icon(o, "Icon", icon, RectTransform::At({0.5f, 0.0f}, {0.0f, 50.0f}, {220.0f, 220.0f}));
        ui::KeyLabel(o, "Title", title_key, 52,
                     RectTransform::At({0.5f, 0.0f}, {0.0f, 290.0f}, {500.0f, 80.0f}), ui::kCream,
                     HAlign::Center)
            .bold = true;
        Label(o, "Cost", "+" + FormatFigure(points) + "   " + ui::Money(price), 36,
              RectTransform::At({0.5f, 0.0f}, {0.0f, 390.0f}, {500.0f, 70.0f}), ui::kCream,
              HAlign::Center);
    };
    // Centres at -320 and 320 with cards 560 wide put the inner edges at -40 and 40, a gap of 80
    // between the two.
    choice("GameButton", 0, "office/gamepad", "PRJ_UI_GAME", -320.0f);
    choice("AppButton", 1, "project/app", "PRJ_UI_APP", 320.0f);
}

// Makes one card for each item of a database category, locked or not, and leaves its icon and
// texts empty. The card component receives pointers to these parts, together with the category and
// index that tell it which item it stands for.
void BuildResearchStep(SceneObject& step, ProjectWizard& w, int category) {
    SceneObject& content =
        List(step, {365.0f, 290.0f}, ProjectResearchItem::kRow, "PRJ_UI_NOTHING");
    const auto& list = GameManager::Instance()->Database().Category(category);
    for (std::size_t i = 0; i < list.size(); ++i) {
        SceneObject& o = ui::Card(content, "Item" + std::to_string(i), TopLeft({0, 0}, {365, 290}));
        auto& card = o.AddComponent<ProjectResearchItem>();
        card.category = category;
        // The index in the category's list is the item's identity here, so cards must be created
        // in the list's order, with none skipped before this number is taken.
        card.item = static_cast<int>(i);
        card.GI_Instance = &w;
        card.Icon = &Icon(o, "Icon", "", TopLeft({20, 20}, {90, 90}));
        card.Headline = &Label(o, "Headline", "", 28, TopLeft({120, 16}, {230, 100}));
        card.Headline->bold = true;
        card.Desc = &Label(o, "Desc", "", 22, ui::Across(118, 56, 20), ui::kMuted);
        card.PointsUI = &Figure(o, "Points", "office/clock", TopLeft({20, 172}, {130, 44}), 28);
        card.PriceUI = &Figure(o, "Price", "office/coin", TopLeft({160, 172}, {190, 44}), 28);
        // The click handler copies this pointer, so the component has to stay at the same address
        // for as long as the button can be tapped.
        auto* c = &card;
        // From the top the button takes 222 to 278 of the card's 290 units, just under the two
        // figures, which end at 216.
        card.Choose = &ui::KeyButton(o, "ChooseButton", "PRJ_UI_CHOOSE",
                                     ui::TopCentre(222, {285, 56}), "button", 30)
                           .object();
        card.Choose->GetComponent<engine::Button>()->OnClick([c] { c->ChooseResearch(); });
        // This tag has the same rect as the choose button. The two are alternatives, and showing
        // both would draw one over the other.
        card.Locked = &ui::Tag(o, "Locked", "PRJ_UI_RESEARCH_FIRST", ui::TopCentre(222, {285, 56}),
                               ui::kMuted);
    }
}

// Works like the research step, but the whole card is the button and there is no price on it,
// because the cost is written once for the step.
void BuildThemeStep(SceneObject& step, ProjectWizard& w) {
    // Five cells of 288 take 1440 of the list's 1520 units, which leaves 80 for the four gaps
    // between them. A wider cell or a sixth column needs the list's width changed too.
    SceneObject& content = List(step, {288.0f, 172.0f}, 5, "PRJ_UI_NOTHING");
    const auto& themes = GameManager::Instance()->Database().Themes;
    for (std::size_t i = 0; i < themes.size(); ++i) {
        SceneObject& o = content.CreateChild("Theme" + std::to_string(i));
        o.rect = TopLeft({0, 0}, {288, 172});
        ui::Panel(o, "button_secondary", 30.0f);
        auto& card = o.AddComponent<ThemeItemUI>();
        card.item = static_cast<int>(i);
        card.GI_Instance = &w;
        card.Icon = &Icon(o, "Icon", "", ui::TopCentre(12, {88, 88}));
        card.Headline =
            &Label(o, "Headline", "", 32, ui::Across(104, 58, 10), ui::kCream, HAlign::Center);
        card.Headline->bold = true;
        // The component's address is taken before the button is added to the same object, so
        // adding a component must not move those already there.
        auto* c = &card;
        o.AddComponent<engine::Button>().OnClick([c] { c->Choose(); });
    }
    const GameManager& gm = *GameManager::Instance();
    // One line speaks for the whole list: the cost is asked for with item 0 and shown without
    // naming a theme. If themes came to differ in cost, this line would have to move onto the
    // cards.
    Label(step, "Cost",
          Loc("PRJ_UI_THEME_COST") + " +" +
              FormatFigure(gm.GetProjectStepPoints(GameManager::kProjectStepTheme, 0)) + "   " +
              ui::Money(gm.GetProjectStepPrice(GameManager::kProjectStepTheme, 0)),
          30, ui::Across(744, 56, 60), ui::kMuted, HAlign::Center);
}

// Sets the logo picker on the left and the name with the start button on the right. The wizard
// keeps pointers to the logo and the field, and the buttons only call its methods.
void BuildNameStep(SceneObject& step, ProjectWizard& w) {
    SceneObject& logo = ui::Card(step, "Logo", TopLeft({160, 200}, {480, 440}));
    ui::KeyLabel(logo, "Caption", "PRJ_UI_LOGO", 32, ui::Across(16, 50), ui::kMuted,
                 HAlign::Center);
    // The first logo is shown from the start, which requires CompanyLogos() to hold at least one
    // entry: front() of an empty list is undefined.
    w.LogoHolder = &Icon(logo, "LogoHolder", CompanyLogos().front(), ui::TopCentre(90, {260, 260}));
    // The arrows stand 180 to each side of the centre. With a width of 80 their inner edges are at
    // 140, 10 clear of the logo, whose half width is 130. The flag passed to SwitchLogo() is false
    // for back and true for forward.
    ui::MakeButton(logo, "PrevLogo", "<", ui::TopCentre(180, {80, 100}, -180), "button_secondary",
                   48)
        .OnClick([&w] { w.SwitchLogo(false); });
    ui::MakeButton(logo, "NextLogo", ">", ui::TopCentre(180, {80, 100}, 180), "button_secondary",
                   48)
        .OnClick([&w] { w.SwitchLogo(true); });

    ui::KeyLabel(step, "NameCaption", "PRJ_UI_NAME", 32, TopLeft({720, 210}, {760, 50}),
                 ui::kMuted);
    SceneObject& field_object = ui::Card(step, "NameHolder", TopLeft({720, 270}, {760, 110}));
    // The field is limited to 24. The last rect belongs to the step, not to the field's card, and
    // starts at 390, 10 units below that card's end at 380.
    auto& field = ui::MakeNameField(field_object, {.limit = 24, .font_size = 44, .padding = 28.0f},
                                    step, TopLeft({720, 390}, {760, 90}));
    field.placeholder = Loc("PRJ_UI_NAME_HINT");
    w.NameHolder = &field;

    ui::KeyButton(step, "StartButton", "PRJ_UI_START", TopLeft({720, 500}, {760, 130}), "button",
                  46)
        .OnClick([&w] { w.SaveProjectAndStart(); });
}

// Creates the window, its seven step containers and then their contents. Each builder gets a
// container from ProjectPanTabs, so the loop that fills that array has to run before them.
void BuildWizard(SceneObject& canvas, ProjectWizard& w) {
    SceneObject& card = ui::KeyModal(canvas, ui::Layer::Windows, "ProjectsPanel", {1640.0f, 940.0f},
                                     "PRJ_UI_TITLE");
    // The modal helper returns the card, while its parent is the whole window with the dimmer. The
    // parent is what the wizard and the close button get, as hiding the card alone would leave the
    // dimmer up.
    SceneObject& panel = *card.parent();
    w.ProjectsPanel = &panel;
    CloseButton(card, panel);
    w.StepTitle = &Label(card, "Step", "", 38,
                         RectTransform::At({0.5f, 0.0f}, {0.0f, 90.0f}, {1400.0f, 70.0f}), ui::kInk,
                         HAlign::Center);
    w.StepTitle->bold = true;

    // The steps are stretched over the same card and lie on top of one another. None is hidden in
    // this function, so the wizard has to see to it that one shows at a time.
    for (int t = 0; t < ProjectWizard::kTabs; ++t) {
        SceneObject& step = card.CreateChild("Step" + std::to_string(t));
        step.rect = RectTransform::Stretch();
        w.ProjectPanTabs[static_cast<std::size_t>(t)] = &step;
    }
    // Position in the array is the step's number, and it is not the research category: categories
    // 0, 1 and 2 are steps 1 to 3, the theme comes in as step 4, and category 3 is step 5. The
    // indices used here need kTabs to be at least 7.
    BuildTypeStep(*w.ProjectPanTabs[0], w);
    BuildResearchStep(*w.ProjectPanTabs[1], w, 0);
    BuildResearchStep(*w.ProjectPanTabs[2], w, 1);
    BuildResearchStep(*w.ProjectPanTabs[3], w, 2);
    BuildThemeStep(*w.ProjectPanTabs[4], w);
    BuildResearchStep(*w.ProjectPanTabs[5], w, 3);
    BuildNameStep(*w.ProjectPanTabs[6], w);

    // The totals hang on the card rather than on a step, so they stay in view whichever step is
    // shown. They take 820 to 910 of the card's 940 units, clear of the lists, which end at 780.
    SceneObject& totals = ui::Card(card, "Totals", Bottom(-30.0f, {900.0f, 90.0f}));
    ui::KeyLabel(totals, "Caption", "PRJ_UI_TOTAL", 32, TopLeft({30, 0}, {240, 90}), ui::kMuted);
    w.ProjectPointsNeed =
        &Figure(totals, "ProjectPointsNeed", "office/clock", TopLeft({280, 18}, {240, 54}), 36);
    w.ProjectPriceNeed =
        &Figure(totals, "ProjectPriceNeed", "office/coin", TopLeft({560, 18}, {320, 54}), 36);
}

// A window with three campaign tiers side by side.
SceneObject& Campaigns(SceneObject& canvas, const std::string& name, const std::string& kind,
                       const std::array<double, 3>& prices, const std::array<const char*, 3>& gains,
                       const std::string& icon, const std::function<void(int)>& accept) {
    // The kind is a part of the text keys: "ADS" gives PRJ_UI_ADS_TITLE here and PRJ_UI_ADS_TEXT
    // below. A new kind needs both keys, while the tier titles and the launch caption are shared.
    SceneObject& card = ui::KeyModal(canvas, ui::Layer::Dialogs, name, {1500.0f, 760.0f},
                                     "PRJ_UI_" + kind + "_TITLE");
    SceneObject& panel = *card.parent();
    CloseButton(card, panel);
    ui::KeyLabel(card, "Text", "PRJ_UI_" + kind + "_TEXT", 32, ui::Across(100, 60, 60), ui::kMuted,
                 HAlign::Center);
    // Three cards of 440 with two gaps of 30 make 1380, which leaves 60 at either side of the
    // window's 1500. The names "Tier0" to "Tier2" and "Gain" are used again by BuildOnSale() to
    // fill in the gains.
    for (int t = 0; t < 3; ++t) {
        SceneObject& o =
            ui::Card(card, "Tier" + std::to_string(t), ui::Cell(t, 3, {60, 190}, {440, 500}, 30));
        Icon(o, "Icon", icon, RectTransform::At({0.5f, 0.0f}, {0, 24}, {160, 160}));
        ui::KeyLabel(o, "Title", "PRJ_UI_TIER" + std::to_string(t), 36, ui::Across(196, 56, 20),
                     ui::kInk, HAlign::Center)
            .bold = true;
        Label(o, "Gain", gains[static_cast<std::size_t>(t)], 30, ui::Across(256, 90, 20), ui::kTeal,
              HAlign::Center)
            .bold = true;
        Label(o, "Price", ui::Money(prices[static_cast<std::size_t>(t)]), 36,
              ui::Across(340, 56, 20), ui::kInk, HAlign::Center);
        // The handler copies accept instead of holding the reference: the callers pass a lambda
        // that is turned into a temporary std::function, gone once this function returns. The tier
        // is copied too, as the loop goes on changing it.
        ui::KeyButton(o, "AcceptButton", "PRJ_UI_LAUNCH", TopLeft({60, 412}, {320, 70}), "button",
                      32)
            .OnClick([accept, t] { accept(t); });
    }
    // Returns the whole window, not its card, so paths searched from it begin with "Card/".
    return panel;
}

// Puts the two bounds on one line and the unit on the next, which is why the gain label is 90 high
// for a font of 30. The unit is a text key, and the bounds are printed in the order given.
std::string Range(double lo, double hi, const char* unit) {
    return "+" + FormatFigure(lo) + " - " + FormatFigure(hi) + "\n" + Loc(unit);
}

// Builds what concerns a released project: two HUD cards, its window, the campaign windows, the
// closing question, two toasts and the reviews. The parts are joined through the wizard: buttons
// call it, and it receives the pointers it needs to show or fill them.
void BuildOnSale(SceneObject& canvas, ProjectWizard& w) {
    // The project on sale: a card on the left, under the needs.
    SceneObject& strip = ui::OnLayer(canvas, ui::Layer::Hud, "ProjectPanel");
    // At the usual size the card ends at 520, 20 above the fans card at 540. When grown, the two
    // stand side by side instead: this one ends at 610 across and the other starts at 620.
    strip.rect = TopLeft({24, 300}, {460, 220});
    ui::WhenGrown(strip, TopLeft({150, 280}, {460, 220}));  // beside the buttons under the HUD
    ui::Panel(strip);
    strip.AddComponent<engine::Button>().OnClick([&w] { w.ShowProjectSubPanel(); });
    // The same component serves this card and the project's window, each with its own labels. Here
    // ProjectPrice is not set, so code in ProjectUpdator cannot count on that label being there.
    auto& figures = strip.AddComponent<ProjectUpdator>();
    figures.ProjectLogo =
        &Icon(strip, "Logo", CompanyLogos().front(), TopLeft({20, 20}, {100, 100}));
    figures.ProjectName = &Label(strip, "Name", "", 32, TopLeft({134, 20}, {306, 100}));
    figures.ProjectName->bold = true;
    figures.ProjectInstalls =
        &Figure(strip, "Installs", "project/download", TopLeft({20, 138}, {200, 56}), 30);
    figures.ProjectRevenue =
        &Figure(strip, "Revenue", "office/coin", TopLeft({226, 138}, {224, 56}), 30);
    // Starts hidden, as does the fans card. The wizard holds the pointers through which they can
    // be shown.
    strip.SetActive(false);
    w.ProjectPanel = &strip;

    SceneObject& fans = ui::OnLayer(canvas, ui::Layer::Hud, "FansPanel");
    fans.rect = TopLeft({24, 540}, {460, 96});
    // Grown, beside the project's card and clear of the sofa; a little taller, so that a finger
    // on a phone taps it surely.
    ui::WhenGrown(fans, TopLeft({620, 280}, {460, 104}));
    ui::Panel(fans);
    fans.AddComponent<engine::Button>().OnClick([&w] { w.ShowFansSubPanel(); });
    Icon(fans, "Icon", "project/fans", ui::LeftMiddle({68, 68}, 20));
    ui::KeyLabel(fans, "Caption", "PRJ_UI_FANS", 28, TopLeft({100, 6}, {280, 40}), ui::kMuted);
    // FansUpdatorUI sits on the label's own object.
    Label(fans, "Value", "", 38, TopLeft({100, 40}, {280, 50}))
        .object()
        .AddComponent<FansUpdatorUI>();
    // The chain above ends in the added component and not in the label, so the text is fetched
    // again by name to make it bold.
    fans.FindChild("Value")->GetComponent<engine::Text>()->bold = true;
    fans.SetActive(false);
    w.FansPanel = &fans;

    // The project's own window: its figures and what can be done with it.
    SceneObject& card = ui::KeyModal(canvas, ui::Layer::Windows, "ProjectSubPanel",
                                     {1100.0f, 700.0f}, "PRJ_UI_ON_SALE");
    SceneObject& sub = *card.parent();
    CloseButton(card, sub);
    // The component goes on the card, inside the window, so it is inactive together with the
    // window.
    auto& big = card.AddComponent<ProjectUpdator>();
    big.ProjectLogo = &Icon(card, "Logo", CompanyLogos().front(), TopLeft({70, 110}, {220, 220}));
    big.ProjectName = &Label(card, "Name", "", 48, TopLeft({330, 110}, {700, 70}));
    big.ProjectName->bold = true;
    SceneObject& rows = ui::Card(card, "Figures", TopLeft({330, 190}, {700, 250}));
    // Makes one line of the figures and returns the address of its value label for the component.
    // Lines are 64 high and placed 78 apart, so there are 14 units between them and the third ends
    // at 234 of the card's 250.
    auto row = [&rows](const std::string& name, const std::string& caption_key,
                       const std::string& icon, float y) {
        SceneObject& r = rows.CreateChild(name);
        r.rect = TopLeft({30, y}, {640, 64});
        Icon(r, "Icon", icon, ui::LeftMiddle({56, 56}));
        return &ui::CaptionValue(r, caption_key, {72, 0}, {568, 64},
                                 {.caption_size = 32, .value_size = 36, .caption_width = 298});
    };
    big.ProjectInstalls = row("Installs", "PRJ_UI_INSTALLS", "project/download", 14);
    big.ProjectRevenue = row("Revenue", "PRJ_UI_REVENUE", "office/coin", 92);
    big.ProjectPrice = row("Spent", "PRJ_UI_SPENT", "project/megaphone", 170);
    // The three buttons are 300 wide with centres 330 apart, which leaves gaps of 30 and a margin
    // of 70 at each side of the 1100 wide window.
    ui::KeyButton(card, "AdsButton", "PRJ_UI_ADS", Bottom(-50.0f, {300.0f, 110.0f}, -330.0f))
        .OnClick([&w] { w.ShowAdsPanel(); });
    ui::KeyButton(card, "FansButton", "PRJ_UI_FANS_BUTTON", Bottom(-50.0f, {300.0f, 110.0f}))
        .OnClick([&w] { w.ShowFansSubPanel(); });
    ui::KeyButton(card, "CloseProjectButton", "PRJ_UI_CLOSE",
                  Bottom(-50.0f, {300.0f, 110.0f}, 330.0f), "button_secondary")
        .OnClick([&w] { w.ShowCloseConfirm(); });
    w.ProjectSubPanel = &sub;

    const GameManager& gm = *GameManager::Instance();
    // Collects the three tiers' prices for one kind of campaign, true meaning fans and false ads.
    // The same flag has to match the window and the accept method it is used with below.
    const auto prices = [&gm](bool for_fans) {
        return std::array<double, 3>{gm.GetCampaignPrice(for_fans, 0),
                                     gm.GetCampaignPrice(for_fans, 1),
                                     gm.GetCampaignPrice(for_fans, 2)};
    };
    // The gains are left empty here and written by the loop below, which needs both windows to
    // exist already.
    w.AdsSubPanel = &Campaigns(canvas, "AdsSubPanel", "ADS", prices(false), {"", "", ""},
                               "project/megaphone", [&w](int t) { w.AcceptAds(t); });
    w.FansSubPanel = &Campaigns(canvas, "FansSubPanel", "FANS", prices(true), {"", "", ""},
                                "project/fans", [&w](int t) { w.AcceptFans(t); });
    for (int t = 0; t < 3; ++t) {
        const std::string tier = "Card/Tier" + std::to_string(t) + "/Gain";
        // The last argument of GetCampaignGain() picks the end of the range: false for the low
        // bound, true for the high one. The path must match the names given in Campaigns(), since
        // the result of Find() is used at once.
        w.AdsSubPanel->Find(tier)->GetComponent<engine::Text>()->SetText(
            Range(gm.GetCampaignGain(false, t, false), gm.GetCampaignGain(false, t, true),
                  "PRJ_UI_INSTALLS_UNIT"));
        w.FansSubPanel->Find(tier)->GetComponent<engine::Text>()->SetText(
            Range(gm.GetCampaignGain(true, t, false), gm.GetCampaignGain(true, t, true),
                  "PRJ_UI_FANS_UNIT"));
    }

    // This question has no close button: it is left by an answer. No hides it right here and is
    // also the button given to EscapeWith(), so the harmless answer is the one tied to escape. Yes
    // leaves everything to the wizard.
    SceneObject& ask = ui::KeyModal(canvas, ui::Layer::Dialogs, "ClosePSubPanel", {860.0f, 480.0f},
                                    "PRJ_UI_CLOSE");
    SceneObject& ask_panel = *ask.parent();
    ui::DialogBody(ask, "project/megaphone", "PRJ_UI_CLOSE_ASK", 32, {560, 200});
    ui::KeyButton(ask, "YesButton", "PRJ_UI_YES", Bottom(-40.0f, {280.0f, 100.0f}, -170.0f))
        .OnClick([&w] { w.AcceptProjectClose(); });
    ui::EscapeWith(ui::KeyButton(ask, "NoButton", "PRJ_UI_NO",
                                 Bottom(-40.0f, {280.0f, 100.0f}, 170.0f), "button_secondary"))
        .OnClick([&ask_panel] { ask_panel.SetActive(false); });
    w.ClosePSubPanel = &ask_panel;

    // The wizard gets both the toast and its text, because the figure has to be written each time
    // the toast is used. The 3.0 is the number of seconds it stays.
    SceneObject& ads_done =
        Toast(canvas, "AdsCompletePanel", "PRJ_UI_ADS_DONE", "project/megaphone", 3.0f);
    w.AdsCompletePanel = &ads_done;
    w.ACP_Value = ads_done.FindChild("Value")->GetComponent<engine::Text>();
    SceneObject& fans_done =
        Toast(canvas, "FansCompletePanel", "PRJ_UI_FANS_DONE", "project/fans", 3.0f);
    w.FansCompletePanel = &fans_done;
    w.FCP_Value = fans_done.FindChild("Value")->GetComponent<engine::Text>();

    // The score, count and verdict are created empty and given to the wizard to fill. The verdict
    // has room from 330 to 610, which ends 50 above the OK button at 660.
    SceneObject& reviews = ui::KeyModal(canvas, ui::Layer::Dialogs, "ReviewsPanel",
                                        {900.0f, 800.0f}, "PRJ_UI_REVIEWS");
    SceneObject& reviews_panel = *reviews.parent();
    Icon(reviews, "Icon", "office/star", TopLeft({70, 120}, {180, 180}));
    ui::KeyLabel(reviews, "RateCaption", "PRJ_UI_SCORE", 32, TopLeft({290, 110}, {540, 50}),
                 ui::kMuted);
    w.ReviewsRate =
        &Label(reviews, "ReviewsRate", "", 64, TopLeft({290, 160}, {540, 80}), ui::kTeal);
    w.ReviewsRate->bold = true;
    ui::KeyLabel(reviews, "CounterCaption", "PRJ_UI_REVIEW_COUNT", 32,
                 TopLeft({290, 250}, {400, 60}), ui::kMuted);
    w.ReviewsCounter = &Label(reviews, "ReviewsCounter", "", 44, TopLeft({690, 250}, {140, 60}));
    w.ReviewsCounter->bold = true;
    w.ReviewsVerdict =
        &Label(reviews, "ReviewsVerdict", "", 32, TopLeft({70, 330}, {760, 280}), ui::kInk);
    // The local is itself a reference, so the handler holds on to the scene object and not to a
    // variable of this function.
    ui::EscapeWith(ui::MakeButton(reviews, "OkButton", "OK", Bottom(-40.0f, {300.0f, 100.0f})))
        .OnClick([&reviews_panel] { reviews_panel.SetActive(false); });
    w.ReviewsPanel = &reviews_panel;
}

}  // namespace

// The wizard component is created first, since nearly everything built afterwards captures it or
// stores a pointer in it. It lives on the host object, so the host must not be destroyed while
// those buttons can still be tapped.
void BuildProject(SceneObject& canvas, const OfficeContext& office) {
    SceneObject& host = ui::OnLayer(canvas, ui::Layer::Room, "ProjectFeatures");
    host.rect = RectTransform::Stretch();
    auto& w = host.AddComponent<ProjectWizard>(office);

    // The dock helper supplies the object in its slot, and the look, the click and the icon are
    // added here. BuildLevelHints() searches for the dock's buttons, so this has to run before it.
    SceneObject& dock = ui::DockButton(canvas, "ProjectButton", ui::DockSlot::Project);
    ui::Panel(dock, "button", 30.0f);
    dock.AddComponent<engine::Button>().OnClick([&w] { w.ShowProjects(); });
    Icon(dock, "Icon", "office/project", RectTransform::Stretch(16.0f));
    w.ProjectButton = &dock;

    BuildOnSale(canvas, w);
    BuildWizard(canvas, w);

    // A plain notice with OK as its one button, also tied to escape. It is only built here and
    // kept in the wizard, and it has to be hidden by its parent for the dimmer to go with it.
    SceneObject& another = ui::KeyModal(canvas, ui::Layer::Dialogs, "AnotherProject",
                                        {860.0f, 480.0f}, "PRJ_UI_ANOTHER");
    SceneObject& another_panel = *another.parent();
    ui::DialogBody(another, "office/project", "PRJ_UI_ANOTHER_TEXT", 32, {560, 200});
    ui::EscapeWith(ui::MakeButton(another, "OkButton", "OK", Bottom(-40.0f, {300.0f, 100.0f})))
        .OnClick([&another_panel] { another_panel.SetActive(false); });
    w.AnotherProject = &another_panel;
}

}  // namespace quill::office
