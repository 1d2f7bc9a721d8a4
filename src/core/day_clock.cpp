// The day clock: 240-second days, the 4-second state tick and the trends' redraw.
#include "core/culture.h"
#include "core/game_manager.h"
#include "core/tutorial_step.h"

namespace quill {

namespace {

// Drives the game's time from the frame's dt. _UpdateGameTime lets the day's clock run up to its
// length and then calls _StartNewDay, which pays business income, renews offers and saves. On each
// call it also runs _StateTick, which does its work once per interval: needs fall, sleeping,
// chatting or playing restores them, and then at most one kind of job gets its tick. The parts
// share game_data, and event handlers may change it midway, so it is read afresh after events.
constexpr float kDayLength = 240;
constexpr float kStateTickInterval = 4;
// The counter runs 3, 2, 1, 0 between saves, so every fourth state tick saves, roughly every 16
// seconds.
constexpr int kTicksBetweenSaves = 3;
constexpr int kDailyResearchPoints = 5;
// An activity ends on the tick that starts with its need at this value or more.
constexpr int kRested = 95;

// Needs stay frozen until the tutorial reaches the BuyFood step.
bool NeedsActive(const BasePlayer& p) {
    return !TutorialBefore(p, TutorialStep::BuyFood);
}
bool TutorialContract(const BasePlayer& p) {
    return TutorialAt(p, TutorialStep::TakeContract);
}
bool FansActive(const BasePlayer& p) {
    return p.level >= 8;
}

}  // namespace

void GameManager::_UpdateGameTime(float dt) {
    // The day clock.
    {
        auto& player = game_data.player_info;
        // The frame that crosses the limit only adds its time; the new day starts on the next
        // call.
        if (player.time < kDayLength) {
            player.time += dt;
            // Covers a player standing at this tutorial step with nothing to take; the fixed offer
            // is put back without waiting for a new day.
            if (TutorialContract(player) && game_data.work_info.available_contracts.empty()) {
                GetContractsState();
            }
            // An empty candidate list is refilled at once, and that is when salaries are due.
            if (GetHiringGate() == HiringGate::Open && game_data.team.available_team.empty()) {
                GetTeamState();
                UpdateTeamSalary();
            }
        } else {
            _StartNewDay();
        }
    }
    _StateTick(dt);
    // Trends are drawn on the first frame of a fresh game and then every seven days.
    const int update_day = game_data.trands.current.update_day;
    if (update_day == -1 || update_day < game_data.player_info.day_number) UpdateTrands();
}

void GameManager::_StartNewDay() {
    auto& player = game_data.player_info;
    // The overshoot past the day's end is dropped.
    player.time = 0;
    // Has to come before the offers are drawn, because GetContractsState stamps them with the
    // current day and the checks below compare against it.
    player.day_number += 1;
    LogDaysInGame(NumberText(player.day_number));

    // AddMoney books its gains under the flow in force at the time, so the scope must be open
    // before the income loop.
    const MoneyFlowScope flow(*this, MoneyFlow::Businesses);
    for (std::size_t b = 0; b < game_shop_.Businesses.size(); ++b)
        if (IsBusinessOwned(static_cast<int>(b))) AddMoney(game_shop_.Businesses[b].income, false);

    const int today = game_data.player_info.day_number;
    const int offered = game_data.work_info.latest_generation_day;
    // A list already stamped with today is kept. During the tutorial no ordinary offers are drawn
    // here.
    if (!game_data.player_info.tutorial_launched && (offered == 0 || offered != today)) {
        GetContractsState();
    }
    // Candidates still waiting are left alone; only an empty list not already drawn today is
    // refilled.
    if (GetHiringGate() == HiringGate::Open && game_data.team.available_team.empty() &&
        game_data.team.latest_generation_day != today) {
        GetTeamState();
    }
    UpdateCompanies();
    AddResearchPoints(kDailyResearchPoints);
    UpdateQuestCounter("day_ended", 1, false, false);
    _RecordDay();
    SaveGame();
    OnDayChanged.raise();
    if (game_data.project.is_released) UpdateProjectRevenue();
}

void GameManager::_StateTick(float dt) {
    // The tick runs on the first call that finds the timer at zero or below. A long frame brings
    // one tick, not several, because the timer restarts at the full interval.
    if (states_update_timer > 0) {
        states_update_timer -= dt;
        return;
    }
    states_update_timer = kStateTickInterval;

    const bool needs = NeedsActive(game_data.player_info);
    if (needs) {
        for (const char* name : {"happy", "eat", "sleep", "communication", "heal"}) {
            // Passing false avoids a save per need; the counter below decides when the state is
            // saved.
            AddPlayerState(name, -1, false);
        }
    }
    UpdateTeamMood();

    if (cycles_to_save <= 0) {
        SaveGame();
        cycles_to_save = kTicksBetweenSaves;
    } else {
        cycles_to_save -= 1;
    }

    if (FansActive(game_data.player_info)) UpdateFans();

    // Read through the model each time: a handler of the events above may have replaced it.
    const auto back_to_work = [this] {
        // A started job resumes after an activity unless the room is damaged.
        game_data.player_info.is_work =
            game_data.work_info.work_started && !game_data.room_state.is_damaged;
    };

    if (needs) {
        // Read after this tick's loss but before the gain below, and the rested test uses this
        // value: someone at 94 sleeps through one more tick even though the 10 points are added
        // now.
        const int sleep = game_data.player_info.sleep;
        if (sleep <= 0) {
            auto& p = game_data.player_info;
            // Running out of sleep overrides the other activities, and recovery starts in this
            // same tick because is_sleep is tested right below.
            p.is_sleep = true;
            p.is_work = false;
            p.is_chating = false;
            p.is_playing = false;
            OnPlayerSleep.raise();
        }
        if (game_data.player_info.is_sleep) {
            AddPlayerState("sleep", 10, false);
            AddPlayerState("heal", 5, false);
            if (sleep >= kRested) {
                game_data.player_info.is_sleep = false;
                back_to_work();
                OnPlayerSleep.raise();
            }
        }

        if (game_data.player_info.is_chating) {
            const int communication = game_data.player_info.communication;
            AddPlayerState("communication", 10, false);
            AddPlayerState("happy", 5, false);
            if (communication >= kRested) {
                game_data.player_info.is_chating = false;
                back_to_work();
                OnPlayerChating.raise();
            }
        }
        if (game_data.player_info.is_playing) {
            const int happy = game_data.player_info.happy;
            AddPlayerState("happy", 10, false);
            if (happy >= kRested) {
                game_data.player_info.is_playing = false;
                back_to_work();
                OnPlayerPlay.raise();
            }
        }
    }

    const auto& p = game_data.player_info;
    const auto& work = game_data.work_info;
    // Work is gated by the activities themselves, not by is_work. Being on the map also pauses the
    // job, while needs go on falling.
    if (work.work_started && !game_data.room_state.is_damaged && !p.is_on_map && !p.is_sleep &&
        !p.is_chating && !p.is_playing) {
        // The order decides if more than one flag is set: the first match takes the tick. The job
        // may end inside this call.
        if (work.is_contract) {
            ProcessContract();
        } else if (work.is_education) {
            ProcessEducation();
        } else if (work.is_project) {
            ProcessProject();
        } else if (work.is_research) {
            ProcessResearch();
        }
    }
}

void GameManager::_BindDayClockOperations(OperationTable& t) {
    t.Bind("_UpdateGameTime", &GameManager::_UpdateGameTime);
}

}  // namespace quill
