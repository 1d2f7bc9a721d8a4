// The team: hire candidates, desk slots, salaries, energy and holidays, training, dismissal.
#include <string>

#include "core/game_manager.h"
#include "core/tutorial_step.h"
#include "text/localization_manager.h"

namespace quill {

namespace {

// The office has this many desks whatever the offices owned allow.
constexpr std::size_t kTeamPlaces = 14;

// Level 8 itself passes the gate, since the test there is a strict less-than.
constexpr int kHiringLevel = 8;

int EnergyMaxFor(int level) {
    return 100 + 2 * level;
}

}  // namespace

// The level is tested first, so a player short of both conditions is told about the level. The
// gate opens at the Farewell step itself, not after it.
GameManager::HiringGate GameManager::GetHiringGate() const {
    const auto& p = game_data.player_info;
    if (p.level < kHiringLevel) return HiringGate::Level;
    if (StepOf(p) < TutorialStep::Farewell) return HiringGate::Tutorial;
    return HiringGate::Open;
}

// Replaces the whole candidate list, so an index taken from the old list must not be used
// afterwards. The day is stored with it as the day of the latest list.
void GameManager::GetTeamState() {
    auto& team = game_data.team;
    const int L = game_data.player_info.level;
    team.latest_generation_day = game_data.player_info.day_number;

    // Range leaves out its upper bound, hence the + 1: this gives 3 or 4 before the extras.
    const int count = random_.Range(3, 4 + 1) + ExtraCandidates();
    team.available_team.clear();
    for (int i = 0; i < count; ++i) {
        TeamMemeber c;
        c.in_otpusk = false;
        c.has_employer = true;
        // Without a + 1 here the result is L - 1 or L. Salary, power and energy below scale with
        // the player's level, but the upgrade price with the candidate's own. At L = 10 the salary
        // is 500 to 1490 and the power 20, 30 or 40.
        c.level = random_.Range(L - 1, L + 1);
        c.salary = random_.Range(50, 149 + 1) * static_cast<double>(L);
        c.skin = random_.Range(0, 2 + 1);
        c.update_price = random_.Range(50, 149 + 1) * static_cast<double>(c.level);
        c.power = random_.Range(2, 4 + 1) * L;
        c.energy = c.energy_max = EnergyMaxFor(L);
        // Names 0..25 go with the third figure, 26..50 with the other two.
        const int name = c.skin == 2 ? random_.Range(0, 25 + 1) : random_.Range(26, 50 + 1);
        // The name is looked up once and kept as text in the candidate; without a locale the key
        // itself stands in.
        const std::string key = "TEAM_NAME_" + std::to_string(name);
        c.name = locale ? locale->GetText(key) : key;
        team.available_team.push_back(std::move(c));
    }
    SaveGame();
    OnTeamUpdated.raise();
}

// Pays in desk order, each salary tested against what the earlier ones left: with 1000 in hand and
// salaries of 600 and 500, the first is paid and the second is not. Members on holiday are paid
// too.
void GameManager::UpdateTeamSalary() {
    bool anyone_quit = false;
    for (auto& m : game_data.team.members) {
        if (!m.has_employer) continue;
        if (m.salary <= game_data.player_info.money) {
            const MoneyFlowScope flow(*this, MoneyFlow::Team);
            AddMoney(-m.salary, false);
        } else if (random_.Range(0, 4 + 1) != 0) {
            // One in five stays on unpaid; the rest leave their desk.
            m = TeamMemeber{};
            anyone_quit = true;
        }
    }
    // Raised once after the loop, however many left, so listeners see the desks in their final
    // state.
    if (anyone_quit) {
        OnTeamLeaved.raise();
        OnTeamTaked.raise();
        SaveGame();
    }
}

// Work costs 10 energy a call, or 5 with the vinyl; rest gives back 10. With a maximum of 120, a
// full member works 12 calls, then rests 12. The holiday flag holds until the maximum is reached,
// so a rested member does not go back to work halfway.
void GameManager::UpdateTeamMood() {
    const bool vinyl = game_data.game_state.has_vinyl;
    for (auto& m : game_data.team.members) {
        if (!m.has_employer) continue;
        if (m.in_otpusk) {
            m.energy += 10;
            if (m.energy >= m.energy_max) {
                m.in_otpusk = false;
                m.energy = m.energy_max;
            }
        } else {
            m.energy -= 10;
            if (vinyl) m.energy += 5;
            if (m.energy <= 0) {
                m.in_otpusk = true;
                m.energy = 0;
            }
        }
    }
}

// Does no checks of its own: the index must be valid, and room and money are tested in HireTeam.
// The first salary is paid at once.
void GameManager::TakeTeam(int current_team_id) {
    auto& team = game_data.team;
    const auto at = team.available_team.begin() + current_team_id;
    // A copy, because the candidate's entry is erased below.
    const TeamMemeber hired = *at;

    const MoneyFlowScope flow(*this, MoneyFlow::Team);
    AddMoney(-hired.salary, false);
    AddExp(50, false);
    UpdateQuestCounter("team_hired", 1, false, false);

    // A model from outside may hold fewer desks; a hire must still find one.
    if (team.members.size() < kTeamPlaces) team.members.resize(kTeamPlaces);
    std::size_t slot = 0;
    for (std::size_t i = 0; i < team.members.size(); ++i) {
        if (!team.members[i].has_employer) {
            slot = i;
            break;
        }
    }
    team.members[slot] = hired;
    // Later candidates move down one index: after hiring number 1, the old number 2 is number 1.
    team.available_team.erase(team.available_team.begin() + current_team_id);

    SaveGame();
    OnTeamTaked.raise();
}

// The desk is reset in place rather than erased, so the other members keep their indices.
void GameManager::KickOutTeam(int member) {
    game_data.team.members[static_cast<std::size_t>(member)] = TeamMemeber{};
    OnTeamTaked.raise();
    SaveGame();
}

// Energy is left as it is; UpdateTeamMood restores it and ends the holiday.
void GameManager::GoToHolliday(int member) {
    game_data.team.members[static_cast<std::size_t>(member)].in_otpusk = true;
    SaveGame();
}

// The old price is paid before the new one is rolled. Salary, price and power are fresh rolls for
// the new level, not additions to the old values, and the current energy is not refilled.
void GameManager::UpgradeTeam(int member) {
    auto& m = game_data.team.members[static_cast<std::size_t>(member)];
    const MoneyFlowScope flow(*this, MoneyFlow::Team);
    AddMoney(-m.update_price, false);
    AddExp(50, false);
    m.level += 1;
    const int l = m.level;
    m.salary = random_.Range(50, 149 + 1) * static_cast<double>(l);
    m.update_price = random_.Range(50, 149 + 1) * static_cast<double>(l);
    m.power = random_.Range(2, 4 + 1) * l;
    m.energy_max = EnergyMaxFor(l);
    SaveGame();
}

Purchase GameManager::HireTeam(int candidate) {
    const auto& team = game_data.team;
    if (candidate < 0 || static_cast<std::size_t>(candidate) >= team.available_team.size())
        return Purchase::NotOffered;
    // Counts the occupied desks, since the list also holds empty ones.
    int taken = 0;
    for (const TeamMemeber& m : team.members) taken += m.has_employer ? 1 : 0;
    if (taken >= team.max_team) return Purchase::NoRoom;
    if (GetMoney() < team.available_team[static_cast<std::size_t>(candidate)].salary)
        return Purchase::NoMoney;
    TakeTeam(candidate);
    return Purchase::Done;
}

// The range is tested before the desk is read, so a bad index never reaches the list. A balance
// equal to the price is enough.
Purchase GameManager::BuyTeamUpgrade(int member) {
    const auto& members = game_data.team.members;
    // The place may have been emptied (quit unpaid) while its card stayed open.
    if (member < 0 || static_cast<std::size_t>(member) >= members.size() ||
        !members[static_cast<std::size_t>(member)].has_employer)
        return Purchase::NotOffered;
    if (members[static_cast<std::size_t>(member)].update_price > GetMoney())
        return Purchase::NoMoney;
    UpgradeTeam(member);
    return Purchase::Done;
}

void GameManager::_BindTeamOperations(OperationTable& t) {
    // The list changes length with each generation and hire, so the limit is given as a function,
    // not a number. The leading 0 is the argument's position.
    const auto candidate = OperationTable::IndexIn(
        0, [](const GameManager& g) { return g.game_data.team.available_team.size(); },
        "candidate");
    const auto place = OperationTable::IndexIn(
        0, [](const GameManager& g) { return g.game_data.team.members.size(); }, "team place");
    t.Bind("GetTeamState", &GameManager::GetTeamState);
    t.Bind("UpdateTeamSalary", &GameManager::UpdateTeamSalary);
    t.Bind("UpdateTeamMood", &GameManager::UpdateTeamMood);
    t.Bind("TakeTeam", &GameManager::TakeTeam, candidate);
    t.Bind("KickOutTeam", &GameManager::KickOutTeam, place);
    t.Bind("GoToHolliday", &GameManager::GoToHolliday, place);
    t.Bind("UpgradeTeam", &GameManager::UpgradeTeam, place);
    t.Bind("HireTeam", &GameManager::HireTeam, candidate);
    t.Bind("BuyTeamUpgrade", &GameManager::BuyTeamUpgrade, place);
}

}  // namespace quill
