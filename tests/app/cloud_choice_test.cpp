// The dialog between this device's game and an older cloud copy: shown at start with both
// games' figures, and each answer acted on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/base64.h"
#include "core/manager_access.h"
#include "model/record_json.h"
#include "office_fixture.h"

namespace quill {
namespace {

// The dialog lives under its own root, not under the Canvas that holds the office screens.
constexpr const char* kWindow = "CloudChoice/CloudChoiceWindow";

// The stream is a temporary, so the file is flushed and closed when the statement ends and is
// complete before a session reads it.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class CloudChoiceTest : public testing::OfficeFixture {
  protected:
    // A day-182 game on this device and a day-25 copy in the cloud folder, there before the
    // game starts.
    void StartWithStaleCloud(engine::SystemLanguage language) {
        // The reset comes first, so the language and the clock set after it are the ones the
        // session starts with.
        engine::ResetPlatformForTests();
        engine::Device::SetLanguage(language);
        engine::Clock::Set({2026, 12, 23, 18, 33, 34});
        // The process id and the test name keep runs side by side out of each other's folder; what
        // an earlier run left there is removed next.
        data_ = std::filesystem::temp_directory_path() /
                ("quill_cloud_choice_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_ / "cloud");
        // The relative `cloud` path names the folder inside the data folder, the same one that
        // Slot() reads.
        WriteText(data_ / "services.json",
                  R"({"game_services": {"application_id": "test", "cloud_folder": "cloud"}})");
        GameModel local;
        local.player_info.player_created = true;
        local.player_info.day_number = 182;
        local.player_info.level = 30;
        local.player_info.money = 1234567;
        local.game_state.latest_date = "12/23/2026 6:00:00 PM";
        // The local save is Base64 over the JSON text, while the cloud slot below holds plain
        // JSON.
        WriteText(data_ / "game_datas.qmf", Base64Encode(ToJsonText(local)));
        // The stale game starts as a copy of the local one, so the two differ only in the figures
        // set here.
        GameModel stale = local;
        stale.player_info.day_number = 25;
        stale.player_info.level = 9;
        stale.player_info.money = 4321;
        stale.game_state.latest_date = "12/20/2026 9:15:00 AM";
        WriteText(Slot(), ToJsonText(stale));
        // The session is made last because it looks for both saves when it starts; the frames then
        // give the dialog time to open.
        session_ = std::make_unique<Session>(SessionOptions{testing::AssetsFolder(), data_, 7});
        Frames(10);
    }
    std::filesystem::path Slot() const { return data_ / "cloud" / "quillmoor_2.json"; }
    // Reads the slot from disk, so it shows what really reached the cloud. A slot that cannot be
    // read counts as an empty record, and the day comparison then fails instead of a crash.
    int SlotDay() {
        return FromJsonText<GameModel>(engine::ReadWholeFile(Slot()).value_or("{}"))
            .player_info.day_number;
    }
    // `column` is "Local" or "Cloud", and `row` is the figure's name within that column.
    std::string Figure(const std::string& column, const std::string& row) {
        return Text(std::string(kWindow) + "/Card/" + column + "/" + row);
    }
};

TEST_F(CloudChoiceTest, BothGamesAreShownAndKeepingThisDevicesSendsItToTheCloud) {
    StartWithStaleCloud(engine::SystemLanguage::English);
    ASSERT_TRUE(Shown(kWindow));
    EXPECT_EQ(Text(std::string(kWindow) + "/Card/Header/Title"), "Cloud save");
    EXPECT_EQ(Figure("Local", "Day"), "182");
    EXPECT_EQ(Figure("Local", "Level"), "30");
    EXPECT_EQ(Figure("Local", "Money"), "$1,234,567");
    EXPECT_EQ(Figure("Local", "Saved"), "12/23/2026 6:00:00 PM");
    EXPECT_EQ(Figure("Cloud", "Day"), "25");
    EXPECT_EQ(Figure("Cloud", "Level"), "9");
    EXPECT_EQ(Figure("Cloud", "Money"), "$4,321");
    EXPECT_EQ(Figure("Cloud", "Saved"), "12/20/2026 9:15:00 AM");
    EXPECT_EQ(SlotDay(), 25);  // nothing went to the cloud while the dialog waited

    Tap(std::string(kWindow) + "/Card/KeepButton");
    Frames(10);
    EXPECT_FALSE(Shown(kWindow));
    // Keeping this device's game leaves day 182 in play and overwrites the day-25 slot.
    EXPECT_EQ(model().player_info.day_number, 182);
    EXPECT_EQ(SlotDay(), 182);
}

TEST_F(CloudChoiceTest, TakingTheCloudCopyInRussianReplacesTheGameAndKeepsThisOneAside) {
    StartWithStaleCloud(engine::SystemLanguage::Russian);
    ASSERT_TRUE(Shown(kWindow));
    EXPECT_EQ(Text(std::string(kWindow) + "/Card/Header/Title"), "Сохранение в облаке");
    EXPECT_EQ(Text(std::string(kWindow) + "/Card/CloudButton/Label"), "Взять копию из облака");
    EXPECT_EQ(Figure("Local", "Money"),
              "$1\u00a0"
              "234\u00a0"
              "567");  // no-break spaces

    Tap(std::string(kWindow) + "/Card/CloudButton");
    Frames(10);
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_EQ(model().player_info.day_number, 25);
    // The replaced game is set aside under a new name, so the choice does not destroy it.
    EXPECT_TRUE(std::filesystem::exists(data_ / "game_datas.qmf.before-cloud"));
    // The save file is decoded as well as the live model, since the cloud copy must also have
    // replaced the game on disk.
    const auto saved = Base64Decode(engine::ReadWholeFile(data_ / "game_datas.qmf").value_or(""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(FromJsonText<GameModel>(*saved).player_info.day_number, 25);
}

}  // namespace
}  // namespace quill
