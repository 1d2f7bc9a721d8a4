// The team: candidate draws, hiring and the slot-0 fallback, salaries and quits, energy, training.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "core/fixture.h"

namespace quill {
namespace {

using testing::EventRecorder;
using testing::GameFixture;

// Sets up the player, offices and employees directly in the model, runs one team operation of the
// manager, and checks the model and the recorded events afterwards. Random results are tested by
// repetition: many runs are gathered into sets, extremes or a rate, which are then compared with
// the expected range. Employees live in a fixed row of fourteen slots, where has_employer tells a
// taken desk from an empty one, while candidates wait in the separate available_team list until
// hired.
class TeamTest : public GameFixture {
  protected:
    // An employee as a hire would place him, with the figures a test cares about.
    TeamMemeber Employee(int energy_max, double salary = 100) {
        TeamMemeber m;
        m.has_employer = true;
        m.level = 1;
        m.salary = salary;
        m.energy = m.energy_max = energy_max;
        return m;
    }
    // Uses EXPECT because ASSERT macros need a function that returns void. A name without the
    // prefix is therefore recorded as a failure and parsing still goes on, where std::stoi throws
    // if no number follows.
    int NameNumber(const std::string& name) {
        const std::string prefix = "TEAM_NAME_";
        EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
        return std::stoi(name.substr(prefix.size()));
    }
};

TEST_F(TeamTest, LevelTenCandidatesDrawEveryFigureFromItsRange) {
    model().player_info.level = 10;
    model().player_info.day_number = 6;
    // Comparing a whole set checks both directions: each expected value must turn up in the 400
    // runs, and no other value may.
    std::set<int> counts, levels, skins;
    double min_salary = 1e9, max_salary = 0;
    int min_power = 1000, max_power = 0;
    std::set<int> names_skin2, names_other;
    EventRecorder events(gm());

    for (int run = 0; run < 400; ++run) {
        gm().GetTeamState();
        const auto& list = model().team.available_team;
        // Each call replaces the previous candidates. If it appended to them, the sizes would grow
        // beyond 3 and 4.
        counts.insert(static_cast<int>(list.size()));
        for (const auto& c : list) {
            EXPECT_TRUE(c.has_employer);
            EXPECT_FALSE(c.in_otpusk);
            levels.insert(c.level);
            skins.insert(c.skin);
            // Salary, power and energy follow the player's level, the training price the
            // candidate's own.
            EXPECT_EQ(static_cast<long long>(c.salary) % 10, 0);
            min_salary = std::min(min_salary, c.salary);
            max_salary = std::max(max_salary, c.salary);
            EXPECT_EQ(c.power % 10, 0);
            min_power = std::min(min_power, c.power);
            max_power = std::max(max_power, c.power);
            EXPECT_EQ(c.energy, 120);
            EXPECT_EQ(c.energy_max, 120);
            // A level 9 candidate costs 450 to 1341 to train, a level 10 one 500 to 1490.
            EXPECT_GE(c.update_price, 50.0 * c.level);
            EXPECT_LE(c.update_price, 149.0 * c.level);
            (c.skin == 2 ? names_skin2 : names_other).insert(NameNumber(c.name));
        }
    }
    EXPECT_EQ(counts, (std::set<int>{3, 4}));
    EXPECT_EQ(levels, (std::set<int>{9, 10}));
    EXPECT_EQ(skins, (std::set<int>{0, 1, 2}));
    // At player level 10 the salary is a whole factor from 50 to 149 times the level, giving 500
    // to 1490 in steps of 10. Power is 2 to 4 times the level, giving 20 to 40.
    EXPECT_EQ(min_salary, 500);
    EXPECT_EQ(max_salary, 1490);
    EXPECT_EQ(min_power, 20);
    EXPECT_EQ(max_power, 40);
    // The name numbers are split by skin: 0 to 25 belong to skin 2, and 26 to 50 to the other two.
    EXPECT_EQ(*names_skin2.begin(), 0);
    EXPECT_EQ(*names_skin2.rbegin(), 25);
    EXPECT_EQ(*names_other.begin(), 26);
    EXPECT_EQ(*names_other.rbegin(), 50);
    EXPECT_EQ(model().team.latest_generation_day, 6);
    EXPECT_EQ(events.count("OnTeamUpdated"), 400);
}

TEST_F(TeamTest, HiringOpensAtLevelEightOnceTheTutorialReachesTheTeam) {
    using Gate = GameManager::HiringGate;
    struct Case {
        int level, tutorial_step;
        Gate gate;
    };
    // The level is checked before the tutorial, so level 7 at step 5 fails both conditions and
    // answers Level. Steps 16 and 17 mark the edge of the tutorial condition.
    for (const Case c :
         {Case{7, 30, Gate::Level}, Case{7, 5, Gate::Level}, Case{8, 16, Gate::Tutorial},
          Case{8, 17, Gate::Open}, Case{999, 17, Gate::Open}}) {
        model().player_info.level = c.level;
        model().player_info.tutorial_step = c.tutorial_step;
        EXPECT_EQ(gm().GetHiringGate(), c.gate) << c.level << " " << c.tutorial_step;
    }
}

// The places of the owned offices follow each other in office order: 2, 3, 4 and 5 desks.
TEST_F(TeamTest, EachPlaceSitsAtADeskOfAnOfficeThatBroughtIt) {
    struct Case {
        std::array<bool, 4> owned;
        int place;
        int room, desk;
    };
    // Rooms are numbered from 1, so office_0 is room 1, and -1 for both values means the place has
    // no desk. With all offices owned, place 13 passes 2 + 3 + 4 = 9 desks and lands at desk 4 of
    // room 4. With only office_1 and office_3, place 3 passes 3 desks and lands at desk 0 of room
    // 4.
    const Case cases[] = {
        {{false, false, false, false}, 0, -1, -1},
        {{true, false, false, false}, 1, 1, 1},
        {{true, false, false, false}, 2, -1, -1},
        {{true, true, false, false}, 2, 2, 0},
        {{true, true, true, true}, 13, 4, 4},
        {{true, true, true, true}, 14, -1, -1},
        // Bought out of order: the places come in the order of the offices owned.
        {{false, false, false, true}, 0, 4, 0},
        {{false, true, false, true}, 3, 4, 0},
        {{true, true, true, true}, -1, -1, -1},
    };
    for (const Case& c : cases) {
        // All four flags are written for each case, so no ownership carries over from the case
        // before.
        auto& g = model().game_state;
        g.office_0 = c.owned[0];
        g.office_1 = c.owned[1];
        g.office_2 = c.owned[2];
        g.office_3 = c.owned[3];
        const GameManager::TeamDesk desk = gm().TeamDeskOf(c.place);
        EXPECT_EQ(desk.room, c.room) << "place " << c.place;
        EXPECT_EQ(desk.desk, c.desk) << "place " << c.place;
    }
}

TEST_F(TeamTest, HiringPaysTheFirstSalaryAndTakesTheFirstFreeDesk) {
    // Both items are cleared so that neither can influence the exact money and exp figures below.
    model().game_state.has_kitty = false;
    model().game_state.has_boombox = false;
    model().player_info.money = 1000;
    model().player_info.exp = 0;
    auto& team = model().team;
    team.members[0] = Employee(100);
    // Slot 1 is left as a gap between two employees, so the test can tell the first free desk from
    // the next one after the last employee.
    team.members[2] = Employee(100);
    TeamMemeber a = Employee(110, 300), b = Employee(120, 400), c = Employee(130, 500);
    a.name = "a";
    b.name = "b";
    c.name = "c";
    team.available_team = {a, b, c};
    EventRecorder events(gm());

    // The argument is an index into available_team, so 1 picks "b" with a salary of 400, leaving
    // 1000 - 400 = 600. The remaining candidates keep their order but move up: "c" goes from index
    // 2 to 1, so old indexes are stale after a hire.
    gm().TakeTeam(1);

    EXPECT_EQ(model().player_info.money, 600);
    EXPECT_EQ(model().player_info.exp, 50);
    EXPECT_EQ(team.members[1].name, "b");
    EXPECT_TRUE(team.members[1].has_employer);
    ASSERT_EQ(team.available_team.size(), 2u);
    EXPECT_EQ(team.available_team[0].name, "a");
    EXPECT_EQ(team.available_team[1].name, "c");
    EXPECT_EQ(events.count("OnTeamTaked"), 1);
    EXPECT_EQ(events.events().back(), "OnTeamTaked");
}

TEST_F(TeamTest, AFullOfficeReplacesTheEmployeeAtDeskZero) {
    auto& team = model().team;
    for (std::size_t i = 0; i < team.members.size(); ++i) {
        team.members[i] = Employee(100);
        team.members[i].name = "old " + std::to_string(i);
    }
    TeamMemeber newcomer = Employee(140, 0);
    newcomer.name = "newcomer";
    team.available_team = {newcomer};

    // With no free slot the hire is not refused: the record in slot 0 is overwritten and the row
    // stays at fourteen. The salary of 0 keeps money out of the test.
    gm().TakeTeam(0);

    ASSERT_EQ(team.members.size(), 14u);
    EXPECT_EQ(team.members[0].name, "newcomer");
    EXPECT_EQ(team.members[1].name, "old 1");
    EXPECT_EQ(team.members[13].name, "old 13");
    EXPECT_TRUE(team.available_team.empty());
}

TEST_F(TeamTest, EnergyLastsLongerWithTheVinylPlayerAndHolidaysRefillIt) {
    struct Case {
        bool vinyl;
        int working_ticks;
    };
    // From 120 energy, 24 ticks work out at 5 per tick with the vinyl player and 12 ticks at 10
    // without it. The holiday takes 12 ticks in both cases, so the player does not change the
    // refill.
    for (const Case& c : {Case{true, 24}, Case{false, 12}}) {
        SCOPED_TRACE(c.vinyl ? "vinyl" : "no vinyl");
        model().game_state.has_vinyl = c.vinyl;
        auto& m = model().team.members[3];
        m = Employee(120);
        int ticks = 0;
        // The limit of 100 ends the loop with a failed check, not a hang, if the flag never
        // changes.
        while (!m.in_otpusk && ticks < 100) {
            gm().UpdateTeamMood();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.working_ticks);
        // The holiday starts in the same tick that brings the energy to zero.
        EXPECT_EQ(m.energy, 0);

        ticks = 0;
        while (m.in_otpusk && ticks < 100) {
            gm().UpdateTeamMood();
            ++ticks;
        }
        EXPECT_EQ(ticks, 12);
        EXPECT_EQ(m.energy, 120);
    }
}

TEST_F(TeamTest, EmptyDesksKeepTheirFreshRecord) {
    const TeamMemeber before = model().team.members[5];
    // Slots without an employee must be skipped, or five ticks would drain the energy of an empty
    // desk.
    for (int i = 0; i < 5; ++i) gm().UpdateTeamMood();
    EXPECT_EQ(model().team.members[5].energy, before.energy);
    EXPECT_FALSE(model().team.members[5].in_otpusk);
}

TEST_F(TeamTest, UnpaidEmployeesQuitFourTimesInFive) {
    EventRecorder events(gm());
    int quits = 0, stays = 0, runs_with_quits = 0;
    for (int run = 0; run < 300; ++run) {
        model().player_info.money = 0;
        // The three are placed again in each run, because those who quit in the last one left
        // their slots empty.
        for (std::size_t i = 0; i < 3; ++i) model().team.members[i] = Employee(100, 250);
        events.clear();

        gm().UpdateTeamSalary();

        int left = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& m = model().team.members[i];
            if (m.has_employer) {
                ++stays;
                EXPECT_EQ(m.salary, 250);
            } else {
                ++left;
                // Quitting resets the whole record, not just has_employer: level 1, energy_max 100
                // and no name.
                EXPECT_EQ(m.level, 1);
                EXPECT_EQ(m.energy_max, 100);
                EXPECT_TRUE(m.name.empty());
            }
        }
        quits += left;
        EXPECT_EQ(model().player_info.money, 0);
        if (left > 0) {
            ++runs_with_quits;
            // However many leave, a run raises the pair of events once, and a run without quits
            // raises none.
            EXPECT_EQ(events.events(), (std::vector<std::string>{"OnTeamLeaved", "OnTeamTaked"}));
        } else {
            EXPECT_TRUE(events.events().empty());
        }
    }
    // 300 runs of three employees give 900 decisions. At four in five about 720 quit, a rate of
    // 0.80, and the bounds leave 0.06 of chance on either side.
    const double rate = static_cast<double>(quits) / (quits + stays);
    EXPECT_GT(rate, 0.74);
    EXPECT_LT(rate, 0.86);
    EXPECT_GT(runs_with_quits, 0);
}

TEST_F(TeamTest, PaidEmployeesCostTheirSalaryInSlotOrder) {
    model().player_info.money = 450;
    model().team.members[0] = Employee(100, 200);
    model().team.members[4] = Employee(100, 200);
    // The third salary finds 50 left and is not paid.
    model().team.members[9] = Employee(100, 200);
    EventRecorder events(gm());
    // Slots 0 and 4 are paid, 450 - 200 - 200 = 50, and slot 9 goes without. Money is never taken
    // in part.
    gm().UpdateTeamSalary();
    EXPECT_EQ(model().player_info.money, 50);
    EXPECT_TRUE(model().team.members[0].has_employer);
    EXPECT_TRUE(model().team.members[4].has_employer);
    // Whether an unpaid employee quits is random, so the outcome is read and the event count
    // checked against it.
    const bool third_stayed = model().team.members[9].has_employer;
    EXPECT_EQ(events.count("OnMoneyChanged"), 2);
    EXPECT_EQ(events.count("OnTeamLeaved"), third_stayed ? 0 : 1);
}

// The last dollar pays: a salary exactly equal to the money is paid, and so is a hire.
TEST_F(TeamTest, ASalaryExactlyEqualToTheMoneyIsPaid) {
    model().player_info.money = 400;
    model().team.members[0] = Employee(100, 200);
    model().team.members[4] = Employee(100, 200);
    gm().UpdateTeamSalary();
    EXPECT_EQ(model().player_info.money, 0);
    EXPECT_TRUE(model().team.members[4].has_employer);

    model().player_info.money = 300;
    // Two employees are in place, so a limit of three leaves room for this hire.
    model().team.max_team = 3;
    model().team.available_team = {Employee(110, 300)};
    EXPECT_EQ(gm().HireTeam(0), Purchase::Done);
    EXPECT_EQ(model().player_info.money, 0);
}

TEST_F(TeamTest, TrainingRaisesTheLevelAndRedrawsFromTheNewOne) {
    model().game_state.has_boombox = false;
    model().player_info.money = 10000;
    model().player_info.exp = 0;
    auto& m = model().team.members[2];
    m = Employee(106);
    m.level = 3;
    m.energy = 40;
    m.update_price = 420;
    std::set<double> salaries;
    std::set<int> powers;

    // The 420 charged is the price held before training; the new price is drawn afterwards. The
    // maximum energy becomes 100 + 2 * 4 = 108, while the current 40 is not refilled.
    gm().UpgradeTeam(2);

    EXPECT_EQ(m.level, 4);
    EXPECT_EQ(m.energy_max, 108);
    EXPECT_EQ(m.energy, 40);
    EXPECT_EQ(model().player_info.money, 10000 - 420);
    EXPECT_EQ(model().player_info.exp, 50);
    for (int i = 0; i < 200; ++i) {
        // Setting the level back makes each pass a step from 3 to 4. Salary and price then lie
        // between 4 * 50 = 200 and 4 * 149 = 596, and power is 4 times 2, 3 or 4.
        m.level = 3;
        gm().UpgradeTeam(2);
        EXPECT_EQ(static_cast<long long>(m.salary) % 4, 0);
        EXPECT_GE(m.salary, 200);
        EXPECT_LE(m.salary, 596);
        EXPECT_GE(m.update_price, 200);
        EXPECT_LE(m.update_price, 596);
        powers.insert(m.power);
    }
    EXPECT_EQ(powers, (std::set<int>{8, 12, 16}));
}

TEST_F(TeamTest, DismissalFreesTheDeskAndAHolidayStartsAtOnce) {
    auto& team = model().team;
    team.members[6] = Employee(100);
    team.members[7] = Employee(100);
    EventRecorder events(gm());

    gm().GoToHolliday(7);
    EXPECT_TRUE(team.members[7].in_otpusk);
    EXPECT_TRUE(events.events().empty());

    // A dismissal raises OnTeamTaked alone, without the OnTeamLeaved that goes with quitting.
    gm().KickOutTeam(6);
    EXPECT_FALSE(team.members[6].has_employer);
    EXPECT_EQ(team.members[6].energy_max, 100);
    EXPECT_EQ(events.events(), (std::vector<std::string>{"OnTeamTaked"}));
}

TEST_F(TeamTest, ScriptsGetAClearErrorForABadIndex) {
    model().team.available_team.clear();
    // With the candidate list empty, even index 0 is out of range. The slots run from 0 to 13, so
    // 14 and -1 fail too.
    EXPECT_THROW(GameManager::Operations().Call(gm(), "TakeTeam", {Json(0)}), OperationError);
    EXPECT_THROW(GameManager::Operations().Call(gm(), "KickOutTeam", {Json(14)}), OperationError);
    EXPECT_THROW(GameManager::Operations().Call(gm(), "UpgradeTeam", {Json(-1)}), OperationError);
    // The last slot is accepted although this test places nobody there: the index is checked, not
    // whether the desk is taken.
    EXPECT_NO_THROW(GameManager::Operations().Call(gm(), "GoToHolliday", {Json(13)}));
}

}  // namespace
}  // namespace quill
