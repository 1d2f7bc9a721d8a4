// The team and its offices in the office scene: the team window, employee card and
// confirmations, the hire browser, the office shop and the office switcher.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "model/shop.h"
#include "scene/office/office_context.h"
#include "scene/widgets/purchase_feedback.h"

namespace quill {

class OfficeItemUI;

// The team places' and offices' flows, on the dock button that opens them (always shown,
// so its subscriptions and frame loop run while the windows are closed).
class TeamOfficeController final : public engine::Component {
  public:
    const office::OfficeContext* context = nullptr;  // funds panel and sounds

    engine::SceneObject* TeamPanel = nullptr;  // the team window
    engine::SceneObject* EmployerPanel = nullptr;
    engine::SceneObject* EmployerInfoPanel = nullptr;
    engine::Image* EmpAva = nullptr;
    engine::Text* EmpName = nullptr;
    engine::Text* EmpEnergy = nullptr;
    engine::Text* EmpLevel = nullptr;
    engine::Text* EmpSalary = nullptr;
    engine::Text* EmpPower = nullptr;
    engine::Text* EmpUpgradePrice = nullptr;
    engine::SceneObject* EmployerHollydayPanel = nullptr;
    engine::SceneObject* EmployerKickPanel = nullptr;
    engine::SceneObject* EmployerUpdated = nullptr;
    engine::SceneObject* EmployerKicked = nullptr;
    engine::SceneObject* EmployerLeaved = nullptr;
    engine::SceneObject* OfficeUI = nullptr;
    engine::SceneObject* StatePanelGen = nullptr;  // the window that hosts the office shop
    engine::SceneObject* OfficeSwitcherPanel = nullptr;
    std::array<engine::SceneObject*, 5> OfficeSwitchers{};  // the starting room, offices 0 to 3
    engine::SceneObject* SwitchButton = nullptr;            // in the team window
    engine::SceneObject* SwitchOfficeButton = nullptr;      // in the office, under the state button
    engine::Text* RoomLabel = nullptr;                      // where the player is
    engine::Text* PlacesLabel = nullptr;                    // places taken of max_team
    std::vector<OfficeItemUI*> OfficeCards;
    std::vector<std::string> Avatars;

    int _place_tmp = 0;

    void ShowTeam();
    void AddEmployer(int place);
    void ShowEmployerInfo(int place);
    void UpgradeEmployer();
    void GoToHoliday(int place);
    void ConfirmHolliday();
    void KickEmployer(int place);
    void ConfirmKickout();
    void ShowOfficesUI();
    void BuyOffice(int office);
    void OpenSwitchOffice();
    void SwitchToOffice(int office);

    static bool OfficeOwned(int office);

    // Our windows are drawn over the funds panel: they close so that it is seen.
    void ShowBankOver();
    // The office's reaction, the team's windows stepping aside for the funds panel.
    ui::PurchaseFeedback Feedback();

  protected:
    void Start() override;
    void Update() override;

  private:
    void Notice(engine::SceneObject* notice);
    void RefreshRoomLabel();

    Subscription on_team_leaved_;
};

}  // namespace quill

namespace quill::office {

// The team's dock button and windows.
void BuildTeam(engine::SceneObject& canvas, const OfficeContext& office);

}  // namespace quill::office
