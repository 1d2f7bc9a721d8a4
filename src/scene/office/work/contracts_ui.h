// The contract browser: pages through the day's offers and takes one.
#pragma once

#include <vector>

#include "core/event.h"
#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill {

class ContractsUI final : public engine::Component {
  public:
    engine::SceneObject* ContractUI = nullptr;
    engine::SceneObject* NoContractUI = nullptr;
    engine::Text* ContractHeadUI = nullptr;
    engine::Text* ContractDaysUI = nullptr;
    engine::Text* ContractAwardUI = nullptr;
    engine::Text* ContractExpUI = nullptr;
    engine::Text* ContractProdValue = nullptr;
    engine::Image* ContractImage = nullptr;
    // Runs parallel to ContractNeedsValue: entry j of both belongs to the same skill slot.
    std::vector<engine::Image*> ContractNeedsImage;
    std::vector<engine::Text*> ContractNeedsValue;
    engine::Button* NextContract = nullptr;
    engine::Button* PrevContract = nullptr;
    engine::Button* StartContract = nullptr;
    // The browser panel that TakeContract closes.
    engine::SceneObject* Browser = nullptr;

    // Zero-based position in the model's available_contracts.
    int currentContractID = 0;

    void SwitchNext();
    void SwitchPrev();
    void TakeContract();
    void UpdateCurrentContract();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool started_ = false;
    // An open browser shows new offers as they are dealt, not only when it opens again.
    Subscription offers_changed_;
};

}  // namespace quill
