// The city map: the bar, the mall, the consulting firm, the businesses and the energizers.
#include "scene/office/city/city_map.h"

#include "core/game_manager.h"
#include "engine/animator.h"
#include "scene/office/city/city_business.h"
#include "scene/widgets/dock.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

using ui::Show;
using ui::ShowAndPlay;

// With no office set the call is skipped, so the views still open and close, only silently; Stop
// below follows the same rule.
void CityMap::Play(Sfx sfx) {
    if (office) office->Play(sfx);
}

void CityMap::Stop(Sfx sfx) {
    if (office) office->Stop(sfx);
}

// Runs from Feedback, so the notice is already in position before ui::React gets the chance to
// show it.
void CityMap::PlacePurchased() {
    // Never over what the player may tap next: on the open place's bottom edge, else on the map.
    if (!PurchasedPanel) return;
    // The map height holds while no place is open. An active place that has a "Card" child
    // replaces it with a height worked out from the card's and the notice's sizes; were several
    // active, the last in the list would decide.
    float y = kMapPurchasedY;
    for (engine::SceneObject* place : {BarUI, MallUI, ConsultUI}) {
        const engine::SceneObject* card = place ? place->FindChild("Card") : nullptr;
        if (card && place->active_self())
            y = ui::EdgeToastY(card->rect.size, PurchasedPanel->object().rect.size);
    }
    if (auto* slot = PurchasedPanel->object().GetComponent<ui::NoticeSlot>()) slot->MoveHome(y);
}

// covered_ is both the list of hidden views and the sign that hiding has happened. While it is
// empty and the funds panel is up, the scan repeats every frame, so a view opened during that time
// is hidden too.
void CityMap::Update() {
    const bool bank_up = office && office->FundsShown();
    if (bank_up && covered_.empty()) {
        for (engine::SceneObject* view : {Map, BarUI, MallUI, ConsultUI, EnergizerPanel}) {
            if (view && view->active_self()) {
                covered_.push_back(view);
                view->SetActive(false);
            }
        }
    } else if (!bank_up && !covered_.empty()) {
        // Only the views recorded above come back, so a place that was closed before the funds
        // panel opened stays closed. Clearing the list arms the next round.
        for (engine::SceneObject* view : covered_) view->SetActive(true);
        covered_.clear();
    }
}

// Chat, play and sleep are ended before the manager is told the player is on the map. p is a
// reference into the model, so each flag is read fresh after the call before it.
void CityMap::ShowMap() {
    GameManager& gm = GM();
    Show(Map, true);
    ShowAndPlay(MapFader);
    const auto& p = gm.Model().player_info;
    if (p.is_chating) gm.StopChat();
    if (p.is_playing) gm.StopPlay();
    if (p.is_sleep) gm.WakeUp();
    gm.SetOnMap(true);
    Stop(Sfx::Work);
    Play(Sfx::Map);
}

void CityMap::HideMap() {
    GameManager& gm = GM();
    gm.SetOnMap(false);
    Show(Map, false);
    // ShowMap stops the work sound whatever the player was doing, so it is brought back only if
    // work is still going on.
    if (gm.Model().player_info.is_work) Play(Sfx::Work);
    Stop(Sfx::Map);
}

// Entering a place only swaps views and sounds. SetOnMap is not called here or in HideBar, so the
// flag ShowMap set stays as it is until HideMap.
void CityMap::ShowBar() {
    Show(Map, false);
    Stop(Sfx::Map);
    Play(Sfx::Bar);
    Show(BarUI, true);
    ShowAndPlay(BarFader);
}

void CityMap::HideBar() {
    Show(BarUI, false);
    Show(Map, true);
    ShowAndPlay(MapFader);
    Play(Sfx::Map);
    Stop(Sfx::Bar);
}

void CityMap::ShowMall() {
    Show(Map, false);
    Stop(Sfx::Map);
    Play(Sfx::Mall);
    Show(MallUI, true);
    ShowAndPlay(MallFader);
    // Ownership is read again at each opening, so the cards match the manager even if it changed
    // while the mall was closed.
    UpdateMallButtons();
}

void CityMap::HideMall() {
    Show(MallUI, false);
    Show(Map, true);
    ShowAndPlay(MapFader);
    Play(Sfx::Map);
    Stop(Sfx::Mall);
}

void CityMap::ShowConsulting() {
    Show(Map, false);
    Stop(Sfx::Map);
    Play(Sfx::Consulting);
    Show(ConsultUI, true);
    ShowAndPlay(ConsultFader);
    // An update day of -1 means there is no report to show. The early return also keeps FillReport
    // from counting days from -1: on day 12 it would claim an age of 13 days.
    if (GM().Model().trands.my.update_day == -1) {
        Show(ConsultNo, true);
        Show(ConsultYes, false);
        return;
    }
    Show(ConsultNo, false);
    Show(ConsultYes, true);
    FillReport();
}

void CityMap::HideConsulting() {
    Show(ConsultUI, false);
    Show(Map, true);
    ShowAndPlay(MapFader);
    Play(Sfx::Map);
    Stop(Sfx::Consulting);
}

// Reads the model's indices, turns them into catalogue names and writes the texts. Each text may
// be null and is then skipped, so a partly built view still fills the rest.
void CityMap::FillReport() {
    const GameManager& gm = GM();
    const TrandInfo& my = gm.Model().trands.my;
    const auto& db = gm.Database();
    // Indices come from the repaired model, but an empty catalogue must not crash the view.
    auto entry = [](const std::vector<ResearchDetail>& list, int i) -> const ResearchDetail* {
        // The sign is tested before the cast, since -1 as size_t would be a huge index. With five
        // entries, 0 to 4 give a pointer and -1 or 5 give null.
        return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)]
                                                           : nullptr;
    };
    auto name = [&entry](const std::vector<ResearchDetail>& list, int i) -> std::string {
        const ResearchDetail* d = entry(list, i);
        return d ? d->Name : std::string();
    };
    // Platform names are shown as stored unless the catalogue marks them as string keys.
    if (ConsultPlatform) {
        const ResearchDetail* d = entry(db.Platforms, my.popular_platform);
        ConsultPlatform->SetText(!d                  ? std::string()
                                 : d->NameFromLocale ? ui::Loc(d->Name)
                                                     : d->Name);
    }
    if (ConsultGenre) ConsultGenre->SetText(ui::Loc(name(db.Genres, my.popular_genre)));
    if (ConsultTheme)
        ConsultTheme->SetText(ui::Loc("THEMES_PRJ" + std::to_string(my.popular_theme)));
    if (ConsultAddon) ConsultAddon->SetText(ui::Loc(name(db.Other, my.popular_addon)));
    if (ConsultUpdated) {
        // The age in days: a report from day 40 read on day 43 shows 3 between the two localized
        // parts.
        ConsultUpdated->SetText(ui::Loc("CONSULT_SUB0") +
                                std::to_string(gm.Model().player_info.day_number - my.update_day) +
                                ui::Loc("CONSULT_SUB1"));
    }
}

// Shared by all the purchases here. The office supplies the usual reactions, or a default set
// stands in without an office; the tired reaction is then replaced so that it opens the energizer
// panel on this map.
ui::PurchaseFeedback CityMap::Feedback() {
    PlacePurchased();
    ui::PurchaseFeedback feedback =
        office ? office->Feedback(PurchasedPanel) : ui::PurchaseFeedback{};
    feedback.tired = [this] { ShowEnergizerPanel(); };
    return feedback;
}

void CityMap::BuyBarElement(int element) {
    // C++ does not fix which argument is evaluated first, so Feedback must not rely on the
    // purchase having been made, or not made, yet. Both are finished before React starts.
    ui::React(GM().BuyBarElement(element), Feedback());
}

void CityMap::BuyBusiness(int business) {
    ui::React(GM().BuyBusiness(business), Feedback());
}

void CityMap::BuyStoreElement(int element) {
    if (ui::React(GM().BuyStoreElement(element), Feedback())) UpdateMallButtons();
}

void CityMap::UpdateMallButtons() {
    const GameManager& gm = GM();
    // What was bought stays on its card, marked owned, so the mall shows what the office has.
    bool all = true;
    for (std::size_t k = 0; k < MallButtons.size(); ++k) {
        engine::SceneObject* card = MallButtons[k];
        // The card's position in MallButtons is the room object's id, so reordering the array
        // would mark the wrong cards as owned.
        const bool owned = gm.IsRoomObjectOwned(static_cast<int>(k));
        // Counted before the null check, so an unowned object without a card still holds back the
        // sold-out notice.
        all = all && owned;
        if (!card) continue;
        Show(card->FindChild("BuyButton"), !owned);
        Show(card->FindChild("Owned"), owned);
    }
    Show(MallSoldOut, all);
}

void CityMap::BuyConsultingUpdate() {
    // A false result leaves the current view alone; only a purchase that went through fills the
    // report and swaps ConsultNo for ConsultYes.
    if (!ui::React(GM().BuyConsultingUpdate(), Feedback())) return;
    FillReport();
    Show(ConsultNo, false);
    Show(ConsultYes, true);
}

void CityMap::ShowEnergizerPanel() {
    Show(EnergizerPanel, true);
}

void CityMap::BuyEnergizer(int energizer) {
    // Taken into a local first because one reaction has to be changed before React receives it.
    ui::PurchaseFeedback feedback = Feedback();
    feedback.flash = nullptr;  // the panel closing says it
    if (ui::React(GM().BuyEnergizer(energizer), feedback)) Show(EnergizerPanel, false);
}

void CityMap::ShowHeroesHall() {
    GM().ShowLeaderboards();
}

void CityMap::ShowContracts() {
    // Checked before anything is hidden: without a way to open the contracts window the player
    // stays on the map.
    if (!office || !office->open) return;
    HideMap();
    office->Open(office::OfficeWindow::Contracts);
}

}  // namespace quill
