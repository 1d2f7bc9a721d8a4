// Contracts: the day's offers, taking one, the tick, pay or fine at the end, and skips.
#include <gtest/gtest.h>

#include <set>

#include "core/manager_access.h"
#include "core/operations.h"
#include "work_fixture.h"

namespace quill::testing {
namespace {

constexpr int kDevelopment = 1;  // PerksDB place of "development"
constexpr int kDesign = 2;

// n / 2 to the nearest integer, a half going to the even neighbour, in integers only.
long long HalfToEven(long long n) {
    const long long q = n / 2;
    // Valid for n of zero or more. 151 gives q = 75, odd, so 76; 153 gives q = 76, even, so it
    // stays 76.
    return n % 2 == 0 ? q : (q % 2 == 0 ? q : q + 1);
}

// Builds offers by hand so that reward, volume and deadline are known, and starts contracts
// through TakeContract itself rather than by setting the work fields.
class ContractsTest : public WorkFixture {
  protected:
    ContractInfo Offer(int type, int value, double money, double exp, int days) {
        ContractInfo c;
        // The type is looked up in the current catalogue, so a test that replaces it with
        // UseContractTypes must do so before building offers.
        c.contractType =
            ManagerAccess::game_database(gm()).ContractType(static_cast<std::size_t>(type));
        c.contractValue = value;
        c.moneyAdds = money;
        c.expAdds = exp;
        c.contractDeadline = days;
        return c;
    }
    // A running contract of `points` on one development need.
    void RunContract(int points, double money = 400, int days = 2) {
        UseContractTypes({{{kDevelopment, points}}, {{kDesign, 1}}});
        model().work_info.available_contracts = {Offer(0, 1, money, 30, days)};
        gm().TakeContract(0);
    }
};

TEST_F(ContractsTest, TutorialStepSevenOffersTheSingleFirstJob) {
    model().player_info.tutorial_launched = true;
    model().player_info.tutorial_step = 7;
    model().player_info.day_number = 4;
    model().work_info.latest_generation_day = 3;
    model().work_info.available_contracts = {ContractInfo{}, ContractInfo{}};
    EventRecorder events(gm());
    ForgetSave();

    gm().GetContractsState();

    const auto& w = model().work_info;
    ASSERT_EQ(w.available_contracts.size(), 1u);
    const ContractInfo& c = w.available_contracts[0];
    EXPECT_EQ(c.contractType.index, ManagerAccess::game_database(gm()).Components[0].index);
    EXPECT_EQ(c.contractType.Needs.size(),
              ManagerAccess::game_database(gm()).Components[0].Needs.size());
    EXPECT_EQ(c.contractValue, 2);
    EXPECT_EQ(c.moneyAdds, 250);
    EXPECT_EQ(c.expAdds, 20);
    EXPECT_EQ(c.contractDeadline, 5);
    // The tutorial resets the generation day to 0 instead of recording day 4.
    EXPECT_EQ(w.latest_generation_day, 0);
    EXPECT_TRUE(w.has_new_contracts);
    EXPECT_EQ(events.events(), std::vector<std::string>{"OnContractsUpdated"});
    EXPECT_EQ(Saved().work_info.available_contracts.size(), 1u);
}

TEST_F(ContractsTest, OffersAreFiveToSevenNeverOfTheLastType) {
    model().player_info.day_number = 9;
    const int types = static_cast<int>(ManagerAccess::game_database(gm()).Components.size());
    ASSERT_GE(types, 2);
    std::set<int> counts, seen_types;
    // Every run is on day 9, yet each call draws a new list, so the call itself doesn't skip a day
    // already generated.
    for (int run = 0; run < 120; ++run) {
        gm().GetContractsState();
        const auto& offers = model().work_info.available_contracts;
        counts.insert(static_cast<int>(offers.size()));
        for (const auto& c : offers) seen_types.insert(c.contractType.index);
    }
    EXPECT_EQ(counts, (std::set<int>{5, 6, 7}));
    EXPECT_EQ(*seen_types.begin(), 0);
    // The last type is left out: the highest index offered is types - 2, and the size check below
    // shows that all the others turn up.
    EXPECT_EQ(*seen_types.rbegin(), types - 2);
    EXPECT_EQ(seen_types.size(), static_cast<std::size_t>(types - 1));
    EXPECT_EQ(model().work_info.latest_generation_day, 9);
    EXPECT_TRUE(model().work_info.has_new_contracts);
}

TEST_F(ContractsTest, ACatalogueOfOneTypeAlwaysOffersIt) {
    // With a single type, leaving out the last would leave nothing to pick, so this case falls
    // back to index 0.
    UseContractTypes({{{kDevelopment, 3}}});
    gm().GetContractsState();
    for (const auto& c : model().work_info.available_contracts) EXPECT_EQ(c.contractType.index, 0);
}

TEST_F(ContractsTest, UpToLevelSevenEveryOfferHasVolumeOneWhateverTheStaff) {
    model().player_info.level = 7;
    Hire(3);
    Hire(3);
    // The head count is the player plus all three employees, the one on holiday included, which
    // gives the 4 used below.
    Hire(3, true);
    for (int run = 0; run < 50; ++run) {
        gm().GetContractsState();
        for (const auto& c : model().work_info.available_contracts) {
            EXPECT_EQ(c.contractValue, 1);
            // Pay still grows with the head count (4 here).
            EXPECT_EQ(static_cast<long long>(c.moneyAdds) % 4, 0);
        }
    }
}

// Level 9 with two employees, one of them on holiday: head count 3, volume factor 6.
// Each offer is replayed from a copy of the generator, in the order the draws are made.
TEST_F(ContractsTest, LevelNineWithTwoEmployeesScalesVolumeAndPay) {
    model().player_info.level = 9;
    Hire(2);
    Hire(2, true);
    EmptyPlace();
    const int types = static_cast<int>(ManagerAccess::game_database(gm()).Components.size());
    std::set<int> volumes;
    for (int run = 0; run < 40; ++run) {
        // The copy has to be taken before the call, while both generators are in the same state.
        // From then on every draw must be repeated in the same order and with the same limits, or
        // the later values no longer match.
        engine::Random replay = ManagerAccess::random(gm());
        gm().GetContractsState();
        const auto& offers = model().work_info.available_contracts;
        // The upper limit of Range is exclusive: Range(5, 8) gives 5, 6 or 7.
        ASSERT_EQ(static_cast<int>(offers.size()), replay.Range(5, 8));
        for (const auto& c : offers) {
            EXPECT_EQ(c.contractType.index, replay.Range(0, types - 1));
            const int r = replay.Range(1, 4);
            // Evaluated left to right in integers: r = 2 gives 18 / 3 = 6, times 6 = 36.
            EXPECT_EQ(c.contractValue, 9 * r / 3 * 6);
            volumes.insert(c.contractValue);
            const int money_r = replay.Range(150, 250);
            // Halving and rounding come before the head count. For a draw of 151, 9 x 151 = 1359,
            // half is 679.5, rounded to 680, times 3 is 2040.
            EXPECT_EQ(c.moneyAdds, HalfToEven(9LL * money_r) * 3);
            const int exp_r = replay.Range(30, 50);
            EXPECT_EQ(c.expAdds, HalfToEven(9LL * exp_r));
            const int days = replay.Range(1, 4);
            EXPECT_EQ(c.contractDeadline, days);
            EXPECT_GE(days, 1);
            EXPECT_LE(days, 3);
        }
    }
    EXPECT_EQ(volumes, (std::set<int>{18, 36, 54}));
}

// A seed whose first offer draws `wanted` as its reward figure at level 1.
std::uint64_t SeedForFirstReward(int wanted, int types) {
    for (std::uint64_t seed = 1; seed < 200000; ++seed) {
        engine::Random r(seed);
        r.Range(5, 8);
        // The draws before the reward must match the generator's order: number of offers, then
        // type. No volume is drawn, as offers have a fixed volume at level 1.
        r.Range(0, types - 1);
        if (r.Range(150, 250) == wanted) return seed;
    }
    ADD_FAILURE() << "no seed draws " << wanted;
    return 0;
}

TEST_F(ContractsTest, RewardHalvesRoundToTheEvenNeighbour) {
    model().player_info.level = 1;
    const int types = static_cast<int>(ManagerAccess::game_database(gm()).Components.size());
    struct Case {
        int r;
        double reward;
    };
    // 75.5 and 76.5 both become 76, whereas rounding halves up would give 76 and 77. 150 divides
    // evenly and checks the case without a half.
    for (const Case c : {Case{151, 76}, Case{153, 76}, Case{155, 78}, Case{150, 75}}) {
        ManagerAccess::random(gm()).Seed(SeedForFirstReward(c.r, types));
        gm().GetContractsState();
        EXPECT_EQ(model().work_info.available_contracts.at(0).moneyAdds, c.reward) << "r " << c.r;
    }
}

TEST_F(ContractsTest, TakingAnOfferFillsTheSlotAndKeepsTheOtherOffersInOrder) {
    UseContractTypes({{{kDevelopment, 4}, {kDesign, 3}}, {{kDesign, 1}}});
    model().player_info.day_number = 12;
    model().player_info.is_sleep = true;
    model().player_info.is_playing = true;
    model().work_info.available_contracts = {Offer(1, 1, 100, 10, 1), Offer(0, 5, 900, 45, 3),
                                             Offer(1, 2, 300, 20, 2)};
    EventRecorder events(gm());
    ForgetSave();

    gm().TakeContract(1);

    const auto& w = model().work_info;
    EXPECT_TRUE(w.work_started);
    EXPECT_TRUE(w.is_contract);
    EXPECT_TRUE(model().player_info.is_work);
    EXPECT_FALSE(model().player_info.is_sleep);
    EXPECT_FALSE(model().player_info.is_playing);
    EXPECT_EQ(w.currentContract.moneyAdds, 900);
    EXPECT_EQ(w.contract_deadline, 15);
    ASSERT_EQ(w.generatedContract.size(), 3u);
    EXPECT_EQ(w.generatedContract[0].perkID, kDevelopment);
    // Each need is the type's figure times the volume: 4 x 5 = 20 and 3 x 5 = 15, which add up to
    // the 35 of max_points.
    EXPECT_EQ(w.generatedContract[0].NeedValue, 20);
    EXPECT_EQ(w.generatedContract[1].perkID, kDesign);
    EXPECT_EQ(w.generatedContract[1].NeedValue, 15);
    // The slot has three entries even for a type with two needs; the third is zero and adds
    // nothing to the total.
    EXPECT_EQ(w.generatedContract[2].NeedValue, 0);
    EXPECT_EQ(w.current_points, 0);
    EXPECT_EQ(w.max_points, 35);
    ASSERT_EQ(w.available_contracts.size(), 2u);
    EXPECT_EQ(w.available_contracts[0].moneyAdds, 100);
    EXPECT_EQ(w.available_contracts[1].moneyAdds, 300);
    EXPECT_EQ(events.events(), std::vector<std::string>{"OnContractStarted"});
    EXPECT_EQ(Saved().work_info.max_points, 35);
}

TEST_F(ContractsTest, TakingTheLastOfferLeavesNoneAndABrokenPcKeepsThePlayerAway) {
    UseContractTypes({{{kDevelopment, 4}}, {{kDesign, 1}}});
    model().room_state.is_damaged = true;
    model().work_info.available_contracts = {Offer(0, 1, 100, 10, 1)};
    gm().TakeContract(0);
    EXPECT_TRUE(model().work_info.available_contracts.empty());
    EXPECT_TRUE(model().work_info.work_started);
    // The contract starts all the same; only the player's working flag stays off.
    EXPECT_FALSE(model().player_info.is_work);
}

// Points per tick from one need, by perk value and general state, before staff.
TEST_F(ContractsTest, TickPointsFollowThePerkAndHowThePlayerFeels) {
    struct Case {
        int perk, state, points;
    };
    // State 2 adds 2 to the perk, state 1 leaves it as it is, and state 0 halves it with halves
    // going up: 3 gives 2, 1 gives 1, 0 gives 0.
    for (const Case c : {Case{3, 2, 5}, Case{3, 1, 3}, Case{3, 0, 2}, Case{2, 0, 1}, Case{1, 0, 1},
                         Case{0, 0, 0}, Case{0, 2, 2}}) {
        // Taking a fresh contract sets the points back to zero for each case, and 1000 points are
        // far more than one tick reaches here.
        RunContract(1000);
        model().player_info.development = c.perk;
        Feel(c.state);
        gm().ProcessContract();
        EXPECT_EQ(model().work_info.current_points, c.points)
            << "perk " << c.perk << " state " << c.state;
    }
}

TEST_F(ContractsTest, EachNeedReadsItsPerkAndActiveStaffAddTheirPower) {
    UseContractTypes({{{kDevelopment, 500}, {kDesign, 500}}, {{kDesign, 1}}});
    model().work_info.available_contracts = {Offer(0, 1, 100, 10, 1)};
    gm().TakeContract(0);
    model().player_info.development = 4;
    model().player_info.design = 2;
    Feel(1);
    Hire(5);
    Hire(7, true);
    EmptyPlace();
    EventRecorder events(gm());

    gm().ProcessContract();

    // State 1 leaves both perks unchanged. The active employee's 5 counts once per tick, not once
    // per need, and the 7 of the one on holiday is left out.
    EXPECT_EQ(model().work_info.current_points, 4 + 2 + 5);
    EXPECT_EQ(events.events(), std::vector<std::string>{"OnContractProcessed"});
}

TEST_F(ContractsTest, TheBarIsClampedAndTheNextTickPays) {
    RunContract(10, 400, 2);
    model().player_info.development = 20;
    Feel(2);
    // The tick is worth 20 + 2 = 22 points, cut to the bar's 10. Filling the bar doesn't end the
    // contract in the same tick.
    gm().ProcessContract();
    EXPECT_EQ(model().work_info.current_points, 10);
    EXPECT_TRUE(model().work_info.work_started);
}

TEST_F(ContractsTest, FinishingOnTheDeadlineDayPaysAndADayLateCostsAQuarter) {
    struct Case {
        int days_after_deadline;
        double money_after, latest_money;
        bool on_time;
    };
    // Taken on day 10 with 2 days, the contract is due on day 12, so the cases finish on days 11,
    // 12 and 13. A late finish loses the 400 and costs 400 / 4 = 100 more: 5000 becomes 4900.
    for (const Case c :
         {Case{-1, 5400, 400, true}, Case{0, 5400, 400, true}, Case{1, 4900, -100, false}}) {
        model().player_info.day_number = 10;
        model().player_info.money = 5000;
        model().player_info.exp = 0;
        model().player_info.level = 20;  // no level-up in the way
        model().research.points = 0;
        CountQuest("contract_complete");
        RunContract(5, 400, 2);
        model().work_info.current_points = 5;
        model().player_info.day_number = 12 + c.days_after_deadline;
        EventRecorder events(gm());
        ForgetSave();

        gm().ProcessContract();

        const auto& w = model().work_info;
        EXPECT_EQ(model().player_info.money, c.money_after) << c.days_after_deadline;
        EXPECT_EQ(w.latest_money, c.latest_money);
        EXPECT_EQ(w.deadline_complete, c.on_time);
        // Experience, research points and quest progress come out the same whether on time or
        // late.
        EXPECT_EQ(w.latest_exp, 30);
        EXPECT_EQ(model().player_info.exp, 30);
        EXPECT_EQ(model().research.points, 2);
        EXPECT_EQ(QuestCount(), 1);
        EXPECT_FALSE(w.work_started);
        EXPECT_FALSE(w.is_contract);
        EXPECT_FALSE(model().player_info.is_work);
        EXPECT_EQ(w.current_points, 0);
        EXPECT_EQ(w.max_points, 0);
        EXPECT_TRUE(w.generatedContract.empty());
        EXPECT_EQ(w.currentContract.moneyAdds, 0);
        EXPECT_EQ(events.events().back(), "OnContractEnded");
        EXPECT_EQ(events.count("OnResPointsAdded"), 1);
    }
    EXPECT_EQ(Saved().player_info.money, 4900);
}

TEST_F(ContractsTest, APartialSkipAddsAQuarterRoundedToEvenAndClamps) {
    struct Case {
        int max, before, after;
    };
    // A quarter of 10 is 2.5, rounded to 2; of 14 it is 3.5, rounded to 4; of 3 it is 0.75,
    // rounded to 1. From 9, adding 2 would pass 10, so the result is cut to 10.
    for (const Case c : {Case{10, 0, 2}, Case{14, 0, 4}, Case{10, 9, 10}, Case{3, 0, 1}}) {
        RunContract(c.max);
        model().work_info.current_points = c.before;
        ManagerAccess::_CompleteSkipContract(gm(), false);
        EXPECT_EQ(model().work_info.current_points, c.after) << c.max << " from " << c.before;
    }
}

TEST_F(ContractsTest, ARocketSkipFillsTheBarButPaysOnlyAtTheNextTick) {
    RunContract(40, 400, 2);
    model().player_info.diamonds = 30;
    CountQuest("work_speedup");
    EventRecorder events(gm());
    ForgetSave();

    gm().SkipContract(false);

    EXPECT_EQ(model().player_info.diamonds, 5);
    EXPECT_EQ(model().work_info.current_points, 40);
    EXPECT_EQ(model().player_info.money, 5000);
    EXPECT_TRUE(model().work_info.work_started);
    EXPECT_EQ(QuestCount(), 1);
    EXPECT_EQ(events.count("OnContractProcessed"), 1);
    EXPECT_EQ(events.count("OnContractEnded"), 0);
    EXPECT_EQ(Saved().work_info.current_points, 40);

    // Payment needs its own tick, which finds the bar full: 5000 + 400 = 5400.
    gm().ProcessContract();
    EXPECT_EQ(model().player_info.money, 5400);
    EXPECT_FALSE(model().work_info.work_started);
}

TEST_F(ContractsTest, AScriptGetsAClearErrorForAnOfferThatIsNotThere) {
    RunContract(10);
    model().work_info.available_contracts = {Offer(0, 1, 100, 10, 1)};
    const auto& ops = GameManager::Operations();
    // With one offer only index 0 is valid. Both failed calls must leave the list as it was, and
    // the call with 0 then succeeds although a contract is already running.
    EXPECT_THROW(ops.Call(gm(), "TakeContract", {Json(1)}), OperationError);
    EXPECT_THROW(ops.Call(gm(), "TakeContract", {Json(-1)}), OperationError);
    EXPECT_EQ(model().work_info.available_contracts.size(), 1u);
    ops.Call(gm(), "TakeContract", {Json(0)});
    EXPECT_TRUE(model().work_info.available_contracts.empty());
}

}  // namespace
}  // namespace quill::testing
