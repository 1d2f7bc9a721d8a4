// The one-job work slot that contracts, courses, research and projects share.
#pragma once

#include <algorithm>

#include "core/rounding.h"
#include "model/game_model.h"

namespace quill::work_slot {

// The kinds of work, in the order of GameManager::GetSkipPrice, and the rockets a whole skip costs.
enum Kind { kContract, kEducation, kResearch, kProject, kKinds };
inline constexpr int kSkipRockets[kKinds] = {25, 100, 100, 200};
// What a finished contract or course adds to the research points.
inline constexpr int kResearchPointsPerJob = 2;

// Sits the player down at the PC; a broken PC keeps him from working until it is fixed.
inline void Begin(GameModel& m) {
    auto& player = m.player_info;
    player.is_work = !m.room_state.is_damaged;
    player.is_sleep = false;
    player.is_chating = false;
    player.is_playing = false;
    m.work_info.work_started = true;
}

inline void ClearContract(WorkState& w) {
    w.currentContract = ContractInfo{};
    w.generatedContract.clear();
}

// The flags and the bar every ending clears; the kind flag is cleared by its own ending.
inline void End(GameModel& m) {
    m.player_info.is_work = false;
    m.work_info.work_started = false;
    m.work_info.current_points = 0;
    m.work_info.max_points = 0;
}

// Employees who come to work: hired and not on holiday.
inline int ActiveEmployees(const TeamInfo& team) {
    int n = 0;
    for (const auto& member : team.members) n += member.has_employer && !member.in_otpusk;
    return n;
}

// The points every kind but the contract adds per tick.
inline int BaseTickPoints(const GameModel& m, int general_state) {
    return 2 + ActiveEmployees(m.team) + general_state;
}

// A skip fills the bar, or adds a quarter of it (a float product, as the designers tuned it);
// either way the next tick ends the job.
inline void AddSkipPoints(WorkState& w, bool is_full_skip) {
    if (is_full_skip) {
        w.current_points = w.max_points;
        return;
    }
    const int quarter = static_cast<int>(RoundHalfEven(static_cast<float>(w.max_points) * 0.25f));
    w.current_points = std::min(w.current_points + quarter, w.max_points);
}

}  // namespace quill::work_slot
