// The city map: the bar, the mall, the consulting firm, the businesses and the energizers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/office/office_context.h"
#include "scene/widgets/purchase_feedback.h"

namespace quill {

class CityMap final : public engine::Component {
  public:
    const office::OfficeContext* office = nullptr;
    engine::SceneObject* Map = nullptr;
    engine::SceneObject* MapFader = nullptr;
    engine::SceneObject* BarUI = nullptr;
    engine::SceneObject* BarFader = nullptr;
    engine::SceneObject* MallUI = nullptr;
    engine::SceneObject* MallFader = nullptr;
    std::array<engine::SceneObject*, 6> MallButtons{};
    engine::SceneObject* MallSoldOut = nullptr;  // shown once every object is owned
    engine::SceneObject* ConsultUI = nullptr;
    engine::SceneObject* ConsultFader = nullptr;
    engine::SceneObject* ConsultYes = nullptr;
    engine::SceneObject* ConsultNo = nullptr;
    engine::Text* ConsultPlatform = nullptr;
    engine::Text* ConsultGenre = nullptr;
    engine::Text* ConsultTheme = nullptr;
    engine::Text* ConsultAddon = nullptr;
    engine::Text* ConsultUpdated = nullptr;
    engine::SceneObject* EnergizerPanel = nullptr;
    ui::FlashNotice* PurchasedPanel = nullptr;
    // On the map the purchase notice stands between the places and the businesses' strip.
    static constexpr float kMapPurchasedY = 646.0f;

    void ShowMap();
    void HideMap();
    void ShowBar();
    void HideBar();
    void ShowMall();
    void HideMall();
    void ShowConsulting();
    void HideConsulting();
    void BuyBarElement(int element);
    void BuyStoreElement(int element);
    void UpdateMallButtons();
    void BuyConsultingUpdate();
    void BuyBusiness(int business);
    void ShowEnergizerPanel();
    void BuyEnergizer(int energizer);
    void ShowHeroesHall();
    // Leaves the map for the contract browser, under the running-job rule.
    void ShowContracts();

  protected:
    void Update() override;

  private:
    void FillReport();
    // The office's reaction, with the purchase notice placed clear of the open place.
    ui::PurchaseFeedback Feedback();
    void PlacePurchased();
    void Play(Sfx sfx);
    void Stop(Sfx sfx);
    // The funds panel lives under the city's views; they step aside while it is up.
    std::vector<engine::SceneObject*> covered_;
};

namespace office {
// The map and its places, and the investment screen, each with its dock button.
void BuildCity(engine::SceneObject& canvas, const OfficeContext& office);
}  // namespace office

}  // namespace quill
