// The quest buttons and window, the bonus bot and the special events of the office.
#pragma once

#include <array>

#include "core/event.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/office/office_context.h"
#include "text/localization_manager.h"

namespace quill::office {

// The dock's quest buttons and the quest window: progress, collecting the reward, the end of the
// chain.
class QuestButtons final : public engine::Component {
  public:
    explicit QuestButtons(const OfficeContext& office) : office_(office) {}

    engine::SceneObject* ActiveQuestBtn = nullptr;  // has a "Progress" child with a filled image
    engine::SceneObject* CompleteQuestBtn = nullptr;
    engine::SceneObject* QuestsDoneBtn =
        nullptr;  // shown once the chain has no quest left to offer
    engine::SceneObject* QuestPanelUI = nullptr;
    engine::SceneObject* AwardMoneyObj = nullptr;  // award rows, each with a "Value" label
    engine::SceneObject* AwardExpObj = nullptr;
    engine::SceneObject* AwardRocketObj = nullptr;
    engine::Text* CQHead = nullptr;
    engine::Text* CQValue = nullptr;
    engine::Image* CQBar = nullptr;
    engine::Button* CQCollect = nullptr;
    engine::SceneObject* CQDone = nullptr;  // the window's face at the end of the chain
    engine::SceneObject* CompleteQuestUI = nullptr;
    engine::Text* CompleteQuestAward = nullptr;

    void _CheckQuestsStatus();
    void ShowQuestsPanel();
    void CompleteQuest();
    // "+1,000$  +100XP  +5": the reward of a quest as its rows show it.
    static std::array<std::string, 3> AwardTexts(double money, double exp, double rockets);

  protected:
    void Start() override;
    void Update() override { _CheckQuestsStatus(); }

  private:
    const OfficeContext& office_;  // the reward's sound
    LocaleSubscription locale_sub_;
};

// A figure that now and then appears in the office and pays a bonus when tapped.
class BonusBot final : public engine::Component {
  public:
    explicit BonusBot(const OfficeContext& office) : office_(office) {}

    engine::SceneObject* BotSprite = nullptr;
    engine::SceneObject* BonusPanel = nullptr;
    engine::Text* BonusAward = nullptr;
    float BotTime = 25.0f;

    void _GenerateBot();
    void _DetectBotClick();
    void _ShowBotAward();

  protected:
    void Update() override;

  private:
    const OfficeContext& office_;
};

// The virus and hacker-attack minigames: the opponent's bar fills each second, the player's with
// each tap.
class SpecialEvents final : public engine::Component {
  public:
    engine::SceneObject* VirusPanel = nullptr;
    engine::Image* VirusBar = nullptr;
    engine::Image* MyBar = nullptr;
    engine::SceneObject* AttackPanel = nullptr;
    engine::Image* AttackBar = nullptr;
    engine::Image* MyBar2 = nullptr;
    engine::SceneObject* EventWin = nullptr;
    engine::SceneObject* EventLose = nullptr;
    bool is_virus_time = false;
    bool is_attack_time = false;
    float SE_Time = 30.0f;
    float _timeToUpdate = 1.0f;

    static constexpr float kPlayerTap = 0.015f;

    void _GenerateSpecialEvents();
    void _UpdateSpecialEventsGame();
    void ProcessMinigame();

  protected:
    void Update() override;

  private:
    void Lose(bool virus);
    void Win(bool virus);
};

// True while the tutorial holds the office's extras back (it runs and is before step 14).
bool TutorialHoldsExtras();

void BuildQuests(engine::SceneObject& canvas, const OfficeContext& office);

}  // namespace quill::office
