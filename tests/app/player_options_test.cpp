// The player's options seen in the office: number notation, the UI scale.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/culture.h"
#include "model/record_json.h"
#include "office_fixture.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

// Checks that short notation changes only how the HUD writes an amount, by comparing its labels in
// two languages with the figure read back from the save.
class PlayerOptionsTest : public testing::OfficeFixture {};

TEST_F(PlayerOptionsTest, ShortNotationShowsTheHudsFiguresInBothLanguagesAndLeavesTheSaveExact) {
    StartSession("quill_options_");
    ManagerAccess::game_settings(gm()).number_notation = static_cast<int>(Notation::Short);
    model().player_info.money = 1e15;
    model().player_info.diamonds = 12345;
    Open();
    EXPECT_EQ(Text("Canvas/HUD/MoneyLabel"), "$1\u00A0Qa");
    EXPECT_EQ(Text("Canvas/HUD/RocketsLabel"), "12.3\u00A0K");

    ManagerAccess::locale()->SetLocalizationID(1);
    model().player_info.money = 1234567.0e9;
    gm().AddMoney(0, false);
    EXPECT_EQ(Text("Canvas/HUD/MoneyLabel"), "$1.23\u00A0квадрлн");
    gm().SaveGame();
    gm().WritePendingSave();
    const GameModel saved =
        FromJsonText<GameModel>(*gm().LoadConfigs(GameManager::GameDataPath(), true));
    EXPECT_EQ(saved.player_info.money, 1234567.0e9);

    // The default keeps the grouped figures up to fifteen digits, all a double holds exactly;
    // past them it says what is known, in the short notation.
    ManagerAccess::game_settings(gm()).number_notation = static_cast<int>(Notation::Grouped);
    gm().AddMoney(0, false);
    EXPECT_EQ(Text("Canvas/HUD/MoneyLabel"), "$1.23\u00A0квадрлн");
    ManagerAccess::locale()->SetLocalizationID(0);
    model().player_info.money = 999999999999999;
    gm().AddMoney(0, false);
    EXPECT_EQ(Text("Canvas/HUD/MoneyLabel"), "$999,999,999,999,999");
    model().player_info.money = 1e33;
    gm().AddMoney(0, false);
    EXPECT_EQ(Text("Canvas/HUD/MoneyLabel"), "$1\u00A0Dc");
    // A figure whose digits do not fit its box even at the smallest size reads short by itself.
    model().player_info.diamonds = 999;
    gm().AddDiamonds(0, false);
    EXPECT_EQ(Text("Canvas/HUD/RocketsLabel"), "999");
    model().player_info.diamonds = 12345678;
    gm().AddDiamonds(0, false);
    EXPECT_EQ(Text("Canvas/HUD/RocketsLabel"), "12.3\u00A0M");
}

TEST_F(PlayerOptionsTest, TheUiScaleStartsFromTheWindowsSizeStepsByAQuarterAndIsKept) {
    // A 1280x720 window draws the canvas at two thirds: its panels start half as large again.
    const std::vector<std::tuple<int, int, int>> windows{
        {1280, 720, 150},  {1366, 768, 150},  {1600, 900, 125}, {1920, 1080, 100},
        {3840, 2160, 100}, {2560, 1080, 100}, {800, 600, 200},  {0, 0, 100}};
    for (const auto& [w, h, percent] : windows)
        EXPECT_EQ(GameManager::DefaultUiScale(w, h), percent) << w << "x" << h;
    EXPECT_EQ(GameManager::NextUiScale(100), 125);
    EXPECT_EQ(GameManager::NextUiScale(175), 200);
    EXPECT_EQ(GameManager::NextUiScale(200), 100);

    StartSession("quill_options_");
    EXPECT_EQ(gm().UiScale(), 100);  // none chosen yet
    for (const int refused : {75, 110, 225, 0}) gm().SetUiScale(refused);
    EXPECT_EQ(ManagerAccess::game_settings(gm()).ui_scale, 0);
    gm().SetUiScale(175);
    gm().SaveSettings();
    session_->Reload();
    EXPECT_EQ(gm().UiScale(), 175);
    Open();
    EXPECT_FLOAT_EQ(session_->engine().ui_scale(), 1.75f);
    // A settings file from before the option, or edited by hand, reads as the default.
    ManagerAccess::game_settings(gm()).ui_scale = 130;
    Frames(1);
    EXPECT_FLOAT_EQ(session_->engine().ui_scale(), 1.0f);
}

}  // namespace
}  // namespace quill
