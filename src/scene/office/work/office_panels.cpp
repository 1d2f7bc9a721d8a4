// The office's windows: contract browser, courses, research, fridge, skip dialogs, end panels and
// notices.
#include <algorithm>
#include <tuple>
#include <utility>

#include "core/game_manager.h"
#include "engine/animator.h"
#include "engine/assets.h"
#include "model/shop.h"
#include "platform/platform.h"
#include "scene/office/work/contracts_ui.h"
#include "scene/office/work/shop_cards.h"
#include "scene/office/work/work_panels.h"
#include "scene/widgets/purchase_feedback.h"
#include "scene/widgets/tab_strip.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using ui::Card;
using ui::Cell;
using ui::CloseButton;
using ui::Icon;
using ui::Label;
using ui::Layer;
using ui::Toast;
using ui::TopLeft;

namespace {

// A short notice with an OK button; title and body are string-table keys.
SceneObject& Notice(SceneObject& canvas, const std::string& name, const std::string& title,
                    const std::string& body, const std::string& icon) {
    // KeyModal hands back the inner card; its parent is the whole window. Content goes on the
    // card, while opening and closing must act on the parent. The builders below follow the same
    // split.
    SceneObject& card = ui::KeyModal(canvas, Layer::Dialogs, name, {820.0f, 480.0f}, title);
    SceneObject& panel = *card.parent();
    ui::DialogBody(card, icon, body, 34, {520, 180});
    // The click handler keeps a reference to the panel, so the panel has to live as long as the
    // button. It does, because the button sits inside the card and the card inside the panel.
    ui::EscapeWith(ui::KeyButton(card, "OkButton", "OFFICE_OK",
                                 RectTransform::At({0.5f, 1.0f}, {0.0f, -40.0f}, {300.0f, 100.0f})))
        .OnClick([&panel] { panel.SetActive(false); });
    // The card is returned rather than the window, so that a caller can add rows to it. A caller
    // that needs to open the notice takes parent() of the result.
    return card;
}

// The lock over a card: a veil with "available from" text.
void LockPanel(SceneObject& card) {
    // The builders call this for every shop card, whatever level it asks for. The text therefore
    // stays empty and the veil inactive, and a card looks unlocked until something fills in and
    // shows this child.
    SceneObject& lock = card.CreateChild("LockPanel");
    lock.rect = RectTransform::Stretch(6.0f);
    lock.AddComponent<engine::Image>("ui/field", engine::Color::Rgb(0x5c3d2e, 0.9f)).slice = 24.0f;
    Icon(lock, "Icon", "office/lock",
         RectTransform::At({0.5f, 0.5f}, {0.0f, -50.0f}, {80.0f, 80.0f}));
    Label(lock, "Text", "", 28, RectTransform::At({0.5f, 0.5f}, {0.0f, 40.0f}, {280.0f, 80.0f}),
          ui::kCream, HAlign::Center)
        .bold = true;
    lock.SetActive(false);
}

// Instance() is used without a null check, so the game manager must exist before any panel is
// built. The result is a reference to the manager's own data, not a copy made here.
const ShopData& Shop() {
    return GameManager::Instance()->Shop();
}

// Scans the perk table in order and stops at the first entry whose Code matches, so with duplicate
// codes the earlier one wins. An unknown code gets the general "perk" sprite, so the result is a
// usable sprite name in either case.
std::string PerkIcon(const std::string& perk) {
    for (const PerkDetail& p : GameManager::Instance()->Database().PerksDB) {
        if (p.Code == perk) return ui::OfficeSprite(p.DetailSprite);
    }
    return ui::OfficeSprite("perk");
}

// Builds two sibling trees on one card, Offer and NoContracts, and stores pointers to their parts
// in the ContractsUI component. Texts are created empty, since this function only lays out the
// window and reads no offer.
void BuildContractBrowser(SceneObject& canvas, WorkPanels& panels) {
    SceneObject& card = ui::KeyModal(canvas, Layer::Windows, "ContractBrowser", {1120.0f, 720.0f},
                                     "OFFICE_CONTRACTS");
    SceneObject& panel = *card.parent();
    panels.contracts_window = &panel;
    CloseButton(card, panel);
    auto& browser = card.AddComponent<ContractsUI>();
    browser.Browser = &panel;

    // Everything that describes an offer hangs under this one object, so switching it off clears
    // the whole page and leaves the card's title and close button in place.
    SceneObject& offer = card.CreateChild("Offer");
    offer.rect = RectTransform::Stretch();
    browser.ContractUI = &offer;
    browser.ContractImage = &ui::OfferPicture(offer, "office/contract", 40);
    browser.ContractHeadUI = &Label(offer, "Headline", "", 44, TopLeft({410, 110}, {640, 110}));
    browser.ContractHeadUI->bold = true;
    // Makes one icon row and returns the address of its text for the component to keep. The rows
    // share a left edge of 410 and are called with y 64 apart: 232, 296, 360, 424.
    auto line = [&offer](const std::string& name, const std::string& icon, float y) {
        return &ui::IconLine(offer, name, icon, {410, y}, 630);
    };
    browser.ContractAwardUI = line("Award", "office/coin", 232);
    // The pay is doubled by the cat: the card says so beside the amount.
    browser.ContractAwardUI->object().rect = TopLeft({480, 232}, {420, 54});
    // The amount was narrowed to make room for this badge: it runs from 480 to 900 and the badge
    // from 910 to 1040. That is also where the 630 wide rows starting at 410 end, so the right
    // edges line up.
    ui::MoneyGainBadge(offer, "GainBadge", TopLeft({910, 232}, {130, 54}));
    browser.ContractExpUI = line("Exp", "office/star", 296);
    browser.ContractDaysUI = line("Days", "office/clock", 360);
    browser.ContractProdValue = line("Volume", "office/contract", 424);
    ui::KeyLabel(offer, "NeedsCaption", "OFFICE_SKILLS_ASKED", 28, TopLeft({70, 444}, {300, 40}),
                 ui::kMuted);
    // Image and value are pushed in the same pass, so index j in both vectors means the same
    // circle. Keep the two pushes together, or icons and numbers will drift apart. All three
    // circles start hidden.
    for (int j = 0; j < 3; ++j) {
        SceneObject& need = offer.CreateChild("Need" + std::to_string(j));
        // Three columns 90 wide with a gap of 10 put the circles at x 70, 170 and 270. The last
        // ends at 360, clear of the text column at 410.
        need.rect = ui::Cell(j, 3, {70, 490}, {90, 90}, 10);
        need.AddComponent<engine::Image>("ui/round", ui::kSand).raycast_target = false;
        browser.ContractNeedsImage.push_back(
            &Icon(need, "Icon", "", RectTransform::Stretch(14.0f)));
        // The positive offset from the bottom anchor pushes the number out below the circle.
        // Buttons at the foot of a card use negative offsets to stay inside it.
        browser.ContractNeedsValue.push_back(&Label(
            need, "Value", "", 26, RectTransform::At({0.5f, 1.0f}, {0.0f, 30.0f}, {90.0f, 34.0f}),
            ui::kInk, HAlign::Center));
        need.SetActive(false);  // shown once an offer asks for a third skill
    }
    const ui::OfferButtons controls = ui::OfferControls(offer, "OFFICE_TAKE_JOB");
    browser.PrevContract = controls.prev;
    browser.NextContract = controls.next;
    browser.StartContract = controls.take;
    // The handlers copy this plain pointer and do not own the component. It lives on the card that
    // also holds the buttons, so they share a lifetime.
    auto* b = &browser;
    browser.PrevContract->OnClick([b] { b->SwitchPrev(); });
    browser.NextContract->OnClick([b] { b->SwitchNext(); });
    browser.StartContract->OnClick([b] { b->TakeContract(); });

    SceneObject& none = card.CreateChild("NoContracts");
    none.rect = RectTransform::Stretch(80.0f);
    ui::KeyLabel(none, "Text", "OFFICE_NO_OFFERS", 38, RectTransform::Stretch(), ui::kMuted,
                 HAlign::Center);
    // Offer starts active and this one inactive, so the two do not lie over each other before the
    // component first chooses between them.
    none.SetActive(false);
    browser.NoContractUI = &none;
}

// Creates a card for every course in the shop at once and lets a pager show them by the page. Each
// EduItem receives the figures of its course here, while the card's texts are left empty.
void BuildEducation(SceneObject& canvas, WorkPanels& panels) {
    SceneObject& card =
        ui::KeyModal(canvas, Layer::Windows, "EducationUI", {1640.0f, 900.0f}, "OFFICE_COURSES");
    SceneObject& panel = *card.parent();
    panels.courses_window = &panel;
    CloseButton(card, panel);
    auto& pager = card.AddComponent<ui::Pager>();
    const auto& courses = Shop().Courses;
    for (std::size_t i = 0; i < courses.size(); ++i) {
        const CourseEntry& c = courses[i];
        // The cell repeats every eight cards: course 9 gets cell 1, the same place as course 1.
        // Cards of different pages therefore overlap, and only the pager keeps them apart. Its
        // page size is not set here, so it has to stay equal to this 8.
        SceneObject& o = Card(card, "Course" + std::to_string(i),
                              Cell(static_cast<int>(i % 8), 4, {60, 100}, {365, 330}, 16));
        auto& headline =
            Label(o, "Headline", "", 30, ui::Across(14, 80, 20), ui::kInk, HAlign::Center);
        headline.bold = true;
        ui::Fit(headline, 20);
        Label(o, "Desc", "", 22, ui::Across(92, 92, 20), ui::kMuted, HAlign::Center);
        ui::IconFigure(o, "PerkValue", "", TopLeft({30, 190}, {150, 56}), 56, 6, 32).bold = true;
        ui::IconFigure(o, "PerkTime", "office/clock", TopLeft({190, 190}, {150, 56}), 48, 8, 30);
        auto& buy = ui::MakeButton(o, "BuyButton", "", ui::TopCentre(254, {285, 64}), "button", 32);
        // The button's own text child is renamed, so from here on it is found as "Price" and no
        // longer as "Label". EduItem is given no pointers to the card's texts, so treat the child
        // names as fixed.
        buy.object().FindChild("Label")->SetName("Price");
        // Added after the button and the texts, because later siblings are drawn over earlier ones
        // and the veil has to cover them.
        LockPanel(o);
        auto& item = o.AddComponent<EduItem>();
        item.EduIndex = c.EduIndex;
        item.PerkItem = c.PerkItem;
        item.PerkIcon = PerkIcon(c.PerkItem);
        item.PerkAdds = c.PerkAdds;
        // The work points come from the manager and are looked up by EduIndex, not by the loop
        // position. They are asked for once, while the card is built.
        item.ScoresNeed = GameManager::Instance()->GetCourseWorkPoints(c.EduIndex);
        item.Price = c.Price;
        item.LevelNeed = c.LevelNeed;
        item.Feedback = panels.office().Feedback();
        auto* it = &item;
        buy.OnClick([it] { it->PurchaseItem(); });
        // Cards must be pushed in shop order. The modulo above assumes that cards 0 to 7 form the
        // first page, 8 to 15 the second, and so on.
        pager.cards.push_back(&o);
    }
    // The page label and both arrows are made whatever the number of courses, unlike in the PC
    // store, which leaves them out when a single page is enough.
    pager.label = &Label(card, "PageLabel", "", 32,
                         RectTransform::At({0.5f, 1.0f}, {0.0f, -34.0f}, {200.0f, 60.0f}),
                         ui::kMuted, HAlign::Center);
    ui::PageArrow(card, "PrevPage", pager, -1,
                  RectTransform::At({0.5f, 1.0f}, {-190.0f, -22.0f}, {120.0f, 84.0f}), 48);
    ui::PageArrow(card, "NextPage", pager, 1,
                  RectTransform::At({0.5f, 1.0f}, {190.0f, -22.0f}, {120.0f, 84.0f}), 48);
}

namespace {

// A tab with everything researched shows what the player has: each of its items, small.
SceneObject& AllResearched(SceneObject& content, const std::vector<ResearchDetail>& list) {
    // Makes a chip for each entry of the category, without looking at what is researched. That is
    // correct only because the panel is meant for the moment when nothing is left to buy.
    SceneObject& done = content.CreateChild("AllResearched");
    done.rect = RectTransform::Stretch();
    ui::KeyLabel(done, "Text", "OFFICE_RESEARCH_ALL_DONE", 34, ui::Across(206, 60, 60), ui::kMuted,
                 HAlign::Center);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ResearchDetail& d = list[i];
        // Five chips to a row, with steps of 302 across and 114 down. Entry 7 lands in column 2 of
        // row 1, at x 664 and y 400.
        SceneObject& chip = Card(done, "Done" + std::to_string(i),
                                 Cell(static_cast<int>(i), 5, {60, 286}, {292, 104}, 10));
        Icon(chip, "Icon", ui::OfficeSprite(d.Icon), TopLeft({14, 16}, {72, 72}));
        // Name holds either a string-table key or the finished text, and NameFromLocale tells
        // which. Passing a key to Label would put the key itself on screen.
        auto& name = d.NameFromLocale
                         ? ui::KeyLabel(chip, "Name", d.Name, 26, TopLeft({96, 8}, {184, 88}))
                         : Label(chip, "Name", d.Name, 26, TopLeft({96, 8}, {184, 88}));
        name.bold = true;
        ui::Fit(name, 16);
    }
    done.SetActive(false);
    return done;
}

}  // namespace

// Builds four tabs, each with its own card grid, and leaves the switching to ResearchUIModal.
// Every research entry gets a card here, including those already bought.
void BuildResearch(SceneObject& canvas, WorkPanels& panels) {
    SceneObject& card =
        ui::KeyModal(canvas, Layer::Windows, "ResearchUI", {1640.0f, 900.0f}, "RESEARCH_HEADLINE");
    SceneObject& panel = *card.parent();
    panels.research_window = &panel;
    CloseButton(card, panel);
    auto& modal = card.AddComponent<ResearchUIModal>();
    auto& points =
        ui::IconFigure(card, "Points", "office/bulb", TopLeft({60, 30}, {300, 64}), 64, 10, 36);
    points.bold = true;
    points.object().AddComponent<ResearchPointsValue>();
    const GameDatas& db = GameManager::Instance()->Database();
    auto* m = &modal;
    modal.Strip = &ui::Tabs(
        card, {"OFFICE_RES_TAB0", "OFFICE_RES_TAB1", "OFFICE_RES_TAB2", "OFFICE_RES_TAB3"},
        {60, 112}, {1180, 76}, 20, 30);
    // The strip reports the index of the chosen tab and the modal does the switching. The index
    // follows the order of the four keys above, so TabControls has to be filled in that order too.
    modal.Strip->on_select = [m](int t) { m->SwitchTab(t); };
    // This 4 has to agree with the number of tab keys above and with the categories that
    // db.Category accepts.
    for (int t = 0; t < 4; ++t) {
        SceneObject& content = card.CreateChild(std::string("TabContent") + std::to_string(t));
        content.rect = RectTransform::Stretch();
        modal.TabControls.push_back(&content);
        // What is researched leaves the grid, and the rest close up.
        auto& grid = content.AddComponent<ui::CardGrid>();
        // Set before any card is made, because the cards below take origin, cell and gap from the
        // grid. The first layout and the later closing up then use the same figures.
        grid.origin = {60, 210};
        const auto& list = db.Category(t);
        grid.Empty = &AllResearched(content, list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            SceneObject& o = Card(content, "Item" + std::to_string(i),
                                  Cell(static_cast<int>(i), 4, grid.origin, grid.cell, grid.gap));
            auto& item = o.AddComponent<ResearchItem>();
            // Category and position together identify the entry: item is its index in
            // db.Category(t). Sorting or filtering the list in this loop would make a card buy
            // something else.
            item.category = t;
            item.item = static_cast<int>(i);
            item.panels = &panels;
            // ResearchItem is given direct pointers to its icon, texts and button, so here the
            // child names matter less than on the course and food cards.
            item.Icon = &Icon(o, "Icon", "", TopLeft({20, 20}, {90, 90}));
            item.Headline = &Label(o, "Headline", "", 28, TopLeft({120, 16}, {230, 100}));
            item.Headline->bold = true;
            item.Desc = &Label(o, "Desc", "", 22, ui::Across(118, 60, 20), ui::kMuted);
            Icon(o, "PointsIcon", "office/bulb", TopLeft({20, 180}, {44, 44}));
            item.PointsUI = &Label(o, "Points", "", 28, TopLeft({68, 180}, {100, 44}));
            Icon(o, "PriceIcon", "office/coin", TopLeft({180, 180}, {44, 44}));
            item.PriceUI = &Label(o, "Price", "", 28, TopLeft({228, 180}, {130, 44}));
            item.OpenButton = &ui::KeyButton(o, "BuyButton", "OFFICE_RESEARCH_BUY",
                                             ui::TopCentre(226, {285, 62}), "button", 30);
            auto* it = &item;
            item.OpenButton->OnClick([it] { it->BuyResearch(); });
        }
    }
}

// Builds one card per food in the shop. The window itself is not stored in WorkPanels, unlike the
// course and research windows; the close handling needs only the local panel.
void BuildFridge(SceneObject& canvas, WorkPanels& panels) {
    const Vec2 size{1640.0f, 860.0f};
    SceneObject& card = ui::KeyModal(canvas, Layer::Windows, "FridgeUI", size, "OFFICE_FRIDGE");
    SceneObject& panel = *card.parent();
    CloseButton(card, panel);
    // The notice hangs on the canvas, not on the card, and receives the window's size so that it
    // can be placed against its edge. Using the one size constant for both keeps them together
    // when the window is resized.
    SceneObject& flash = ui::EdgeToast(canvas, "PurchaseComplete", size, {560, 84});
    ui::KeyLabel(flash, "Text", "OFFICE_BON_APPETIT", 40, RectTransform::Stretch(), ui::kTeal,
                 HAlign::Center)
        .bold = true;
    auto* appetit = &flash.AddComponent<ui::FlashNotice>();
    const auto& food = Shop().Fridge;
    for (std::size_t i = 0; i < food.size(); ++i) {
        const FridgeEntry& f = food[i];
        // There is no pager and no modulo, so all the food has to fit at once. Two rows of four
        // end at y 790 in a window 860 high; a ninth entry would begin at 810 and run out of it.
        SceneObject& o = Card(card, "Food" + std::to_string(i),
                              Cell(static_cast<int>(i), 4, {60, 110}, {365, 330}, 20));
        Icon(o, "Icon", ui::OfficeSprite(f.Icon), TopLeft({20, 20}, {110, 110}));
        auto& headline = Label(o, "Headline", "", 28, TopLeft({140, 16}, {210, 110}));
        headline.bold = true;
        ui::Fit(headline, 18);
        Label(o, "Desc", "", 20, ui::Across(128, 72, 20), ui::kMuted);
        ui::IconFigure(o, "EatAdds", "office/need_eat", TopLeft({30, 200}, {140, 50}), 50, 6, 30)
            .bold = true;
        ui::IconFigure(o, "MoodAdds", "office/need_happy", TopLeft({190, 200}, {140, 50}), 50, 6,
                       30)
            .bold = true;
        auto& buy = ui::MakeButton(o, "BuyButton", "", ui::TopCentre(256, {285, 62}), "button", 32);
        buy.object().FindChild("Label")->SetName("Price");
        LockPanel(o);
        auto& item = o.AddComponent<FridgeItem>();
        // Index is the position in the shop's Fridge list, so cards have to be made in list order
        // without skipping entries.
        item.Index = static_cast<int>(i);
        item.RequiredLevel = f.RequiredLevel;
        item.MoneyNeed = f.MoneyNeed;
        item.FoodAdds = f.FoodAdds;
        item.MoodAdds = f.MoodAdds;
        item.HeadlineText = f.HeadlineText;
        item.DescText = f.DescText;
        // Passing the notice ties this purchase feedback to the flash made above. The course cards
        // use the call without a notice.
        item.Feedback = panels.office().Feedback(appetit);
        // Holds a reference to the panels object, which must therefore outlive the cards. Among
        // the items built here, only the food cards carry this tutorial hook.
        item.TutorialNext = [&panels] { panels.office().NextTutorial(); };
        auto* it = &item;
        buy.OnClick([it] { it->PurchaseItem(); });
    }
}

void BuildSkipDialogs(SceneObject& canvas, WorkPanels& panels) {
    const char* names[4] = {"SkipContractUI", "SkipContractUI2", "SkipContractUI3",
                            "SkipContractUI4"};
    // One number k picks the window name, the WorkKind, the text key, the skip price and the slot
    // in panels.work. The order of the enum and of these tables must stay the same: 0 is the
    // contract, then course, research and project.
    for (std::size_t k = 0; k < 4; ++k) {
        const auto kind = static_cast<WorkKind>(k);
        SceneObject& card =
            ui::KeyModal(canvas, Layer::Dialogs, names[k], {980.0f, 560.0f}, "OFFICE_SPEED_UP");
        SceneObject& panel = *card.parent();
        CloseButton(card, panel);
        ui::KeyLabel(card, "Text", "OFFICE_SKIP_TEXT_" + std::to_string(k), 32,
                     ui::Across(100, 130, 70), ui::kMuted, HAlign::Center);
        // The two buttons are shifted by 220 to either side of the centre. At 380 wide each, that
        // leaves a gap of 60 between them.
        auto& rockets =
            ui::MakeButton(card, "RocketsButton", "", ui::TopCentre(270, {380, 130}, -220));
        Icon(rockets.object(), "Icon", "office/rocket", TopLeft({40, 24}, {80, 80}));
        rockets.object().FindChild("Label")->rect = TopLeft({130, 0}, {230, 124});
        // The cast drops any fraction, so the button shows a whole number. The price is read while
        // the dialog is built, and this function does not refresh it later.
        rockets.object().FindChild("Label")->GetComponent<engine::Text>()->SetText(std::to_string(
            static_cast<int>(GameManager::Instance()->GetSkipPrice(static_cast<int>(k)))));
        rockets.object().FindChild("Label")->GetComponent<engine::Text>()->font_size = 52;
        // The kind is captured by value because it is a local of this loop pass; a reference to it
        // would dangle by the time of the click. The panels object outlives the loop and can be
        // held by reference.
        rockets.OnClick([&panels, kind] { panels.SkipForRockets(kind); });
        auto& ads = ui::MakeButton(card, "SkipForAdsBtn", "", ui::TopCentre(270, {380, 130}, 220),
                                   "button_secondary");
        Icon(ads.object(), "Icon", "office/video", TopLeft({36, 24}, {80, 80}));
        ads.object().FindChild("Label")->rect = TopLeft({124, 0}, {240, 124});
        ui::KeyText(*ads.object().FindChild("Label")->GetComponent<engine::Text>(),
                    "OFFICE_WATCH_VIDEO");
        ads.OnClick([&panels, kind] { panels.SkipForAds(kind); });
        // Created after the video button so that it lies on top of it. Both are active at this
        // point, and both pointers are stored below so that the panels can switch between them.
        SceneObject& locker = card.CreateChild("SkipAdsLocker");
        locker.rect = ads.object().rect;  // over the button it stands for
        locker.AddComponent<engine::Image>("ui/field", engine::Color::Rgb(0x7a5442)).slice = 24.0f;
        Icon(locker, "Icon", "office/lock", ui::LeftMiddle({70, 70}, 30));
        ui::KeyLabel(locker, "Text", "OFFICE_ONE_VIDEO", 28, ui::Inset(110, 0, 10, 0), ui::kCream)
            .bold = true;
        ui::KeyLabel(card, "Note", "OFFICE_ROCKETS_NOTE", 24, ui::Across(430, 50, 70), ui::kMuted,
                     HAlign::Center);
        WorkViews& v = panels.work[k];
        v.skip = &panel;
        v.skip_ads = &ads;
        v.skip_locker = &locker;
    }
}

void BuildEndPanels(SceneObject& canvas, WorkPanels& panels) {
    SceneObject& ct = Toast(canvas, "ContractEndPnl", {760, 300}, 320);
    SceneObject& pic = ct.CreateChild("Picture");
    pic.rect = TopLeft({40, 60}, {180, 180});
    pic.AddComponent<engine::Image>("ui/round", ui::kSand).raycast_target = false;
    // Starts with the first of the two pictures listed next. Their order matters to code that
    // picks by index: 0 is the job done in time, 1 the late one.
    panels.contract_end_image = &Icon(pic, "Icon", "office/end_ok", RectTransform::Stretch(24.0f));
    panels.contract_end_icons = {"office/end_ok", "office/end_late"};
    panels.contract_desc = &Label(ct, "Desc", "", 32, TopLeft({250, 30}, {480, 100}));
    panels.contract_desc->bold = true;
    panels.contract_money = &Label(ct, "Money", "", 40, TopLeft({250, 140}, {340, 56}), ui::kTeal);
    panels.contract_money->bold = true;
    // A fine is not doubled; the pay of a job done in time is.
    ui::MoneyGainBadge(ct, "GainBadge", TopLeft({600, 141}, {130, 54})).applies = [] {
        // Reads the model each time it is called, not once at build. Zero counts as no pay: 500
        // gives true, while 0 and -200 give false.
        return GM().Model().work_info.latest_money > 0;
    };
    panels.work[0].end_exp = &Label(ct, "Exp", "", 34, TopLeft({250, 204}, {480, 56}), ui::kMuted);
    panels.work[0].end_panel = &ct;

    const char* names[3] = {"ContractEndPnl2", "ContractEndPnl3", "ContractEndPnl4"};
    const char* texts[3] = {"OFFICE_END_COURSE", "OFFICE_END_RESEARCH", "OFFICE_END_PROJECT"};
    const char* icons[3] = {"office/perk", "office/bulb", "office/project"};
    // Slot 0 of panels.work belongs to the contract toast above, so table entry i fills slot i +
    // 1: the course goes to 1, research to 2, the project to 3.
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject& p = Toast(canvas, names[i], {700, 220}, 320);
        Icon(p, "Icon", icons[i], ui::LeftMiddle({140, 140}, 40));
        ui::KeyLabel(p, "Text", texts[i], 38, TopLeft({210, 30}, {460, 80})).bold = true;
        // Only the course and research toasts have an experience line. For the project, end_exp is
        // not set here, so code that fills it has to allow for that.
        if (i < 2)
            panels.work[i + 1].end_exp =
                &Label(p, "Exp", "", 34, TopLeft({210, 120}, {460, 60}), ui::kMuted);
        panels.work[i + 1].end_panel = &p;
    }

    SceneObject& level = Toast(canvas, "NewLevelPanel", {640, 200}, 320);
    Icon(level, "Icon", "office/star", ui::LeftMiddle({140, 140}, 40));
    ui::KeyLabel(level, "Text", "OFFICE_NEW_LEVEL", 48, ui::Inset(200, 30, 40, 30), ui::kCoral)
        .bold = true;
    panels.new_level_panel = &level;

    SceneObject& repair = Toast(canvas, "RepairUI", {640, 200}, 320);
    Icon(repair, "Icon", "office/wrench", ui::LeftMiddle({140, 140}, 40));
    ui::KeyLabel(repair, "Text", "OFFICE_PC_REPAIRED", 38, ui::Inset(200, 30, 40, 30)).bold = true;
    panels.repaired_panel = &repair;
}

// The store has three tabs but four content pages: monitors, system units, tuning, and a notice
// that tuning needs a PC. Their order in TabControls is 0 to 3, and SwitchTab is handed tab
// indexes 0 to 2.
void BuildPcStore(SceneObject& canvas, WorkPanels& panels) {
    const Vec2 size{1640.0f, 900.0f};
    SceneObject& card = ui::KeyModal(canvas, Layer::Windows, "PCStore", size, "OFFICE_PC_PARTS");
    SceneObject& panel = *card.parent();
    panels.pc_store = &panel;
    CloseButton(card, panel);
    // This component sits on the window itself, whereas the contract and research components sit
    // on the card inside it.
    auto& modal = panel.AddComponent<PCUIModal>();
    modal.panels = &panels;
    SceneObject& flash = ui::EdgeToast(canvas, "PartInstalled", size, {560, 84});
    ui::KeyLabel(flash, "Text", "OFFICE_INSTALLED", 40, RectTransform::Stretch(), ui::kTeal,
                 HAlign::Center)
        .bold = true;
    auto* installed = &flash.AddComponent<ui::FlashNotice>();
    auto* m = &modal;
    modal.Strip = &ui::Tabs(card, {"OFFICE_PC_TAB0", "OFFICE_PC_TAB1", "OFFICE_PC_TAB2"}, {60, 60},
                            {880, 76}, 20, 30);
    modal.Strip->on_select = [m](int t) { m->SwitchTab(t); };
    const GameDatas& db = GameManager::Instance()->Database();
    for (int t = 0; t < 2; ++t) {
        SceneObject& content = card.CreateChild(std::string("TabContent") + std::to_string(t));
        content.rect = RectTransform::Stretch();
        modal.TabControls.push_back(&content);
        // Tab 0 lists monitors and tab 1 the blocks. IsMonitor below repeats the same test, so the
        // two must change together.
        const auto& list = t == 0 ? db.PC_Monitors : db.PC_Blocks;
        // Six parts a page; the pages turn beside the tabs, clear of the cards.
        auto& pager = content.AddComponent<ui::Pager>();
        pager.per_page = 6;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Six cells in three columns: part 8 gets cell 2, in the top row at x 1080, on the
            // second page. The modulo must equal per_page, or cards of one page would cover each
            // other.
            SceneObject& o = Card(content, "Part" + std::to_string(i),
                                  Cell(static_cast<int>(i % 6), 3, {80, 170}, {480, 320}, 20));
            pager.cards.push_back(&o);
            Icon(o, "Icon", "", TopLeft({20, 20}, {120, 120}));
            Label(o, "Headline", "", 28, TopLeft({156, 16}, {300, 60})).bold = true;
            Label(o, "Desc", "", 20, TopLeft({156, 76}, {300, 80}), ui::kMuted);
            ui::IconFigure(o, "PowerAdds", "office/cpu", TopLeft({40, 170}, {160, 50}), 50, 8, 30)
                .bold = true;
            ui::IconFigure(o, "GraphicsAdds", "office/gpu", TopLeft({240, 170}, {160, 50}), 50, 8,
                           30)
                .bold = true;
            auto& buy =
                ui::MakeButton(o, "BuyButton", "", ui::TopCentre(236, {320, 66}), "button", 30);
            buy.object().FindChild("Label")->SetName("Price");
            LockPanel(o);
            auto& item = o.AddComponent<PCItem>();
            item.IsMonitor = t == 0;
            // An index into the list chosen for this tab. It means nothing without IsMonitor,
            // since both lists count from 0.
            item.DetailIndex = static_cast<int>(i);
            item.Feedback = panels.office().Feedback(installed);
            auto* it = &item;
            buy.OnClick([it] { it->PurchaseItem(); });
        }
        // Up to six parts fill a single page, so the arrows and the label are left out and
        // pager.label is not set. Anything added after this line reaches only the longer lists.
        if (list.size() <= 6) continue;
        // Tall enough that, grown for a phone, a finger takes each without the cross beside it.
        ui::PageArrow(content, "PrevPage", pager, -1, TopLeft({1040, 56}, {110, 84}), 44);
        // The label fills exactly the space between the arrows: the left one ends at 1150 and the
        // right one begins at 1310.
        pager.label = &Label(content, "PageLabel", "", 30, TopLeft({1150, 56}, {160, 84}),
                             ui::kMuted, HAlign::Center);
        ui::PageArrow(content, "NextPage", pager, 1, TopLeft({1310, 56}, {110, 84}), 44);
    }
    SceneObject& tune = card.CreateChild("TabContent2");
    tune.rect = RectTransform::Stretch();
    modal.TabControls.push_back(&tune);
    Icon(tune, "Icon", "office/cpu", TopLeft({200, 260}, {260, 260}));
    // Makes a caption with its value and returns the value text. A caption width of 400 and a gap
    // of 20 start each value at x 980, so the three figures form a straight column.
    auto figure = [&tune](const std::string& name, const std::string& caption, float y) {
        return &ui::CaptionValue(tune, caption, {560, y}, {820, 60},
                                 {.caption_name = name + "Caption",
                                  .value_name = name,
                                  .caption_size = 34,
                                  .value_size = 44,
                                  .value_align = HAlign::Left,
                                  .caption_width = 400,
                                  .gap = 20});
    };
    modal.TuneLevel = figure("TuneLevel", "OFFICE_TUNE_LEVEL", 250);
    modal.TuneChance = figure("TuneChance", "OFFICE_TUNE_CHANCE", 330);
    modal.TunePrice = figure("TunePrice", "OFFICE_PRICE", 410);
    ui::KeyLabel(tune, "Warning", "OFFICE_TUNE_WARNING", 28, TopLeft({560, 490}, {900, 50}),
                 ui::kCoral);
    ui::KeyButton(tune, "TuneButton", "OFFICE_TUNE_BUTTON", TopLeft({560, 580}, {400, 100}))
        .OnClick([m] { m->TunePC(); });
    // The PC being tuned: its two parts and what they give together.
    SceneObject& pc = Card(tune, "YourPC", TopLeft({200, 720}, {1240, 130}));
    // Builds the icon and name of one part and returns both pointers. Each block is 412 wide, so
    // the monitor covers 30 to 442 and the box 450 to 862, ahead of the totals at 880.
    auto part = [&pc](const std::string& name, float x) {
        Icon(pc, name + "Icon", "", TopLeft({x, 15}, {100, 100}));
        auto& label = Label(pc, name + "Name", "", 28, TopLeft({x + 112, 15}, {300, 100}));
        label.bold = true;
        ui::Fit(label, 18);
        return std::pair{pc.FindChild(name + "Icon")->GetComponent<engine::Image>(), &label};
    };
    // The pair is image first, then text, and std::tie assigns in that order, so the two targets
    // cannot be swapped.
    std::tie(modal.MonitorIcon, modal.MonitorName) = part("Monitor", 30);
    std::tie(modal.BoxIcon, modal.BoxName) = part("Box", 450);
    modal.PowerTotal =
        &ui::IconFigure(pc, "Power", "office/cpu", TopLeft({880, 35}, {160, 60}), 60, 8, 34);
    modal.PowerTotal->bold = true;
    modal.GraphicsTotal =
        &ui::IconFigure(pc, "Graphics", "office/gpu", TopLeft({1060, 35}, {160, 60}), 60, 8, 34);
    modal.GraphicsTotal->bold = true;
    // The fourth page has no tab of its own in the strip. It is pushed last so that the pages with
    // tabs keep the indexes 0 to 2.
    SceneObject& notice = card.CreateChild("TabContent3");
    notice.rect = RectTransform::Stretch();
    modal.TabControls.push_back(&notice);
    ui::KeyLabel(notice, "Text", "OFFICE_TUNE_NEEDS_PC", 40, ui::Across(300, 200, 120), ui::kMuted,
                 HAlign::Center);

    // Both tuning results are toasts on the canvas, so they do not depend on the store window
    // staying open.
    SceneObject& ok = Toast(canvas, "TuneSuccessUI", {640, 200}, 320);
    Icon(ok, "Icon", "office/end_ok", ui::LeftMiddle({140, 140}, 40));
    ui::KeyLabel(ok, "Text", "OFFICE_TUNE_OK", 34, ui::Inset(200, 30, 20, 30)).bold = true;
    panels.tune_success = &ok;
    SceneObject& fail = Toast(canvas, "TuneFailUI", {640, 200}, 320);
    Icon(fail, "Icon", "office/smoke", ui::LeftMiddle({140, 140}, 40));
    ui::KeyLabel(fail, "Text", "OFFICE_TUNE_FAIL", 34, ui::Inset(200, 30, 20, 30), ui::kCoral)
        .bold = true;
    panels.tune_fail = &fail;
}

void BuildPcWindows(SceneObject& canvas, WorkPanels& panels) {
    SceneObject& fix =
        ui::KeyModal(canvas, Layer::Dialogs, "PCFix", {820.0f, 480.0f}, "OFFICE_PC_FIX_TITLE");
    SceneObject& fix_panel = *fix.parent();
    panels.pc_fix = &fix_panel;
    CloseButton(fix, fix_panel);
    ui::DialogBody(fix, "office/wrench", "OFFICE_PC_FIX_TEXT", 32, {520, 130});
    // Left empty here; the pointer is kept so that the price can be written when the dialog is
    // about to be used.
    panels.pc_fix_price = &Label(fix, "Price", "", 44, TopLeft({240, 230}, {520, 60}), ui::kInk);
    panels.pc_fix_price->bold = true;
    ui::KeyButton(fix, "RepairButton", "OFFICE_REPAIR",
                  RectTransform::At({0.5f, 1.0f}, {0.0f, -40.0f}, {300.0f, 100.0f}))
        .OnClick([&panels] { panels.RepairPC(); });

    BuildPcStore(canvas, panels);
}

}  // namespace

// Entry point that builds every window of the office once. The handlers keep references to the
// panels object, so it must outlive the widgets on this canvas, and the game manager has to have
// its shop and database ready beforehand.
void BuildPanels(SceneObject& canvas, WorkPanels& panels) {
    BuildContractBrowser(canvas, panels);
    BuildEducation(canvas, panels);
    BuildResearch(canvas, panels);
    BuildFridge(canvas, panels);
    BuildPcWindows(canvas, panels);
    BuildSkipDialogs(canvas, panels);
    BuildEndPanels(canvas, panels);

    // The pay for the time away has a row of its own under the text, which keeps above it.
    auto earnings = [&canvas](const std::string& name, const std::string& title,
                              const std::string& body) {
        SceneObject& card = Notice(canvas, name, title, body, "office/coin");
        // Relies on the body text of the notice being a child named "Text". Its new box ends at y
        // 226, just above the amount at 236.
        card.FindChild("Text")->rect = TopLeft({240, 96}, {540, 130});
        // Shown as the office opens, by itself.
        card.parent()->AddComponent<engine::InputGuard>();
        // Wrapping is off so that a large sum stays on one line and does not run into the report
        // below.
        auto& amount = Label(card, "Earnings", "", 52, TopLeft({240, 236}, {540, 76}), ui::kTeal);
        amount.bold = true;
        amount.wrap = false;
        // What the time away changed, under the payment.
        card.rect = RectTransform::Centered({900.0f, 720.0f});
        // _GetOfflineEarnings finds this text by the name "Report" among the children of the
        // amount's parent. It must keep its name and stay a sibling of "Earnings", or the report
        // is not filled in.
        ui::Fit(Label(card, "Report", "", 28, TopLeft({60, 330}, {780, 240}), ui::kMuted), 18);
        return &amount;
    };
    panels.offline_earnings = earnings("OfflineUI", "OFFICE_OFFLINE_TITLE", "OFFICE_OFFLINE_TEXT");
    // The helper returns only the amount, so the window is fetched by the name it was given. The
    // two strings must match, because Show quietly skips a null pointer.
    panels.offline_notice = canvas.FindChild("OfflineUI");
    // Same layout as the offline notice, but with its own title and text. _GetOfflineEarnings uses
    // this pair for the WelcomeBack rule and the other pair for the remaining paying rules.
    panels.welcome_back_earnings =
        earnings("WelcomeBackUI", "OFFICE_WELCOME_TITLE", "OFFICE_WELCOME_TEXT");
    panels.welcome_back_notice = canvas.FindChild("WelcomeBackUI");

    // Stores the window, not the card that Notice returns, because the window is what the OK
    // button hides and so what has to be shown again.
    panels.no_points_notice = Notice(canvas, "NoResPoints", "OFFICE_NO_POINTS_TITLE",
                                     "OFFICE_NO_POINTS_TEXT", "office/bulb")
                                  .parent();
    // Made after every other dialog of its layer: it may open over any of them.
    panels.funds_notice =
        Notice(canvas, "BankUI", "OFFICE_NO_MONEY_TITLE", "OFFICE_NO_MONEY_TEXT", "office/coin")
            .parent();
}

}  // namespace quill::office
