// Saves in a running game: a frame writes once, after the whole action, and quitting or a
// restart loads what the last action saved.
#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "core/base64.h"
#include "core/fixture.h"
#include "core/manager_access.h"
#include "model/record_json.h"
#include "office_fixture.h"

namespace quill {
namespace {

class FrameSavesTest : public testing::OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_frame_saves_");
        model().player_info.tutorial_launched = false;
        model().player_info.player_created = true;
        // No tick or autosave of the day clock lands in the tested frames.
        model().is_paused = true;
        Open();
    }

    static int SavesLogged(const testing::LogCapture& log) {
        const std::string line =
            "Файл конфигураций успешно сохранен в: " + GameManager::GameDataPath().string();
        int n = 0;
        for (const auto& l : log.lines()) n += l.text == line;
        return n;
    }
    GameModel Saved() {
        const auto json =
            Base64Decode(engine::ReadWholeFile(GameManager::GameDataPath()).value_or(""));
        EXPECT_TRUE(json) << "no readable save";
        return json ? FromJsonText<GameModel>(*json) : GameModel{};
    }
};

TEST_F(FrameSavesTest, ABarMealWritesOnceWithItsQuestCountIncluded) {
    QuestItem quest;
    quest.type = "bar_item_purchased";
    quest.counter_max = 3;
    ManagerAccess::game_database(gm()).QuestsDB = {quest};
    model().quest_state = {0, 0};
    const double bought = model().stats.bar_item_purchased;
    const double exp = model().player_info.exp;
    Tap("Canvas/CityButton");
    Tap("Canvas/Map/BarButton");
    ASSERT_TRUE(Shown("Canvas/BarUI"));

    testing::LogCapture log;
    // The purchase pays, feeds, gives experience and counts for the quest, saving on the way.
    Tap("Canvas/BarUI/Card/Item0/BuyButton");
    ASSERT_EQ(model().quest_state.cuest_counter, 1);
    EXPECT_EQ(SavesLogged(log), 1);
    const GameModel saved = Saved();
    EXPECT_EQ(saved.quest_state.cuest_counter, 1);
    EXPECT_EQ(saved.stats.bar_item_purchased, bought + 1);
    EXPECT_GT(saved.player_info.exp, exp);
    EXPECT_EQ(ToJsonText(saved), ToJsonText(model()));
    session_->Reload();
    EXPECT_EQ(model().stats.bar_item_purchased, bought + 1);
}

TEST_F(FrameSavesTest, AFrameOfManySavesWritesOnceAndQuittingWritesWhatIsLeft) {
    testing::LogCapture log;
    // Outside a frame the session holds the save back until the next frame ends.
    gm().AddMoney(100, true);
    gm().AddDiamonds(5, true);
    gm().AddExp(1, true);
    EXPECT_EQ(SavesLogged(log), 0);
    Frames(1);
    EXPECT_EQ(SavesLogged(log), 1);
    Frames(3);
    EXPECT_EQ(SavesLogged(log), 1);

    gm().AddMoney(1234, true);
    const double money = gm().GetMoney();
    session_.reset();  // the app quits before another frame
    session_ = std::make_unique<Session>(SessionOptions{testing::AssetsFolder(), data_, 7});
    EXPECT_EQ(gm().GetMoney(), money);
}

TEST_F(FrameSavesTest, WhileSavesFailTheOfficeSaysWhyInEitherLanguage) {
    const std::string banner = "Canvas/SaveFailedNotice/Banner";
    struct Case {
        int language;
        const char* text;
    };
    const Case cases[] = {
        {0, "Progress can't be saved: no permission to write the data folder"},
        {1, "Прогресс не сохраняется: нет прав на запись в папку данных"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ManagerAccess::locale()->SetLocalizationID(c.language);
        EXPECT_FALSE(Shown(banner));
        {
            testing::WriteRefusingFolder refuse(data_);
            if (!refuse.refusing()) GTEST_SKIP() << "this file system cannot refuse root's writes";
            gm().SaveGame();
            Frames(2);
            EXPECT_TRUE(Shown(banner));
            EXPECT_EQ(Text(banner + "/Text"), c.text);
            gm().SaveGame();
            Frames(30);
            EXPECT_TRUE(Shown(banner));  // for as long as the saves fail
        }
        gm().SaveGame();
        Frames(2);
        EXPECT_FALSE(Shown(banner));
    }
}

}  // namespace
}  // namespace quill
