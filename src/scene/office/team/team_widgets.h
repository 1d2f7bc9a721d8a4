// The team's widgets: the hire browser, a team place's card and an office card of the office shop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/widgets/purchase_feedback.h"
#include "text/localization_manager.h"

namespace quill {

// Hiring opens at level 8, once the tutorial is past step 16 (the day clock's own gate).
bool TeamHiringOpen();
// How many team places hold an employee.
int TeamPlacesTaken();
// The entry of the employee pictures a skin shows; -1 leaves the picture as it was.
int TeamAvatarIndex(int skin);
// The picture of `skin` from `avatars`, or `current` when the skin has none.
std::string TeamAvatar(const std::vector<std::string>& avatars, int skin,
                       const std::string& current);

// Pages through `team.available_team` and hires the shown candidate.
class TeamHireUI final : public engine::Component {
  public:
    engine::SceneObject* TeamUI = nullptr;
    engine::SceneObject* NoTeamUI = nullptr;
    engine::Text* NoTeamText = nullptr;  // why there is nobody: the gate, or no candidates today
    engine::Image* TeamAva = nullptr;
    engine::Text* TeamNameUI = nullptr;
    engine::Text* TeamEnergyUI = nullptr;
    engine::Text* TeamSalaryUI = nullptr;
    engine::Text* TeamLevelUI = nullptr;
    engine::Text* TeamPowerUI = nullptr;
    engine::Text* TeamPlacesUI = nullptr;  // places taken of max_team
    engine::SceneObject* TeamFullUI = nullptr;
    engine::Button* NextTeam = nullptr;
    engine::Button* PrevTeam = nullptr;
    engine::Button* HireTeam = nullptr;
    engine::SceneObject* Browser = nullptr;  // the panel a hire closes
    engine::SceneObject* EmployerDone = nullptr;
    // Opens the funds panel (closing what covers it).
    // The team's reaction to a hire: the funds panel over the team's windows.
    std::function<ui::PurchaseFeedback()> Feedback;
    std::vector<std::string> Avatars;

    int currentTeamID = 0;

    void SwitchNext();
    void SwitchPrev();
    void TakeTeam();
    void UpdateCurrentTeam();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    bool started_ = false;
    Subscription on_team_updated_;
    Subscription on_team_taked_;
    LocaleSubscription on_locale_;
};

// One team place of the team window: its employee, or a free or a locked place. Redraws
// every frame, as energy and holidays change with the state tick.
class EmployerPlaceUI final : public engine::Component {
  public:
    int place_id = 0;
    engine::SceneObject* NoEmployerUI = nullptr;  // a free place that can be filled
    engine::SceneObject* LockedUI = nullptr;      // beyond max_team: an office adds it
    engine::SceneObject* ActionCaller = nullptr;  // the employee's side
    engine::Image* EmployerAva = nullptr;
    engine::Text* EmployerName = nullptr;
    engine::Text* EmployerLevel = nullptr;
    engine::Text* EmployerState = nullptr;
    engine::Text* EmployerPower = nullptr;
    engine::Text* EmployerSalary = nullptr;
    engine::Text* EmployerEnergy = nullptr;
    engine::Image* MoodBar = nullptr;
    engine::Button* InOtpusk = nullptr;
    std::vector<std::string> Avatars;

    void UpdatePanels();

  protected:
    void Update() override { UpdatePanels(); }
    void OnEnable() override { UpdatePanels(); }
};

// An office card: locked below its level, hidden once the office is owned.
class OfficeItemUI final : public engine::Component {
  public:
    int office_id = 0;
    int level_need = 0;
    int team_places = 0;
    engine::SceneObject* buy_button = nullptr;  // child "BuyResearch"
    engine::SceneObject* locker = nullptr;      // child "LockContainer"

    void UpdateItem();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    bool is_initialized = false;
};

}  // namespace quill
