// The tutorial's rules: what leaving each step gives the player, and the advance.
#include <string>

#include "core/game_manager.h"
#include "core/tutorial_step.h"

namespace quill {

namespace {

constexpr double kFirstGiftExp = 500;
constexpr int kFoodStepEat = -20;
constexpr double kFoodStepMoney = 1000;
constexpr double kQuestsStepMoney = 1000, kQuestsStepExp = 200;
constexpr double kLastStepMoney = 500, kLastStepExp = 200;

}  // namespace

bool GameManager::CompleteTutorialStep() {
    auto& p = game_data.player_info;
    const int n = p.tutorial_step;
    const TutorialStep step = StepOf(p);
    // Reported on every call, also on those that do not advance.
    LogCompleteTutorialEvent("Complete Tutorial Step: " + std::to_string(n),
                             "startup_tutorial_" + std::to_string(n), true);
    if (step < TutorialStep::Welcome || step > TutorialStep::Farewell) return false;
    const MoneyFlowScope flow(*this, MoneyFlow::Tutorial);
    switch (step) {
        case TutorialStep::BuyPc:
            // One part is not enough; the step waits for both.
            if (game_data.room_state.pc_box == -1 || game_data.room_state.pc_monitor == -1)
                return false;
            p.tutorial_step += 1;
            break;
        case TutorialStep::PcReady:
            if (p.level <= 1) AddExp(kFirstGiftExp, false);
            p.tutorial_step += 1;
            break;
        case TutorialStep::Paid:
            AddPlayerState("eat", kFoodStepEat, false);
            AddMoney(kFoodStepMoney, false);
            p.tutorial_step += 1;
            break;
        case TutorialStep::Quests:
            game_data.quest_state.current_quest = 0;  // the quests begin
            p.tutorial_step += 1;
            AddMoney(kQuestsStepMoney, false);
            AddExp(kQuestsStepExp, false);
            break;
        case TutorialStep::Farewell:
            p.tutorial_step += 1;
            p.tutorial_launched = false;
            AddMoney(kLastStepMoney, false);
            AddExp(kLastStepExp, false);
            UnlockFirstRunAchievement();
            break;
        default:
            p.tutorial_step += 1;
            break;
    }
    SaveGame();
    return true;
}

bool GameManager::SkipTutorial() {
    auto& p = game_data.player_info;
    const auto within = [&p] {
        return StepOf(p) >= TutorialStep::Welcome && StepOf(p) <= TutorialStep::Farewell;
    };
    if (!p.tutorial_launched || !within()) return false;
    // Every step is left in its order, so the gifts and the reports are the ones played through;
    // only the computer is not bought for the player, who finds the desk's empty spot himself.
    while (p.tutorial_launched && within()) {
        const int n = p.tutorial_step;
        if (!CompleteTutorialStep() && p.tutorial_step == n) p.tutorial_step = n + 1;
    }
    // Played through, the first job's end deals the first real offers; skipped, they come now.
    GetContractsState();
    SaveGame();
    return true;
}

void GameManager::_BindTutorialOperations(OperationTable& t) {
    t.Bind("CompleteTutorialStep", &GameManager::CompleteTutorialStep);
    t.Bind("SkipTutorial", &GameManager::SkipTutorial);
}

}  // namespace quill
