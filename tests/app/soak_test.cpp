// Soak runs: the automatic player plays whole seasons on several seeds while every promise of
// the rules is checked after each frame, and each day a save and reload must give the model back.
//
// QUILL_SOAK=long (make soak) plays many seeds for thousands of days; QUILL_SOAK_SEEDS and
// QUILL_SOAK_DAYS override the numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim.h"
#include "core/game_manager.h"
#include "core/manager_access.h"
#include "model/record_json.h"
#include "platform/platform.h"
#include "test_support.h"

namespace quill {
namespace {

// Plays a Simulation frame by frame for each seed and checks the model against a list of rules
// whenever it may have changed. Plan takes the number of seeds and days from the environment, and
// each seed becomes a test of its own. When the day turns, the model is checked first and then
// saved, reloaded and compared as JSON text. The reload also replaces the manager, so its timer
// and save counter are carried over by hand and its random stream is seeded anew. At the end the
// run must have logged no errors and must show finished work.
struct SoakPlan {
    int seeds;
    int days;
};

// Unset and empty both give the fallback. atoi reads a text without a leading number as 0, which
// is then used in place of the fallback.
int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Only the exact word "long" selects 12 seeds and 2000 days; any other value leaves 3 seeds and 30
// days. The two override variables apply in either case, each on its own.
SoakPlan Plan() {
    const char* soak = std::getenv("QUILL_SOAK");
    const bool long_run = soak && std::string(soak) == "long";
    return {EnvInt("QUILL_SOAK_SEEDS", long_run ? 12 : 3),
            EnvInt("QUILL_SOAK_DAYS", long_run ? 2000 : 30)};
}

// Seeds count from 1, so a plan of 3 gives 1, 2 and 3.
std::vector<int> Seeds() {
    std::vector<int> seeds;
    for (int s = 1; s <= Plan().seeds; ++s) seeds.push_back(s);
    return seeds;
}

template <class List>
bool InRange(int index, const List& list) {
    // An empty list has no valid index, and -1 is refused; fields that may hold -1 are therefore
    // checked separately below.
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// Every promise the rules make about a model in play; one line per broken promise.
std::vector<std::string> BrokenPromises(const GameManager& gm) {
    // Broken rules are gathered and not returned at the first one, so a failure shows everything
    // wrong in that frame.
    std::vector<std::string> broken;
    // The text is only built for a promise that is broken.
    auto require = [&broken](bool ok, auto&& describe) {
        if (!ok) broken.push_back(describe());
    };
    const GameModel& m = ManagerAccess::game_data(gm);
    const GameDatas& db = ManagerAccess::game_database(gm);
    const auto& p = m.player_info;

    // Infinity would pass the comparison with 0, so isfinite is needed as well.
    require(std::isfinite(p.money) && p.money >= 0,
            [&] { return std::string("money " + std::to_string(p.money)); });
    require(std::isfinite(p.diamonds) && p.diamonds >= 0,
            [&] { return std::string("rockets " + std::to_string(p.diamonds)); });
    require(p.level >= 1 && p.exp >= 0, [&] {
        return std::string("level " + std::to_string(p.level) + " exp " + std::to_string(p.exp));
    });
    const std::pair<const char*, int> needs[] = {{"happy", p.happy},
                                                 {"eat", p.eat},
                                                 {"sleep", p.sleep},
                                                 {"heal", p.heal},
                                                 {"communication", p.communication}};
    for (const auto& [name, value] : needs)
        require(value >= 0 && value <= 100,
                [&] { return std::string(name) + " " + std::to_string(value); });
    const std::pair<const char*, int> perks[] = {
        {"speed", p.speed},         {"development", p.development},
        {"design", p.design},       {"art", p.art},
        {"marketing", p.marketing}, {"management", p.management},
        {"apps", p.apps},           {"games", p.games}};
    for (const auto& [name, value] : perks)
        require(value >= 0, [&] { return std::string(name) + " " + std::to_string(value); });
    require(m.room_state.pc_tune >= 0,
            [&] { return std::string("pc_tune " + std::to_string(m.room_state.pc_tune)); });
    require(m.research.points >= 0,
            [&] { return std::string("research points " + std::to_string(m.research.points)); });

    const auto& w = m.work_info;
    // The flags add up as 0 or 1 each: a contract running beside research gives 2 and breaks the
    // rule below.
    const int kinds = w.is_contract + w.is_education + w.is_project + w.is_research;
    require(kinds <= 1,
            [&] { return std::string(std::to_string(kinds) + " kinds of work at once"); });
    // Checks both directions: work marked as started without a kind, and a kind set without the
    // mark, are both reported.
    require((kinds == 1) == w.work_started, [&] {
        return std::string("work_started " + std::to_string(w.work_started) + " with " +
                           std::to_string(kinds) + " kinds");
    });
    // The points and the type are checked only while a contract runs; at other times the generated
    // contract must be empty.
    if (w.is_contract) {
        require(w.current_points <= w.max_points, [&] {
            return std::string("contract points " + std::to_string(w.current_points) + " > " +
                               std::to_string(w.max_points));
        });
        require(InRange(w.currentContract.contractType.index, db.Components), [&] {
            return std::string("running contract type " +
                               std::to_string(w.currentContract.contractType.index));
        });
    } else {
        require(w.generatedContract.empty(),
                [&] { return std::string("generatedContract without a contract"); });
    }
    if (w.is_research) {
        require(InRange(w.res_item_id, db.Category(w.res_cat_id)), [&] {
            return std::string("research item " + std::to_string(w.res_cat_id) + "/" +
                               std::to_string(w.res_item_id));
        });
    }
    for (const auto& offer : w.available_contracts)
        require(InRange(offer.contractType.index, db.Components), [&] {
            return std::string("offered contract type " + std::to_string(offer.contractType.index));
        });

    // The list has a fixed length: it counts places, and has_employer tells which of them are
    // taken.
    require(m.team.members.size() == 14,
            [&] { return std::string(std::to_string(m.team.members.size()) + " team places"); });
    int occupied = 0;
    for (const auto& e : m.team.members) {
        occupied += e.has_employer;
        require(e.energy >= 0 && e.energy <= e.energy_max, [&] {
            return std::string("employee energy " + std::to_string(e.energy) + "/" +
                               std::to_string(e.energy_max));
        });
    }
    // A negative max_team counts as no places, so an empty team still passes.
    require(occupied <= std::max(m.team.max_team, 0), [&] {
        return std::string(std::to_string(occupied) + " employees for " +
                           std::to_string(m.team.max_team) + " places");
    });
    require(m.team.available_team.size() <= 4, [&] {
        return std::string(std::to_string(m.team.available_team.size()) + " candidates");
    });

    require(m.companies.list.size() == 20,
            [&] { return std::string(std::to_string(m.companies.list.size()) + " companies"); });
    // The share is a fraction despite the field's name: 0.25 passes, 25 does not.
    for (const auto& c : m.companies.list)
        require(c.my_percentage >= 0 && c.my_percentage <= 1,
                [&] { return std::string("share " + std::to_string(c.my_percentage)); });

    require(InRange(p.avatar, db.PlayerAvatars),
            [&] { return std::string("avatar " + std::to_string(p.avatar)); });
    // -1 is allowed here besides the valid indices. The size is cast to int because comparing -1
    // with an unsigned size would turn it into a huge number and fail the check.
    require(
        m.room_state.pc_box >= -1 && m.room_state.pc_box < static_cast<int>(db.PC_Blocks.size()),
        [&] { return std::string("pc_box " + std::to_string(m.room_state.pc_box)); });
    require(m.room_state.pc_monitor >= -1 &&
                m.room_state.pc_monitor < static_cast<int>(db.PC_Monitors.size()),
            [&] { return std::string("pc_monitor " + std::to_string(m.room_state.pc_monitor)); });
    const auto& pr = m.project;
    require(InRange(pr.project_platform, db.Platforms) && InRange(pr.project_genre, db.Genres) &&
                InRange(pr.project_tech, db.Techologies) && InRange(pr.project_other, db.Other) &&
                InRange(pr.project_theme, db.Themes),
            [&] { return std::string("project indices"); });
    for (const TrandInfo* t : {&m.trands.current, &m.trands.my}) {
        require(InRange(t->popular_platform, db.Platforms) &&
                    InRange(t->popular_genre, db.Genres) && InRange(t->popular_theme, db.Themes) &&
                    InRange(t->popular_addon, db.Other),
                [&] { return std::string("trend indices"); });
    }
    // The category is tested first, so that db.Category is not asked here for an id outside 0 to
    // 3.
    for (const auto& r : m.research.list)
        require(r.category_id >= 0 && r.category_id <= 3 &&
                    InRange(r.item_id, db.Category(r.category_id)),
                [&] {
                    return std::string("opened research " + std::to_string(r.category_id) + "/" +
                                       std::to_string(r.item_id));
                });

    // Both ends lie outside the list on purpose: with 40 quests, -1 and 40 pass along with 0 to
    // 39.
    const int q = m.quest_state.current_quest;
    require(q >= -1 && q <= static_cast<int>(db.QuestsDB.size()),
            [&] { return std::string("current_quest " + std::to_string(q)); });
    // A goal exists only for an index inside the list, so -1 and the position past the last quest
    // skip the counter check.
    if (InRange(q, db.QuestsDB)) {
        const int goal = db.QuestsDB[static_cast<std::size_t>(q)].counter_max;
        require(m.quest_state.cuest_counter >= 0 && m.quest_state.cuest_counter <= goal, [&] {
            return std::string("quest counter " + std::to_string(m.quest_state.cuest_counter) +
                               "/" + std::to_string(goal));
        });
    }
    // The bound is 241 and not 240: a time of 240.5 still passes, 241 is reported.
    require(p.time >= 0 && p.time < 240 + 1,
            [&] { return std::string("day time " + std::to_string(p.time)); });
    return broken;
}

class SoakRun : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        engine::ResetPlatformForTests();
        engine::Clock::Set({2026, 12, 23, 18, 33, 34});
    }
    // The clock is shared by the whole process, so it is set running again for the tests that
    // follow.
    void TearDown() override { engine::Clock::Resume(); }
};

// A save and a restart give back the model, the frame counters and a fresh draw stream
// (a restart would replay the seed's first draws every day).
void SaveAndReload(Simulation& sim, int seed, int day) {
    // This reference belongs to the manager from before the reload; after Reload the manager is
    // fetched again and this one is no longer used.
    GameManager& before = sim.manager();
    before.SaveGame();
    // Taken after SaveGame, so anything saving itself changes in the model is part of the text on
    // both sides.
    const std::string saved = ToJsonText(ManagerAccess::game_data(before));
    // The timer and the save counter live in the manager outside the compared model, so they are
    // read here and put back after the reload.
    const float timer = ManagerAccess::states_update_timer(before);
    const int cycles = ManagerAccess::cycles_to_save(before);
    sim.Reload();
    GameManager& after = sim.manager();
    // A failed ASSERT leaves only this function; the caller has to ask HasFatalFailure to stop the
    // run.
    ASSERT_EQ(ToJsonText(ManagerAccess::game_data(after)), saved)
        << "seed " << seed << ", day " << day << ": the reloaded model differs";
    ManagerAccess::states_update_timer(after) = timer;
    ManagerAccess::cycles_to_save(after) = cycles;
    // Each pair of seed and day gives its own number as long as days stay below 1000003: seed 2 on
    // day 5 gives 2000011. The cast comes before the multiplication, so the product is computed in
    // 64 bits.
    ManagerAccess::random(after).Seed(static_cast<std::uint64_t>(seed) * 1000003u +
                                      static_cast<std::uint64_t>(day));
}

TEST_P(SoakRun, RulesKeepTheirPromisesAndSavesRoundTrip) {
    const int seed = GetParam();
    const SoakPlan plan = Plan();
    SimOptions options;
    options.seed = static_cast<std::uint64_t>(seed);
    options.assets = testing::AssetsFolder();
    Simulation sim(options);

    // The starting values are taken before the first frame, so the comparisons in the loop have
    // something to differ from.
    int last_day = sim.Row().day;
    long last_decision = sim.player().decisions();
    std::uint64_t frames = 0;
    while (sim.Row().day < plan.days) {
        // Must be read before the frame: a timer that is higher afterwards is how a state tick is
        // recognised.
        const float timer = ManagerAccess::states_update_timer(sim.manager());
        sim.Frame();
        ++frames;
        // Only a state tick, a new day or a decision of the player changes the model.
        const GameManager& gm = sim.manager();
        const int day = sim.Row().day;
        const bool ticked = ManagerAccess::states_update_timer(gm) > timer;
        // Skips the costly checks for a frame in which none of the three signs of change appeared.
        // Code that alters the model in some other way would need a sign of its own here, or its
        // effect would be noticed only at a later check.
        if (!ticked && day == last_day && sim.player().decisions() == last_decision) continue;
        last_decision = sim.player().decisions();
        const auto broken = BrokenPromises(gm);
        if (!broken.empty()) {
            std::ostringstream all;
            for (const auto& b : broken) all << "\n  " << b;
            // FAIL returns from the test, so a model that broke a rule is neither saved nor played
            // on.
            FAIL() << "seed " << seed << ", day " << day << ", frame " << frames << ":"
                   << all.str();
        }
        // Comes after the checks, so only a model that passed them is saved and reloaded. A frame
        // that turns the day always gets here, because a new day prevents the skip above.
        if (day != last_day) {
            last_day = day;
            SaveAndReload(sim, seed, day);
            // Without this the loop would go on playing with a model already known to differ from
            // its save.
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_EQ(sim.errors(), 0) << "seed " << seed << ": the log reported errors, first: "
                               << (sim.first_problems().empty() ? "" : sim.first_problems()[0]);
    // The player must have played, not idled: work of every kind was done.
    const auto& t = sim.player().tally();
    EXPECT_GT(t.contracts, 0) << "seed " << seed;
    EXPECT_GT(t.quests, 0) << "seed " << seed;
    // Courses and research are demanded only of runs of at least 150 days: the default 30 days
    // skip this, the long plan's 2000 do not.
    if (plan.days >= 150) {
        EXPECT_GT(t.courses, 0) << "seed " << seed;
        EXPECT_GT(t.research, 0) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakRun, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<int>& p) {
                             // Gives names such as seed3, so one seed can be picked with a test
                             // filter. The names must be unique and hold only letters, digits and
                             // underscores.
                             return "seed" + std::to_string(p.param);
                         });

}  // namespace
}  // namespace quill
