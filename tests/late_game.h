// The late-game model the save benchmarks and the save writer's tests share: fourteen
// employees, twenty companies, forty research entries, seven offers, a project under way.
#pragma once

#include "core/game_manager.h"
#include "core/manager_access.h"

namespace quill::testing {

// Overwrites fields of the manager's model directly. The member and company loops only edit
// entries that already exist, while research and contracts are appended, so a second call on the
// same manager would double those two lists.
inline void MakeLateGame(GameManager& gm) {
    auto& m = ManagerAccess::game_data(gm);
    m.player_info.level = 42;
    m.player_info.money = 123456789.25;
    m.team.max_team = 14;
    for (auto& member : m.team.members) {
        member.has_employer = true;
        member.name = "Екатерина";
        member.level = 9;
        member.salary = 4200;
        member.power = 37;
        member.energy = 64;
    }
    // Copies the first member, so this must follow the loop that fills the members in.
    m.team.available_team.assign(3, m.team.members[0]);
    for (auto& c : m.companies.list) c.my_percentage = 0.3f;
    // Both remainders repeat every eight entries, giving eight distinct pairs five times each; i =
    // 13 gives {1, 5}.
    for (int i = 0; i < 40; ++i) m.research.list.push_back({i % 4, i % 8, true, 0});
    for (int i = 0; i < 7; ++i) {
        ContractInfo c;
        // The remainder keeps the index inside Components even with fewer than seven types;
        // Components must not be empty.
        c.contractType = ManagerAccess::game_database(gm).ContractType(
            static_cast<std::size_t>(i) % ManagerAccess::game_database(gm).Components.size());
        c.contractValue = 12;
        c.contractDeadline = 5;
        c.moneyAdds = 48000;
        c.expAdds = 900;
        m.work_info.available_contracts.push_back(c);
    }
    m.work_info.work_started = true;
    m.work_info.is_project = true;
    m.work_info.max_points = 5400;
    m.work_info.current_points = 1234;
    m.project.project_name = "Starlit Orchard";
    m.project.project_points = 5400;
}

}  // namespace quill::testing
