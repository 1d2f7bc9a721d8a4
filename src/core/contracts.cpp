// Contracts: the day's offers, taking one, working it off tick by tick, pay or fine, skips.
#include <algorithm>

#include "core/culture.h"
#include "core/game_manager.h"
#include "core/rounding.h"
#include "core/tutorial_step.h"
#include "core/work_slot.h"

namespace quill {

namespace {

// Runs contract jobs through the work slot that all kinds of job share. GetContractsState draws a
// list of offers, and TakeContract copies one into currentContract, works out its point target and
// drops it from the list. ProcessContract then adds points tick by tick, and the first tick that
// finds the target met hands over to EndContract for experience, pay or fine. A skip adds points
// to the same counter, so the job still ends through ProcessContract. Progress lives in work_info,
// and changes are saved before the closing event is raised.
constexpr int kSkipCost = work_slot::kSkipRockets[work_slot::kContract];

// Start and end of a job are logged under this same text, so both must build it from the same
// contract.
std::string WorkId(const ContractInfo& contract) {
    return "Contract Started, type #" + NumberText(contract.contractType.index);
}

int HiredMembers(const TeamInfo& team) {
    return static_cast<int>(std::count_if(team.members.begin(), team.members.end(),
                                          [](const TeamMemeber& m) { return m.has_employer; }));
}

// What a perk earns per tick depends on how the player feels; a tired beginner still
// gets his single point.
int PerkPoints(int perk, int general_state) {
    // With a perk of 3 the states give 4, 3 and 2 points. A perk of 0 earns nothing except in
    // state 2, where it earns 1.
    switch (general_state) {
        case 2:
            return perk + 1;
        case 1:
            return perk;
        default:
            return perk >= 2 ? perk - 1 : perk;
    }
}

void EndContract(GameManager& gm, GameModel& m) {
    const GameManager::MoneyFlowScope flow(gm, MoneyFlow::Contracts);
    WorkState& work = m.work_info;
    work_slot::End(m);
    work.is_contract = false;

    // A copy, because AddExp raises events before the pay is worked out and ClearContract runs on
    // the slot further down.
    const ContractInfo done = work.currentContract;
    work.latest_exp = done.expAdds;
    // Experience is granted whether or not the deadline was met. The currency calls here pass
    // false because the one SaveGame at the end covers them all.
    gm.AddExp(done.expAdds, false);
    gm.LogWorkEnded(WorkId(done));

    // The deadline day itself still counts as on time.
    if (work.contract_deadline < m.player_info.day_number) {
        work.deadline_complete = false;
        // A job worth 1000 costs 250 when late. AddMoney applies no gain factor to a negative sum
        // and stops the balance at zero, while latest_money keeps the full fine.
        const double fine = -0.25 * done.moneyAdds;
        gm.AddMoney(fine, false);
        work.latest_money = fine;
    } else {
        work.deadline_complete = true;
        // This records the base pay; the gain factor is applied inside AddMoney.
        work.latest_money = done.moneyAdds;
        gm.AddMoney(done.moneyAdds, false);
    }

    work_slot::ClearContract(work);
    gm.AddResearchPoints(work_slot::kResearchPointsPerJob);
    gm.UpdateQuestCounter("contract_complete", 1, false, false);
    gm.SaveGame();
    gm.OnContractEnded.raise();
}

}  // namespace

void GameManager::GetContractsState() {
    const BasePlayer& player = game_data.player_info;
    WorkState& work = game_data.work_info;

    if (TutorialAt(player, TutorialStep::TakeContract)) {
        work.has_new_contracts = true;
        // Day 0 counts as out of date in _StartNewDay, so an ordinary list is drawn on the first
        // new day after tutorial_launched is off.
        work.latest_generation_day = 0;
        ContractInfo offer;
        offer.contractType = game_database.ContractType(0);
        offer.contractValue = 2;
        offer.moneyAdds = 250;
        offer.expAdds = 20;
        offer.contractDeadline = 5;
        work.available_contracts = {offer};
    } else {
        work.latest_generation_day = player.day_number;
        work.has_new_contracts = true;

        // Staff make bigger jobs possible and raise the pay; holidays do not matter here.
        const int heads = 1 + HiredMembers(game_data.team);
        // Working alone leaves the volume as it is; one hire makes the factor 4, two hires make it
        // 6.
        const int volume_factor = heads == 1 ? 1 : 2 * heads;
        const double level = player.level;
        // The last contract type is never offered.
        const int types = static_cast<int>(game_database.Components.size());

        // The upper bound is exclusive, hence the + 1: five to seven offers before the extra ones.
        const int count = random_.Range(5, 7 + 1) + ExtraCandidates();
        std::vector<ContractInfo> offers;
        offers.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            ContractInfo offer;
            offer.contractType =
                game_database.ContractType(static_cast<std::size_t>(random_.Range(0, types - 1)));

            int volume = 1;
            if (player.level > 7) {
                const int r = random_.Range(1, 3 + 1);
                // At level 10 a draw of 1 gives 3.33, rounded to 3, and with one hire 3 * 4 = 12.
                // Up to level 7 the volume stays 1, whatever the team.
                volume = static_cast<int>(RoundHalfEven(level * r / 3.0)) * volume_factor;
                if (volume < 2) volume = 1;
            }
            offer.contractValue = volume;

            const int money_r = random_.Range(150, 249 + 1);
            // Rounding comes before the headcount: level 3 with a draw of 201 gives 301.5, which
            // rounds to the even 302, and one hire doubles that to 604. Experience below is not
            // multiplied by heads.
            offer.moneyAdds = RoundHalfEven(level * money_r / 2.0) * heads;
            const int exp_r = random_.Range(30, 49 + 1);
            offer.expAdds = RoundHalfEven(level * exp_r / 2.0);
            offer.contractDeadline = random_.Range(1, 3 + 1);
            offers.push_back(std::move(offer));
        }
        work.available_contracts = std::move(offers);
    }

    SaveGame();
    OnContractsUpdated.raise();
}

// contractID must be a valid index into available_contracts, as it is used directly as an iterator
// offset.
void GameManager::TakeContract(int contractID) {
    WorkState& work = game_data.work_info;
    work_slot::Begin(game_data);
    work.is_contract = true;

    const auto offer = work.available_contracts.begin() + contractID;
    work.currentContract = *offer;
    // The offer holds a number of days, the slot an absolute day: 3 days taken on day 10 give 13,
    // so day 13 is still paid and day 14 is fined.
    work.contract_deadline =
        work.currentContract.contractDeadline + game_data.player_info.day_number;

    // The job's needs scaled by its volume; a type has at most three needs.
    work.generatedContract.assign(3, PerksNeeds{});
    work.current_points = 0;
    work.max_points = 0;
    const auto& needs = work.currentContract.contractType.Needs;
    const std::size_t places = std::min<std::size_t>(needs.size(), 3);
    for (std::size_t j = 0; j < places; ++j) {
        // A need of 10 at volume 12 becomes 120 points, and the scaled needs together form
        // max_points.
        const int scaled = needs[j].NeedValue * work.currentContract.contractValue;
        work.generatedContract[j] = PerksNeeds{needs[j].perkID, scaled};
        work.max_points += scaled;
    }

    // Erasing invalidates the iterator and moves later offers down one index, so it has to follow
    // the copy into currentContract.
    work.available_contracts.erase(offer);
    LogWorkStarted(WorkId(work.currentContract));
    SaveGame();
    OnContractStarted.raise();
}

void GameManager::ProcessContract() {
    WorkState& work = game_data.work_info;
    // Tested before any points are added, so listeners see the full bar for one tick before the
    // job ends. A target of 0 ends on the first tick.
    if (work.current_points >= work.max_points) {
        EndContract(*this, game_data);
        return;
    }

    const auto add = [&work](int points) {
        // Held at the target: 95 of 100 plus 8 stops at 100.
        work.current_points = std::min(work.current_points + points, work.max_points);
    };
    // A need only decides which perk is read; its size does not enter the tick.
    for (const PerksNeeds& need : work.currentContract.contractType.Needs) {
        const int perk =
            GetPlayerPerk(game_database.PerksDB.at(static_cast<std::size_t>(need.perkID)).Code);
        add(PerkPoints(perk, GetGeneralPlayerState()));
    }
    for (const TeamMemeber& member : game_data.team.members) {
        // Members on otpusk add nothing to the tick, although they counted when the offers were
        // drawn.
        if (member.has_employer && !member.in_otpusk) add(member.power);
    }
    // This comes on top of the extra point per need from PerkPoints, so a contract with two needs
    // gains 3 points a tick over state 1.
    if (GetGeneralPlayerState() == 2) add(1);
    OnContractProcessed.raise();
}

void GameManager::SkipContract(bool for_ads) {
    if (for_ads) {
        // This path only asks for the video; no points are added and no rockets are taken here.
        _ShowRewardedVideo("skip_contract");
        LogAdsBoost();
        return;
    }
    // Not saved here, because _CompleteSkipContract saves the rockets and the points together.
    AddDiamonds(-kSkipCost, false);
    _CompleteSkipContract(true);
    LogRocketBoost();
}

void GameManager::_CompleteSkipContract(bool is_full_skip) {
    work_slot::AddSkipPoints(game_data.work_info, is_full_skip);
    UpdateQuestCounter("work_speedup", 1, false, false);
    SaveGame();
    OnContractProcessed.raise();
}

void GameManager::_BindContractsOperations(OperationTable& t) {
    t.Bind("GetContractsState", &GameManager::GetContractsState);
    // The bound is passed as a function because the list's size changes with each draw and each
    // contract taken.
    t.Bind(
        "TakeContract", &GameManager::TakeContract,
        OperationTable::IndexIn(
            0,
            [](const GameManager& g) { return g.game_data.work_info.available_contracts.size(); },
            "offer"));
    t.Bind("ProcessContract", &GameManager::ProcessContract);
    t.Bind("SkipContract", &GameManager::SkipContract);
    t.Bind("_CompleteSkipContract", &GameManager::_CompleteSkipContract);
}

}  // namespace quill
