// The city map: the bar, the mall, the consulting firm, the businesses and the energizers.
#include "scene/office/city/city_map.h"

#include "core/game_manager.h"
#include "engine/animator.h"
#include "scene/office/office_extensions.h"
#include "scene/office/city/city_business.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

using ui::Show;

namespace {


// Shows the object and restarts its animation from the beginning.
void ShowAndPlay(engine::SceneObject* o) {
    if (!o) return;
    if (!o->active_self()) {
        o->SetActive(true);  // the animator plays its first state on enabling
        return;
    }
    if (auto* anim = o->GetComponent<engine::Animator>()) anim->Play(anim->CurrentState());
}

constexpr std::size_t kWorkSound = 4, kMapSound = 7, kBarSound = 8, kMallSound = 11, kConsultSound = 12;
constexpr std::size_t kPurchaseSound = 2;
constexpr float kPurchasedSeconds = 2.0f;

}  // namespace

void CityMap::Play(std::size_t slot) {
    if (gc) gc->PlaySound(slot);
}

void CityMap::Stop(std::size_t slot) {
    if (gc && slot < gc->sounds.size() && gc->sounds[slot]) gc->sounds[slot]->Stop();
}

void CityMap::Bank() {
    if (gc) gc->ShowBank();
}

void CityMap::ShowPurchased() {
    ShowAndPlay(PurchasedPanel);
    purchased_left_ = kPurchasedSeconds;
}

void CityMap::Update() {
    if (purchased_left_ > 0.0f) {
        purchased_left_ -= DeltaTime();
        if (purchased_left_ <= 0.0f) Show(PurchasedPanel, false);
    }
    const bool bank_up = gc && gc->BankUI && gc->BankUI->active_self();
    if (bank_up && covered_.empty()) {
        for (engine::SceneObject* view : {Map, BarUI, MallUI, ConsultUI, EnergizerPanel}) {
            if (view && view->active_self()) {
                covered_.push_back(view);
                view->SetActive(false);
            }
        }
    } else if (!bank_up && !covered_.empty()) {
        for (engine::SceneObject* view : covered_) view->SetActive(true);
        covered_.clear();
    }
}

void CityMap::ShowMap() {
    GameManager& gm = GM();
    Show(Map, true);
    ShowAndPlay(MapFader);
    const auto& p = gm.game_data.player_info;
    if (p.is_chating) gm.StopChat();
    if (p.is_playing) gm.StopPlay();
    if (p.is_sleep) gm.WakeUp();
    gm.game_data.player_info.is_on_map = true;
    Stop(kWorkSound);
    Play(kMapSound);
}

void CityMap::HideMap() {
    GameManager& gm = GM();
    gm.game_data.player_info.is_on_map = false;
    Show(Map, false);
    if (gm.game_data.player_info.is_work) Play(kWorkSound);
    Stop(kMapSound);
}

void CityMap::ShowBar() {
    Show(Map, false);
    Stop(kMapSound);
    Play(kBarSound);
    ShowAndPlay(BarUI);
}

void CityMap::HideBar() {
    Show(BarUI, false);
    Show(Map, true);
    ShowAndPlay(MapFader);
    Play(kMapSound);
    Stop(kBarSound);
}

void CityMap::ShowMall() {
    Show(Map, false);
    Stop(kMapSound);
    Play(kMallSound);
    ShowAndPlay(MallUI);
    UpdateMallButtons();
}

void CityMap::HideMall() {
    Show(MallUI, false);
    Show(Map, true);
    ShowAndPlay(MapFader);
    Play(kMapSound);
    Stop(kMallSound);
}

void CityMap::ShowConsulting() {
    Show(Map, false);
    Stop(kMapSound);
    Play(kConsultSound);
    ShowAndPlay(ConsultUI);
    if (GM().game_data.trands.my.update_day == -1) {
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
    Play(kMapSound);
    Stop(kConsultSound);
}

void CityMap::FillReport() {
    const GameManager& gm = GM();
    const TrandInfo& my = gm.game_data.trands.my;
    const auto& db = gm.game_database;
    // Indices come from the repaired model, but an empty catalogue must not crash the view.
    auto entry = [](const std::vector<ResearchDetail>& list, int i) -> const ResearchDetail* {
        return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
    };
    auto name = [&entry](const std::vector<ResearchDetail>& list, int i) -> std::string {
        const ResearchDetail* d = entry(list, i);
        return d ? d->Name : std::string();
    };
    // Platform names are shown as stored unless the catalogue marks them as string keys.
    if (ConsultPlatform) {
        const ResearchDetail* d = entry(db.Platforms, my.popular_platform);
        ConsultPlatform->SetText(!d ? std::string() : d->NameFromLocale ? ui::Loc(d->Name) : d->Name);
    }
    if (ConsultGenre) ConsultGenre->SetText(ui::Loc(name(db.Genres, my.popular_genre)));
    if (ConsultTheme) ConsultTheme->SetText(ui::Loc("THEMES_PRJ" + std::to_string(my.popular_theme)));
    if (ConsultAddon) ConsultAddon->SetText(ui::Loc(name(db.Other, my.popular_addon)));
    if (ConsultUpdated) {
        ConsultUpdated->SetText(ui::Loc("CONSULT_SUB0") +
                                std::to_string(gm.game_data.player_info.day_number - my.update_day) +
                                ui::Loc("CONSULT_SUB1"));
    }
}

void CityMap::BuyBarElement(int element) {
    GameManager& gm = GM();
    const bool known = element >= 0 && element < static_cast<int>(kBarPrices.size());
    const double price = known ? kBarPrices[static_cast<std::size_t>(element)] : 0.0;
    if (gm.GetPlayerState("sleep") <= 4) {
        ShowEnergizerPanel();
        return;
    }
    if (price > gm.GetMoney()) {
        Bank();
        return;
    }
    gm.AddMoney(-price, false);
    gm.AddPlayerState("sleep", -5, false);
    if (known) gm.AddPlayerState(kBarNeeds[static_cast<std::size_t>(element)], 15, false);
    gm.AddExp(20, true);
    Play(kPurchaseSound);
    ShowPurchased();
    gm.UpdateQuestCounter("bar_item_purchased", 1, false, false);
}

void CityMap::BuyBusiness(int business) {
    GameManager& gm = GM();
    if (business < 0 || business >= static_cast<int>(kBusinessPrices.size())) return;
    const auto i = static_cast<std::size_t>(business);
    if (kBusinessPrices[i] > gm.GetMoney()) {
        Bank();
        return;
    }
    auto& b = gm.game_data.business;
    (business == 0 ? b.has_bar : business == 1 ? b.has_store : b.has_consulting) = true;
    gm.AddMoney(-kBusinessPrices[i], false);
    gm.AddExp(kBusinessExp[i], true);
    Play(kPurchaseSound);
    ShowPurchased();
    gm.UnlockBusinessmanAchievement();
}

void CityMap::BuyStoreElement(int element) {
    GameManager& gm = GM();
    const bool known = element >= 0 && element < static_cast<int>(kMallPrices.size());
    const double price = known ? kMallPrices[static_cast<std::size_t>(element)] : 0.0;
    if (price > gm.GetMoney()) {
        Bank();
        return;
    }
    gm.AddMoney(-price, false);
    gm.AddExp(20, true);
    gm.AddRoomObject(element, true);
    Play(kPurchaseSound);
    ShowPurchased();
    UpdateMallButtons();
}

void CityMap::UpdateMallButtons() {
    const auto& s = GM().game_data.game_state;
    const bool owned[6] = {s.has_boombox, s.has_lamp, s.has_kitty, s.has_posters, s.has_stickers, s.has_vinyl};
    bool all = true;
    for (std::size_t k = 0; k < MallButtons.size(); ++k) {
        if (owned[k]) Show(MallButtons[k], false);
        all = all && owned[k];
    }
    Show(MallSoldOut, all);
}

void CityMap::BuyConsultingUpdate() {
    GameManager& gm = GM();
    if (gm.GetMoney() < kReportPrice) {
        Bank();
        return;
    }
    auto& t = gm.game_data.trands;
    t.my = t.current;
    t.my.update_day = gm.game_data.player_info.day_number;
    gm.AddExp(50, false);
    gm.AddMoney(-kReportPrice, true);
    Play(kPurchaseSound);
    ShowPurchased();
    FillReport();
    Show(ConsultNo, false);
    Show(ConsultYes, true);
}

void CityMap::ShowEnergizerPanel() { Show(EnergizerPanel, true); }

void CityMap::BuyEnergizer(int energizer) {
    GameManager& gm = GM();
    const int amount = energizer == 0 ? 100 : energizer == 1 ? 50 : 10;
    const double rockets = energizer == 0 ? 40 : energizer == 1 ? 22 : 5;
    if (rockets > gm.GetDiamonds()) {
        Bank();
        return;
    }
    gm.AddDiamonds(-rockets, false);
    for (const char* need : {"happy", "eat", "sleep", "communication", "heal"}) {
        gm.AddPlayerState(need, amount, false);
    }
    gm.AddExp(10, true);
    Play(kPurchaseSound);
    Show(EnergizerPanel, false);
    gm.UpdateQuestCounter("energizers_used", 1, false, false);
}

void CityMap::ShowHeroesHall() { GM().ShowLeaderboards(); }

void CityMap::ShowContracts() {
    if (!gc) return;
    HideMap();
    gc->ShowContracts();
}

}  // namespace quill
