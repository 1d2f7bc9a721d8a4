// The studio sold with the game services configured: an achievement of the first career is
// still unlocked after the sale and a reload, and the cloud copy carries the legacy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/script_runner.h"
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

}  // namespace
}  // namespace quill
