// Skipping the running job for rockets: one price check for the four kinds of work.
#include "core/game_manager.h"
#include "core/work_slot.h"

namespace quill {

// Prices and carries out the skipping of the job now running. GetSkipPrice looks the price up by
// kind and gives 0 for a kind outside the table; SkipRunningJob finds the kind from the work
// flags, compares that price with the player's diamonds and hands over to the skip method for that
// kind.
double GameManager::GetSkipPrice(int kind) const {
    if (kind < 0 || kind >= work_slot::kKinds) return 0;
    return work_slot::kSkipRockets[kind];
}

Purchase GameManager::SkipRunningJob() {
    const WorkState& w = game_data.work_info;
    if (!w.work_started) return Purchase::NotOffered;
    // The first flag set wins, in the order contract, education, research, project. A started job
    // with none of them gives -1 and is refused before it can reach the switch.
    const int kind = w.is_contract    ? work_slot::kContract
                     : w.is_education ? work_slot::kEducation
                     : w.is_research  ? work_slot::kResearch
                     : w.is_project   ? work_slot::kProject
                                      : -1;
    if (kind < 0) return Purchase::NotOffered;
    // Holding exactly the price is enough. This method only compares and deducts nothing itself.
    if (GetDiamonds() < GetSkipPrice(kind)) return Purchase::NoRockets;
    switch (kind) {
        case work_slot::kContract:
            SkipContract(false);
            break;
        case work_slot::kEducation:
            SkipEducation(false);
            break;
        case work_slot::kResearch:
            SkipResearch(false);
            break;
        // Only the project kind can arrive here, since negative kinds have already returned.
        default:
            SkipProject(false);
            break;
    }
    return Purchase::Done;
}

void GameManager::_BindSkipsOperations(OperationTable& t) {
    t.Bind("GetSkipPrice", &GameManager::GetSkipPrice,
           OperationTable::IndexIn(
               0, [](const GameManager&) { return std::size_t{work_slot::kKinds}; }, "work kind"));
    t.Bind("SkipRunningJob", &GameManager::SkipRunningJob);
}

}  // namespace quill
