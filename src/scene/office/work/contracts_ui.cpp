// The contract browser: pages through the day's offers and takes one.
#include "scene/office/work/contracts_ui.h"

#include "core/game_manager.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

// Does the first fill and sets the flag that lets later calls of OnEnable fill the browser
// themselves.
void ContractsUI::Start() {
    started_ = true;
    currentContractID = 0;
    UpdateCurrentContract();
}

void ContractsUI::OnEnable() {
    // Subscribes ahead of the started_ check, so the first opening listens for new offers too. A
    // changed list makes the old index meaningless, hence the return to the first offer.
    offers_changed_ = GameManager::Instance()->OnContractsUpdated.add([this] {
        currentContractID = 0;
        UpdateCurrentContract();
    });
    if (!started_) return;  // Start does the first fill
    currentContractID = 0;
    UpdateCurrentContract();
}

// A closed browser ignores new offers; nothing is lost, because the next OnEnable reads the list
// afresh.
void ContractsUI::OnDisable() {
    offers_changed_.Reset();
}

void ContractsUI::UpdateCurrentContract() {
    GameManager& gm = *GameManager::Instance();
    const auto& work = gm.Model().work_info;
    const auto& offers = work.available_contracts;
    // With no offers the two panels swap, and the labels are left untouched under the hidden one.
    if (offers.empty()) {
        if (ContractUI) ContractUI->SetActive(false);
        if (NoContractUI) NoContractUI->SetActive(true);
        return;
    }
    if (ContractUI) ContractUI->SetActive(true);
    if (NoContractUI) NoContractUI->SetActive(false);
    // While a job is running the offers can still be read, but not taken.
    if (StartContract) StartContract->SetInteractable(!work.work_started);
    const bool paging = offers.size() >= 2;
    if (NextContract) NextContract->SetInteractable(paging);
    if (PrevContract) PrevContract->SetInteractable(paging);
    // The buttons are already set by now; an index outside the list only leaves the offer's texts
    // and pictures as they were.
    if (currentContractID < 0 || currentContractID >= static_cast<int>(offers.size())) return;

    const ContractInfo& offer = offers[static_cast<std::size_t>(currentContractID)];
    const int type = offer.contractType.index;
    if (ContractHeadUI) ContractHeadUI->SetText(ui::Loc("COM_" + std::to_string(type)));
    if (ContractDaysUI)
        ContractDaysUI->SetText(std::to_string(offer.contractDeadline) + " " + ui::Loc("DAYS"));
    if (ContractAwardUI) ContractAwardUI->SetText("+ $" + FormatFigure(offer.moneyAdds));
    if (ContractExpUI)
        ContractExpUI->SetText("+ " + FormatFigure(offer.expAdds) + ui::Loc("OFFICE_XP"));
    if (ContractProdValue)
        ContractProdValue->SetText(std::to_string(offer.contractValue) + " " + ui::Loc("PTS"));
    const auto& types = gm.Database().Components;
    // The type number serves both as the suffix of the name's text key and as the index into
    // Components, so it is range-checked before the lookup.
    if (ContractImage && type >= 0 && type < static_cast<int>(types.size())) {
        ContractImage->sprite =
            ui::OfficeSprite(types[static_cast<std::size_t>(type)].DetailSprite);
    }
    const auto& perks = gm.Database().PerksDB;
    for (std::size_t j = 0; j < offer.contractType.Needs.size(); ++j) {
        // Needs beyond the shorter of the two slot arrays are not shown.
        if (j >= ContractNeedsImage.size() || j >= ContractNeedsValue.size()) break;
        const PerksNeeds& need = offer.contractType.Needs[j];
        if (ContractNeedsImage[j] && need.perkID >= 0 &&
            need.perkID < static_cast<int>(perks.size())) {
            ContractNeedsImage[j]->sprite =
                ui::OfficeSprite(perks[static_cast<std::size_t>(need.perkID)].DetailSprite);
        }
        if (ContractNeedsValue[j]) ContractNeedsValue[j]->SetText(std::to_string(need.NeedValue));
        // The slot's frame is the parent of its picture; slots no offer used yet start hidden.
        if (ContractNeedsImage[j] && ContractNeedsImage[j]->object().parent()) {
            ContractNeedsImage[j]->object().parent()->SetActive(true);
        }
    }
}

void ContractsUI::SwitchNext() {
    const int n =
        static_cast<int>(GameManager::Instance()->Model().work_info.available_contracts.size());
    if (n == 0) return;
    // Wraps past the end: with 3 offers, 2 goes to 0. The check above also avoids a remainder by
    // zero.
    currentContractID = (currentContractID + 1) % n;
    UpdateCurrentContract();
}

void ContractsUI::SwitchPrev() {
    const int n =
        static_cast<int>(GameManager::Instance()->Model().work_info.available_contracts.size());
    if (n == 0) return;
    // Adding n first keeps the remainder from going negative: with 3 offers, 0 gives (0 - 1 + 3) %
    // 3 = 2, where -1 % 3 would be -1.
    currentContractID = (currentContractID - 1 + n) % n;
    UpdateCurrentContract();
}

// Passes the position in the list, not the offer, so it must match the model's current list; the
// reset on new offers serves this. The browser then closes whatever the outcome.
void ContractsUI::TakeContract() {
    GameManager::Instance()->TakeContract(currentContractID);
    if (Browser) Browser->SetActive(false);
}

}  // namespace quill
