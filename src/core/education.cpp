// Courses: a perk raised by working a course off in the work slot.
#include "core/game_manager.h"
#include "core/work_slot.h"

namespace quill {

namespace {

// Runs a course through the same work slot as contracts. BuyCourse checks the offer, takes the
// price and calls StartEducation, which sets the point target and the perk to raise.
// ProcessEducation adds points on each working tick, and once the target is met the next tick
// calls EndEducation to grant the experience and the perk. Skips add to the same counter and leave
// the ending to that tick.
constexpr int kSkipCost = work_slot::kSkipRockets[work_slot::kEducation];
constexpr int kLampBonus = 5;
constexpr int kExpPerPerkPoint = 20;
constexpr double kCourseBuyExp = 20;

std::string EduId(const std::string& perk) {
    return "Education for perk " + perk;
}

void EndEducation(GameManager& gm, GameModel& m) {
    WorkState& work = m.work_info;
    work_slot::End(m);
    work.is_education = false;

    // A course worth 3 perk points gives 60 experience before the gain factor in AddExp.
    work.latest_exp = work.edu_value * kExpPerPerkPoint;
    gm.AddExp(work.latest_exp, false);
    // A course has no deadline and no pay, so these replace whatever the previous job left in the
    // result fields.
    work.deadline_complete = true;
    work.latest_money = 0;
    gm.LogEduEnded(EduId(work.edu_perk));
    gm.AddPlayerPerk(work.edu_perk, work.edu_value, false);

    work_slot::ClearContract(work);
    gm.AddResearchPoints(work_slot::kResearchPointsPerJob);
    gm.UpdateQuestCounter("education_complete", 1, false, false);
    gm.SaveGame();
    gm.OnEducationEnded.raise();
}

}  // namespace

void GameManager::StartEducation(const std::string& perk, int adds, int scores_need) {
    WorkState& work = game_data.work_info;
    work_slot::Begin(game_data);
    work.is_education = true;
    // Clears contract data from the slot before the course's own figures are written below.
    work_slot::ClearContract(work);
    work.contract_deadline = 0;

    work.current_points = 0;
    work.max_points = scores_need;
    // Both stay after the course, for the end panel, until the next course.
    work.edu_perk = perk;
    work.edu_value = adds;

    LogEduStarted(EduId(perk));
    SaveGame();
    OnEducationStarted.raise();
}

void GameManager::ProcessEducation() {
    WorkState& work = game_data.work_info;
    // With a target of 100, a tick of 7 points at 98 leaves 105, and the course ends on the
    // following tick.
    if (work.current_points >= work.max_points) {
        EndEducation(*this, game_data);
        return;
    }
    // No clamping: the last tick may overshoot, the next one ends the course.
    work.current_points += work_slot::BaseTickPoints(game_data, GetGeneralPlayerState());
    // A flat bonus per tick, the same in every player state.
    if (game_data.game_state.has_lamp) work.current_points += kLampBonus;
    OnEducationProcess.raise();
}

void GameManager::SkipEducation(bool for_ads) {
    if (for_ads) {
        // Only the video is requested here; the course gains no points on this path.
        _ShowRewardedVideo("skip_education");
        LogAdsBoost();
        return;
    }
    AddDiamonds(-kSkipCost, false);
    // Adds points and saves, which also stores the rockets taken above; the course itself ends in
    // ProcessEducation.
    _CompleteSkipEducation(true);
    LogRocketBoost();
}

void GameManager::_CompleteSkipEducation(bool is_full_skip) {
    work_slot::AddSkipPoints(game_data.work_info, is_full_skip);
    UpdateQuestCounter("work_speedup", 1, false, false);
    SaveGame();
    OnEducationProcess.raise();
}

Purchase GameManager::BuyCourse(int course) {
    // Any state other than Done goes back to the caller before money, experience or the slot is
    // touched.
    if (const Offer o = GetOffer(OfferKind::Course, course); o.state != Purchase::Done)
        return o.state;
    const CourseEntry& c = game_shop_.Courses[static_cast<std::size_t>(course)];
    const MoneyFlowScope flow(*this, MoneyFlow::Courses);
    // The price is negative, so no gain factor applies. Neither this nor AddExp saves, as
    // StartEducation ends with a save that covers the whole purchase.
    AddMoney(-c.Price, false);
    AddExp(kCourseBuyExp, false);
    StartEducation(c.PerkItem, c.PerkAdds, GetCourseWorkPoints(course));
    return Purchase::Done;
}

void GameManager::_BindEducationOperations(OperationTable& t) {
    t.Bind("StartEducation", &GameManager::StartEducation);
    t.Bind("ProcessEducation", &GameManager::ProcessEducation);
    t.Bind("SkipEducation", &GameManager::SkipEducation);
    t.Bind("_CompleteSkipEducation", &GameManager::_CompleteSkipEducation);
    t.Bind("BuyCourse", &GameManager::BuyCourse,
           OperationTable::IndexIn(
               0, [](const GameManager& g) { return g.game_shop_.Courses.size(); }, "course"));
}

}  // namespace quill
