// The studio sold with the game services configured: an achievement of the first career is
// still unlocked after the sale and a reload, and the cloud copy carries the legacy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/script_runner.h"
#include "app/sim.h"
#include "core/manager_access.h"
#include "model/game_model.h"
#include "test_support.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

fs::path TestsDir() {
    return std::getenv("QUILL_TESTS") ? std::getenv("QUILL_TESTS") : "tests";
}

TEST(LegacySale, AnAchievementOfTheFirstCareerAndTheCloudCopyOutliveTheSale) {
    engine::ResetPlatformForTests();
    engine::Clock::Set({2026, 12, 23, 18, 33, 34});
    const fs::path data =
        fs::temp_directory_path() /
        ("quill_legacy_sale_" + std::to_string(::getpid()) + "_" + std::to_string(std::rand()));
    fs::remove_all(data);
    fs::create_directories(data / "cloud");
    std::ofstream(data / "services.json")
        << R"({"game_services": {"application_id": "test", "cloud_folder": "cloud",
               "achievements": {"achievement_first_steps": "ACH_FIRST"}}})";
    const auto sale = engine::ReadWholeFile(TestsDir() / "scenarios" / "legacy_sale.qms");
    ASSERT_TRUE(sale);
    const std::string script =
        "call UnlockFirstRunAchievement\nadvance 0.5\n"
        "expect achievements.achievement_first_steps == true\n" +
        *sale +
        "advance 0.5\n"
        "expect achievements.achievement_first_steps == true\n";
    std::ostringstream out, err;
    {
        Session session({testing::AssetsFolder(), data, 3});
        ScriptRunner runner(session, out, err);
        EXPECT_EQ(runner.Run(script, "legacy_sale"), kScriptOk) << err.str() << out.str();
    }
    const auto slot = engine::ReadWholeFile(data / "cloud" / "quillmoor_2.json");
    ASSERT_TRUE(slot);
    const auto cloud = FromJsonText<GameModel>(*slot);
    EXPECT_EQ(cloud.legacy.careers, 1);
    ASSERT_EQ(cloud.legacy.hall_of_fame.size(), 1u);
    EXPECT_EQ(cloud.legacy.hall_of_fame[0].legacy_earned, 30);
    fs::remove_all(data);
}

// The automatic player sells only while the run asks for another career, then spends the
// points until no bonus level is within them.
TEST(LegacySale, TheAutomaticPlayerSellsForTheCareersAskedAndSpendsThePoints) {
    for (const int careers : {1, 2}) {
        SCOPED_TRACE(careers);
        engine::ResetPlatformForTests();
        SimOptions o;
        o.seed = 5;
        o.assets = testing::AssetsFolder();
        o.careers = careers;
        Simulation sim(o);
        GameModel& m = ManagerAccess::game_data(sim.manager());
        m.player_info.tutorial_launched = false;
        m.player_info.tutorial_step = 18;
        m.player_info.level = sim.manager().Shop().Legacy.level_need;
        m.game_state.office_2 = m.game_state.office_3 = true;
        m.stats.money_earn = 27000 * sim.manager().Shop().Legacy.points_unit;  // 30 points
        sim.player().Act();
        const GameManager& gm = sim.manager();
        EXPECT_EQ(sim.player().tally().sales, careers - 1);
        EXPECT_EQ(gm.Model().legacy.careers, careers - 1);
        if (careers == 1) continue;
        EXPECT_EQ(gm.Model().player_info.level, 1);
        const int left = gm.Model().legacy.points;
        EXPECT_LT(left, 30);
        EXPECT_GT(sim.player().tally().legacy_bonuses, 3);
        for (const auto key : kLegacyBonusKeys) {
            const int price = gm.GetLegacyPrice(std::string(key));
            EXPECT_TRUE(price == 0 || price > left) << key;
        }
    }
}

// A later career is sold only once it stands past where the last career that lasted 20 hours
// stood at its twentieth: its level and its money.
TEST(LegacySale, TheAutomaticPlayerSellsAgainOnlyPastTheLastTwentyHourMark) {
    engine::ResetPlatformForTests();
    SimOptions o;
    o.seed = 5;
    o.assets = testing::AssetsFolder();
    o.careers = 3;
    Simulation sim(o);
    const int threshold = sim.manager().Shop().Legacy.level_need;
    const auto stand = [&](int level, double money, int day) {
        GameModel& m = ManagerAccess::game_data(sim.manager());
        m.player_info.tutorial_launched = false;
        m.player_info.tutorial_step = 18;
        m.player_info.level = level;
        m.player_info.money = money;
        m.player_info.day_number = day;
        m.game_state.office_2 = m.game_state.office_3 = true;
        sim.player().Act();
        return sim.player().tally().sales;
    };
    // The first career is past its twentieth hour (300 days) when it sells.
    ASSERT_EQ(stand(threshold + 50, 5e7, 310), 1);
    struct Case {
        const char* what;
        int level;
        double money;
        int sales;
    } cases[] = {
        {"at the threshold, below the mark's level", threshold, 1e9, 1},
        {"past the mark's level, short of its money", threshold + 60, 1e6, 1},
        {"past both", threshold + 60, 1e9, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(stand(c.level, c.money, 40), c.sales) << c.what;
}

}  // namespace
}  // namespace quill
