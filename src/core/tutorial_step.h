// The tutorial's steps by name: the saved step is their number.
#pragma once

#include "model/game_model.h"

namespace quill {

// A step with a page waits for its continue button, except the hints of the PC, the contracts
// and the fridge, which pass to the step after them with their page kept up; the others wait
// for the game.
enum class TutorialStep {
    Welcome,
    Needs,
    Currencies,
    PcHint,
    BuyPc,  // waits for a whole PC
    PcReady,
    ContractsHint,
    TakeContract,  // waits for a contract to start
    RunContract,   // waits for it to end
    Paid,
    FridgeHint,
    BuyFood,  // waits for food from the fridge
    Fed,
    Quests,
    FirstQuest,
    Courses,
    AwayPay,
    Farewell,
    Finished,
};

inline TutorialStep StepOf(const BasePlayer& p) {
    return static_cast<TutorialStep>(p.tutorial_step);
}
// True while the tutorial runs at `step`.
inline bool TutorialAt(const BasePlayer& p, TutorialStep step) {
    return p.tutorial_launched && StepOf(p) == step;
}
// True while the tutorial runs and has not reached `step` yet.
inline bool TutorialBefore(const BasePlayer& p, TutorialStep step) {
    return p.tutorial_launched && StepOf(p) < step;
}

}  // namespace quill
