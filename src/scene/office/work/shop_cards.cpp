// Shop cards of the office: education courses, research items and fridge food.
#include "scene/office/work/shop_cards.h"

#include "core/game_manager.h"
#include "core/tutorial_step.h"
#include "engine/animator.h"
#include "scene/office/work/work_panels.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

namespace {

// Fills the shop cards and keeps their lock, button and price in step with the offer state the
// game core reports. The course, food and PC part cards look up their widgets once in Start, write
// the fixed texts, then apply the offer; OnEnable repeats only the offer step, behind a flag,
// since the widget pointers are null before Start. Purchases go to GameManager, or through the
// panels for research, and ui::React turns the answer into feedback and a yes or no. The two tab
// windows keep a current index and activate the matching page.
engine::Text* TextAt(engine::SceneObject& root, std::string_view path) {
    engine::SceneObject* o = root.Find(path);
    if (!o && path.find('/') == std::string_view::npos) o = root.FindDescendant(path);
    return o ? o->GetComponentInChildren<engine::Text>() : nullptr;
}

}  // namespace

// A child the card lacks leaves its pointer null, so every text or button must be tested before
// use. The texts may sit deeper inside the named child, but the Button has to be on "BuyButton"
// itself.
void CardParts::Find(engine::SceneObject& card) {
    lock = card.FindChild("LockPanel");
    lock_text = lock ? lock->GetComponentInChildren<engine::Text>() : nullptr;
    headline = TextAt(card, "Headline");
    desc = TextAt(card, "Desc");
    price = TextAt(card, "Price");
    engine::SceneObject* b = card.FindChild("BuyButton");
    buy = b ? b->GetComponent<engine::Button>() : nullptr;
}

void CardParts::Show(const Offer& offer) {
    const bool locked = offer.state == Purchase::Locked;
    ui::Show(lock, locked);
    if (locked && lock_text)
        lock_text->SetText(ui::Loc("AVAILABLE_FROM") + std::to_string(offer.level) +
                           ui::Loc("AVAILABLE_FROM2"));
    // Only Busy and Owned switch the button off. In the other states it stays pressable and the
    // core's answer to the purchase decides.
    if (buy) buy->SetInteractable(offer.state != Purchase::Busy && offer.state != Purchase::Owned);
    // Overwrites the figure for good, as Show never writes a price back. Callers therefore set the
    // price before their first Show; the other way round an owned card would display its price
    // again.
    if (price && offer.state == Purchase::Owned) price->SetText(ui::Loc("ALREADY_PURCHASED"));
}

// ------------------------------------------------------------------ education

void EduItem::Start() {
    parts_.Find(object());
    if (parts_.price) parts_.price->SetText("$" + FormatFigure(Price));
    if (parts_.headline)
        parts_.headline->SetText(ui::Loc("PC_EDUCATION_HEAD_" + std::to_string(EduIndex)));
    if (parts_.desc) parts_.desc->SetText(ui::Loc("PC_EDUCATION_DESC_" + std::to_string(EduIndex)));
    // A path with a slash has to match exactly: TextAt searches all descendants only for plain
    // names.
    if (auto* t = TextAt(object(), "PerkTime/Value")) t->SetText(std::to_string(ScoresNeed));
    if (auto* t = TextAt(object(), "PerkValue/Value")) t->SetText("+" + std::to_string(PerkAdds));
    if (auto* icon = object().Find("PerkValue/Icon")) {
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = PerkIcon;
    }
    _CheckAvailable();
    started_ = true;
}

void EduItem::OnEnable() {
    if (started_) _CheckAvailable();
}

void EduItem::_CheckAvailable() {
    parts_.Show(GM().GetOffer(OfferKind::Course, EduIndex));
}

void EduItem::PurchaseItem() {
    // A refused purchase ends here with the window still open; only a successful one closes the
    // education window.
    if (!ui::React(GM().BuyCourse(EduIndex), Feedback)) return;
    if (auto* canvas = scene().Find("Canvas")) {
        if (auto* shop = canvas->FindDescendant("EducationUI")) shop->SetActive(false);
    }
}

// ------------------------------------------------------------------ research

void ResearchItem::UpdateItem() {
    GameManager& gm = GM();
    const auto& list = gm.Database().Category(category);
    // An index outside the category leaves the card as it was, texts and visibility included.
    if (item < 0 || item >= static_cast<int>(list.size())) return;
    const ResearchDetail& d = list[static_cast<std::size_t>(item)];
    if (Icon) Icon->sprite = ui::OfficeSprite(d.Icon);
    // Name holds either a locale key or the literal text, and the flag tells which.
    if (Headline) Headline->SetText(d.NameFromLocale ? ui::Loc(d.Name) : d.Name);
    if (Desc) {
        // Both flags give ITEM0 and apps alone ITEM1; ITEM2 covers games alone and also an item
        // with neither flag.
        const char* key = d.for_games && d.for_apps
                              ? "RES_DESC_ITEM0"
                              : (d.for_apps ? "RES_DESC_ITEM1" : "RES_DESC_ITEM2");
        Desc->SetText(ui::Loc(key));
    }
    if (PointsUI) PointsUI->SetText(FormatFigure(d.PointsNeed));
    if (PriceUI) PriceUI->SetText(FormatFigure(d.MoneyNeed));
    const Purchase state = gm.GetOffer(GameManager::ResearchOffer(category), item).state;
    // Opened, or past the next eight of its category: not on the cards. The wizard's use of
    // these cards (choosable) is not part of the office yet.
    if (!choosable && (state == Purchase::Owned || state == Purchase::NotOffered))
        object().SetActive(false);
}

void ResearchItem::BuyResearch() {
    if (panels) panels->BuyResearch(category, item);
}

void ResearchUIModal::OnEnable() {
    // Each card hides itself once shown if researched; a loaded game may have fewer researched.
    for (engine::SceneObject* tab : TabControls) {
        // Null tabs are skipped by the loop condition. Children without a ResearchItem keep the
        // state they had.
        for (std::size_t i = 0; tab && i < tab->ChildCount(); ++i) {
            if (tab->Child(i).GetComponent<ResearchItem>()) tab->Child(i).SetActive(true);
        }
    }
    _current_tab = 0;
    UpdateTabs();
}

// An index with no page is not rejected: UpdateTabs would then hide every page.
void ResearchUIModal::SwitchTab(int tab) {
    _current_tab = tab;
    UpdateTabs();
}

void ResearchUIModal::UpdateTabs() {
    if (Strip) Strip->Mark(_current_tab);
    for (std::size_t i = 0; i < TabControls.size(); ++i) {
        if (TabControls[i]) TabControls[i]->SetActive(static_cast<int>(i) == _current_tab);
    }
}

void ResearchPointsValue::Update() {
    const double points = GM().Model().research.points;
    // Skips the component lookup and the formatting while the balance stands still.
    if (!watch_.Changed(points)) return;
    if (auto* text = object().GetComponent<engine::Text>()) text->SetText(FormatFigure(points));
}

// ------------------------------------------------------------------ fridge

void FridgeItem::Start() {
    parts_.Find(object());
    if (parts_.headline) parts_.headline->SetText(ui::Loc(HeadlineText));
    if (parts_.desc) parts_.desc->SetText(ui::Loc(DescText));
    if (parts_.price) parts_.price->SetText("$" + FormatFigure(MoneyNeed));
    if (auto* t = TextAt(object(), "EatAdds")) t->SetText("+" + std::to_string(FoodAdds));
    if (auto* mood = object().FindChild("MoodAdds")) {
        if (auto* t = mood->GetComponentInChildren<engine::Text>())
            t->SetText("+" + std::to_string(MoodAdds));
        // Hides the whole child, label and all, so a food without a mood gain never shows "+0".
        if (MoodAdds <= 0) mood->SetActive(false);
    }
    CheckAvailable();
    is_initialized = true;
}

void FridgeItem::OnEnable() {
    if (is_initialized) CheckAvailable();
}

void FridgeItem::CheckAvailable() {
    parts_.Show(GM().GetOffer(OfferKind::Food, Index));
}

void FridgeItem::PurchaseItem() {
    GameManager& gm = GM();
    if (!ui::React(gm.BuyFridgeItem(Index), Feedback)) return;
    const auto& p = gm.Model().player_info;
    // Outside this tutorial step the fridge stays open after a purchase. The step is read after
    // buying, from the live model.
    if (TutorialAt(p, TutorialStep::BuyFood)) {
        if (auto* canvas = scene().Find("Canvas")) {
            if (auto* fridge = canvas->FindDescendant("FridgeUI")) fridge->SetActive(false);
        }
        // Calling an empty std::function throws, so a card without a follow-up must be tested
        // first.
        if (TutorialNext) TutorialNext();
    }
}

// ------------------------------------------------------------------ PC parts

const PCDetail* PCItem::Item() const {
    // The same index means a different part in each list, so IsMonitor and DetailIndex only
    // identify a part together. An index outside the list gives null.
    const auto& list = IsMonitor ? GM().Database().PC_Monitors : GM().Database().PC_Blocks;
    if (DetailIndex < 0 || DetailIndex >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(DetailIndex)];
}

void PCItem::Start() {
    const PCDetail* d = Item();
    parts_.Find(object());
    // Without a catalogue entry the texts stay as built, but the offer check and the subscription
    // below still happen.
    if (d) {
        if (auto* icon = object().FindChild("Icon")) {
            if (auto* image = icon->GetComponent<engine::Image>())
                image->sprite = ui::OfficeSprite(d->DetailSprite);
        }
        if (parts_.headline) parts_.headline->SetText(d->NameSTR);
        if (parts_.desc) {
            // Monitor 2 reads PC_DETAIL_0_2 and box 2 reads PC_DETAIL_1_2.
            parts_.desc->SetText(ui::Loc("PC_DETAIL_" + std::string(IsMonitor ? "0" : "1") + "_" +
                                         std::to_string(DetailIndex)));
        }
        if (parts_.price) parts_.price->SetText("$" + FormatFigure(d->price));
        if (auto* t = TextAt(object(), "PowerAdds")) t->SetText("+" + std::to_string(d->power));
        if (auto* t = TextAt(object(), "GraphicsAdds"))
            t->SetText("+" + std::to_string(d->graphics));
    }
    CheckAvailable();
    // Buying one part can change the state of other cards on show, so each card listens instead of
    // waiting for its next OnEnable.
    details_ = GM().OnPCDetailsChanged.add([this] { CheckAvailable(); });
    is_initialized = true;
}

void PCItem::OnEnable() {
    if (is_initialized) CheckAvailable();
}

void PCItem::CheckAvailable() {
    // Cards at or below the installed part count as owned; nothing turns them back on.
    parts_.Show(GM().GetOffer(IsMonitor ? OfferKind::Monitor : OfferKind::Box, DetailIndex));
}

void PCItem::PurchaseItem() {
    ui::React(GM().BuyPCPart(IsMonitor, DetailIndex), Feedback);
}

std::string PCUIModal::ChanceText(int chance) {
    return std::to_string(chance) + "%";
}

void PCUIModal::OnEnable() {
    _current_tab = 0;
    UpdateTabs();
}

void PCUIModal::SwitchTab(int tab) {
    _current_tab = tab;
    UpdateTabs();
}

void PCUIModal::UpdateTabs() {
    if (Strip) Strip->Mark(_current_tab);
    const auto& room = GM().Model().room_state;
    // -1 in either slot means that no such part is installed.
    const bool complete = room.pc_box != -1 && room.pc_monitor != -1;
    int shown = _current_tab;
    // Only the page is swapped. _current_tab stays 2, so the strip still marks tuning while the
    // notice is shown.
    if (shown == 2 && !complete) shown = 3;
    for (std::size_t i = 0; i < TabControls.size(); ++i) {
        if (TabControls[i]) TabControls[i]->SetActive(static_cast<int>(i) == shown);
    }
    // Page 2 is reached only with both parts installed, which keeps the -1 indices away from the
    // catalogue lookups below. Moving those lookups out of this block would turn -1 into a huge
    // index.
    if (shown == 2) {
        const int t = room.pc_tune;
        // The stored level counts from zero: 0 is shown as 1.
        if (TuneLevel) TuneLevel->SetText(std::to_string(t + 1));
        if (TuneChance) TuneChance->SetText(ChanceText(GM().GetTuneChance()));
        if (TunePrice) TunePrice->SetText("$" + FormatFigure(GM().GetTunePrice()));
        const auto& db = GM().Database();
        const PCDetail& monitor = db.PC_Monitors[static_cast<std::size_t>(room.pc_monitor)];
        const PCDetail& box = db.PC_Blocks[static_cast<std::size_t>(room.pc_box)];
        if (MonitorIcon) MonitorIcon->sprite = ui::OfficeSprite(monitor.DetailSprite);
        if (MonitorName) MonitorName->SetText(monitor.NameSTR);
        if (BoxIcon) BoxIcon->sprite = ui::OfficeSprite(box.DetailSprite);
        if (BoxName) BoxName->SetText(box.NameSTR);
        if (PowerTotal) PowerTotal->SetText(FormatFigure(monitor.power + box.power));
        if (GraphicsTotal) GraphicsTotal->SetText(FormatFigure(monitor.graphics + box.graphics));
    }
}

void PCUIModal::TunePC() {
    GameManager& gm = GM();
    // Without panels there is no office to take the feedback from, so an empty one is passed. A
    // refused purchase leaves the window open.
    if (!ui::React(gm.BuyTuning(), panels ? panels->office().Feedback() : ui::PurchaseFeedback{}))
        return;
    // A failed tuning breaks the PC.
    if (panels) panels->ShowTunePCResult(!gm.GetPCDamageState());
    // Closes after a failed tuning as well, since the attempt was paid for and the result panel
    // tells the outcome.
    object().SetActive(false);
}

}  // namespace quill
