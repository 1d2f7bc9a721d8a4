// The automatic player's panels: the checks they make before calling the rules, the calls in
// the order the office makes them, the tutorial played through, and the sim's table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/sim.h"
#include "core/game_manager.h"
#include "core/manager_access.h"
#include "test_support.h"

namespace quill {
namespace {

// Exercises the automatic player against real simulations. The fixture builds one with a fixed
// seed, moves its model past the tutorial and exposes the manager, model and player, so a test can
// set money, level or needs, call a panel and compare the model afterwards. The later tests create
// their own simulations for longer runs: the tutorial, a session break, repeatability by seed,
// saving, and the sim command with its exit codes. Platform state outlives a simulation, so it is
// reset before one is built.
class AutoplayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetPlatformForTests();
        SimOptions o;
        o.seed = 5;
        o.assets = testing::AssetsFolder();
        sim_ = std::make_unique<Simulation>(o);
        // Past the tutorial, with a working PC, so each panel stands on its own.
        auto& p = model().player_info;
        p.tutorial_launched = false;
        p.tutorial_step = 18;
        // No quest is current, so a test that needs one sets it up itself.
        model().quest_state.current_quest = -1;
    }
    GameManager& gm() { return sim_->manager(); }
    GameModel& model() { return ManagerAccess::game_data(sim_->manager()); }
    Autoplayer& player() { return sim_->player(); }

    // Held by pointer because it can be built only after SetUp has reset the platform. The
    // references the helpers return are valid only while it lives.
    std::unique_ptr<Simulation> sim_;
};

TEST_F(AutoplayerTest, PanelsRefuseWhatCannotBePaidAndChangeNothing) {
    auto& p = model().player_info;
    p.money = 100;
    p.diamonds = 4;
    p.eat = 50;
    // The whole model is compared as text, so a refused purchase that altered any serialized field
    // would show, not just one that took money.
    const std::string before = ToJsonText(model());
    EXPECT_FALSE(player().BuyFridgeItem(0));     // 150
    EXPECT_FALSE(player().BuyBarElement(0));     // 500
    EXPECT_FALSE(player().BuyEnergizer(2));      // 5 rockets
    EXPECT_FALSE(player().BuyBusiness(0));       // 25000
    EXPECT_FALSE(player().BuyStoreElement(0));   // 425000
    EXPECT_FALSE(player().BuyCourse(0));         // 1500
    EXPECT_FALSE(player().BuyPCPart(false, 0));  // 1500
    EXPECT_FALSE(player().BuyConsultingUpdate());
    EXPECT_EQ(ToJsonText(model()), before);
    // Each of the eight calls above must count as exactly one refusal.
    EXPECT_EQ(player().tally().refused, 8);
}

TEST_F(AutoplayerTest, ABarVisitPaysEndsTheActivityAndLeavesTheMap) {
    auto& p = model().player_info;
    p.money = 1000;
    p.heal = 50;
    p.sleep = 60;
    // The chat is started first so that the check on is_chating below proves the visit ended it.
    gm().GoToChat();
    p.communication = 70;
    // The quest table is replaced by a single quest on bar purchases, so one visit must move the
    // counter from 0 to 1 whatever the shipped quests are.
    ManagerAccess::game_database(gm()).QuestsDB = {QuestItem{"bar_item_purchased", 5, 0, 0, 0}};
    model().quest_state = {0, 0};
    const double exp = p.exp;
    ASSERT_TRUE(player().BuyBarElement(3));
    // The visit costs 850 of the 1000. It also adds 15 to heal, from 50 to 65, and takes 5 from
    // sleep, from 60 to 55.
    EXPECT_EQ(p.money, 150);
    EXPECT_EQ(p.heal, 65);
    EXPECT_EQ(p.sleep, 55);
    EXPECT_EQ(p.exp, exp + 20);
    EXPECT_FALSE(p.is_chating);
    EXPECT_FALSE(p.is_on_map);
    EXPECT_EQ(model().quest_state.cuest_counter, 1);

    p.sleep = 4;  // too tired: the energizer panel opens instead
    EXPECT_FALSE(player().BuyBarElement(3));
    EXPECT_EQ(p.money, 150);
}

TEST_F(AutoplayerTest, OneJobAtATime) {
    auto& p = model().player_info;
    // Money, level and research points are set high so that the refusals below come from the
    // running job and not from a lack of means.
    p.money = 1e9;
    p.level = 40;
    model().research.points = 1000;
    // Fills the list of available contracts; the assertion after it stops the test before index 0
    // is used on an empty list.
    gm().GetContractsState();
    ASSERT_FALSE(model().work_info.available_contracts.empty());
    ASSERT_TRUE(player().TakeContract(0));
    const std::string running = ToJsonText(model().work_info);
    EXPECT_FALSE(player().TakeContract(0));
    EXPECT_FALSE(player().BuyCourse(0));
    EXPECT_FALSE(player().BuyResearch(0, 0));
    // The same list and plan start a project in the next test, so here only the running contract
    // stands in the way.
    model().research.list = {{0, 0, true, 0}, {1, 1, true, 0}, {2, 3, true, 0}, {3, 0, true, 0}};
    EXPECT_FALSE(player().StartProject({0, 0, 1, 2, 3, 0}));
    // The refused calls must leave the running job as it was, not merely return false.
    EXPECT_EQ(ToJsonText(model().work_info), running);
}

TEST_F(AutoplayerTest, AProjectIsPricedByTheGame) {
    auto& p = model().player_info;
    p.money = 1e6;
    model().research.list = {{0, 0, true, 0}, {1, 1, true, 0}, {2, 3, true, 0}, {3, 0, true, 0}};
    const Autoplayer::ProjectPlan plan{0, 0, 1, 2, 3, 0};
    // The price comes from the game's own rule and not from a constant, so a change of balance
    // does not break the test. It is read before the project starts.
    const double price = gm().GetProjectPrice(plan.Project());
    EXPECT_EQ(plan.Price(gm()), price);
    ASSERT_TRUE(player().StartProject(plan));
    EXPECT_EQ(p.money, 1e6 - price);
    EXPECT_TRUE(model().work_info.is_project);
    EXPECT_EQ(model().work_info.max_points, gm().GetProjectPoints(plan.Project()));
    EXPECT_EQ(model().project.steps_to_review, 1);
    // An item not opened is not offered by the wizard.
    model().work_info = WorkState{};
    // The work state has just been cleared, so the refusal is not due to a running job. The plan
    // differs from the accepted one only in its second number, which names an item missing from
    // the research list.
    EXPECT_FALSE(player().StartProject({0, 1, 1, 2, 3, 0}));
}

TEST_F(AutoplayerTest, OfficesAddPlacesOnceAndFromTheirLevel) {
    auto& p = model().player_info;
    p.money = 200000;
    p.level = 7;
    // The money already covers the price here, which leaves the level as the reason for the
    // refusal.
    EXPECT_FALSE(player().BuyOffice(0));  // locked below level 8
    p.level = 8;
    ASSERT_TRUE(player().BuyOffice(0));
    // The office costs 45000 of the 200000.
    EXPECT_EQ(p.money, 155000);
    EXPECT_EQ(model().team.max_team, 2);
    EXPECT_EQ(model().game_state.current_room, 1);
    // The remaining 155000 would pay for it again, so this refusal comes from ownership, and the
    // place count must stay at 2.
    EXPECT_FALSE(player().BuyOffice(0));  // owned
    EXPECT_EQ(model().team.max_team, 2);
}

TEST(AutoplayerGame, PlaysTheTutorialThroughToTheQuests) {
    engine::ResetPlatformForTests();
    SimOptions o;
    o.seed = 2;
    o.assets = testing::AssetsFolder();
    Simulation sim(o);
    // A reference into the live model, so the loop below sees the tutorial flag change as frames
    // run.
    const auto& p = ManagerAccess::game_data(sim.manager()).player_info;
    EXPECT_TRUE(p.player_created);
    EXPECT_EQ(p.money, 25000);
    // The limit of 9600 frames turns a stuck tutorial into a failed check instead of an endless
    // loop.
    for (int frames = 0; p.tutorial_launched && frames < 16 * 600; ++frames) sim.Frame();
    EXPECT_FALSE(p.tutorial_launched);
    EXPECT_EQ(p.tutorial_step, 18);
    EXPECT_GE(ManagerAccess::game_data(sim.manager()).quest_state.current_quest, 0);
    EXPECT_NE(ManagerAccess::game_data(sim.manager()).room_state.pc_box, -1);
    EXPECT_NE(ManagerAccess::game_data(sim.manager()).room_state.pc_monitor, -1);
    EXPECT_EQ(sim.player().tally().contracts, 1);  // the tutorial's own contract
    EXPECT_GE(sim.player().tally().fridge, 1);
}

// The screen player closes the game after a session and comes back hours later: the day
// clock stood still meanwhile, and the office paid the time away once, as its welcome does.
TEST(AutoplayerGame, TheScreenPlayerComesBackAndIsPaidForTheTimeAway) {
    engine::ResetPlatformForTests();
    SimOptions o;
    o.seed = 3;
    o.assets = testing::AssetsFolder();
    o.policy = Policy::Screen;
    Simulation sim(o);
    EXPECT_EQ(sim.player().policy(), Policy::Screen);
    const auto offline = static_cast<std::size_t>(MoneyFlow::Offline);
    int level = 0, day = 0;
    // A session is at most an hour: fifteen game days.
    for (int frames = 0; sim.player().tally().sessions == 0 && frames < 16 * 240 * 16; ++frames) {
        // Level and day are noted before each frame, because the frame that ends the session also
        // handles the time away. After the loop they hold the values from just before that frame.
        level = ManagerAccess::game_data(sim.manager()).player_info.level;
        day = ManagerAccess::game_data(sim.manager()).player_info.day_number;
        sim.Frame();
    }
    ASSERT_EQ(sim.player().tally().sessions, 1);
    // Sessions start about 8:00, 13:00 and 20:00: hours away, the long-away band.
    EXPECT_GE(sim.player().tally().away_seconds, 3 * 3600);
    // The starts are 5, 7 and 12 hours apart and a session takes up to one hour, so the time away
    // is roughly 4 to 12 hours. The bounds of 3 and 14 leave room for starts that are only
    // approximate.
    EXPECT_LE(sim.player().tally().away_seconds, 14 * 3600);
    const bool cat = ManagerAccess::game_data(sim.manager()).game_state.has_kitty;
    // The pay is 1200 for each level, doubled with the cat: level 3 gives 3600, or 7200 with it. A
    // second payment for the same absence would break the equality.
    EXPECT_DOUBLE_EQ(sim.manager().Ledger().earned[offline], 1200.0 * level * (cat ? 2 : 1));
    // The last frame may itself cross into a new day, hence the one day allowed; hours away must
    // not add more.
    EXPECT_LE(ManagerAccess::game_data(sim.manager()).player_info.day_number, day + 1);
    // Time left shows that the next session has already begun.
    EXPECT_GT(sim.player().session_left(), 0);
}

// Plays the given number of days from a fresh platform and returns the printed rows, so two runs
// can be compared as plain text without state carried over from the first.
std::string Table(std::uint64_t seed, int days) {
    engine::ResetPlatformForTests();
    SimOptions o;
    o.seed = seed;
    o.assets = testing::AssetsFolder();
    Simulation sim(o);
    std::ostringstream out;
    for (int d = 0; d < days; ++d) {
        sim.RunDay();
        PrintSimRow(out, sim.Row());
    }
    return out.str();
}

TEST(AutoplayerGame, TheSameSeedPlaysTheSameGame) {
    const std::string first = Table(11, 3);
    EXPECT_EQ(Table(11, 3), first);
    // A different seed must change the table; otherwise the equality above would also hold for a
    // simulation that ignored its seed.
    EXPECT_NE(Table(12, 3), first);
}

TEST(AutoplayerGame, OnlyAGivenDataFolderIsWrittenEveryFrameAndFlushed) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("quill_sim_flush_" + std::to_string(::getpid()));
    // The run without a folder comes first, then the one with it; each starts from a reset
    // platform and its own flush count.
    for (const bool given : {false, true}) {
        engine::ResetPlatformForTests();
        int flushes = 0;
        // The observer holds a reference to flushes, so it has to be removed before that variable
        // goes out of scope at the end of the pass.
        engine::SetSyncObserverForTests([&](const std::filesystem::path&) { ++flushes; });
        SimOptions o;
        o.seed = 4;
        o.assets = testing::AssetsFolder();
        if (given) o.data_dir = dir;
        {
            Simulation sim(o);
            sim.RunDay();
            // A given folder is written every frame that saved; the run's own once a day.
            if (given) {
                EXPECT_GT(sim.saves(), 10);
            } else {
                EXPECT_EQ(sim.saves(), 1);
            }
        }
        // Checked after the inner block has destroyed the simulation, so a flush made during its
        // destruction is counted as well.
        EXPECT_EQ(flushes > 0, given) << flushes << " flushes";
        engine::SetSyncObserverForTests(nullptr);
    }
    std::filesystem::remove_all(dir);
}

TEST(SimCommand, WritesTheTableAndTheCsvAndRefusesBadArguments) {
    engine::ResetPlatformForTests();
    // The process ID in the name keeps test processes running at the same time from sharing a
    // file.
    const auto csv = std::filesystem::temp_directory_path() /
                     ("quill_sim_" + std::to_string(::getpid()) + ".csv");
    const std::string assets = testing::AssetsFolder().string();
    EXPECT_EQ(
        RunSimCommand({"--days", "2", "--seed", "3", "--csv", csv.string(), "--assets", assets},
                      nullptr),
        0);
    std::ifstream in(csv);
    std::string header, day1, day2, extra;
    std::getline(in, header);
    std::getline(in, day1);
    std::getline(in, day2);
    EXPECT_EQ(header,
              "day,level,money,rockets,fans,contracts,courses,research,projects,employees,quest");
    // rfind with position 0 can match only at the start, so this checks that the row begins with
    // day 1.
    EXPECT_EQ(day1.rfind("1,", 0), 0u) << day1;
    EXPECT_EQ(day2.rfind("2,", 0), 0u) << day2;
    // A failed third read proves that two days give exactly two rows.
    EXPECT_FALSE(std::getline(in, extra));
    std::filesystem::remove(csv);

    // Bad arguments return 2, where success returned 0. The four cases are a missing value, a
    // value that is not a number, an unknown option and an unknown policy.
    EXPECT_EQ(RunSimCommand({"--days"}, nullptr), 2);
    EXPECT_EQ(RunSimCommand({"--days", "many"}, nullptr), 2);
    EXPECT_EQ(RunSimCommand({"--weeks", "3"}, nullptr), 2);
    EXPECT_EQ(RunSimCommand({"--days", "2", "--policy", "best"}, nullptr), 2);
}

}  // namespace
}  // namespace quill
