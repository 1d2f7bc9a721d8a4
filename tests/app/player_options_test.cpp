// The player's options seen in the office: number notation.
#include <gtest/gtest.h>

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
    // A zero gain makes the label follow the amount written straight into the model: 1234567.0e9
    // is about 1.23 quadrillion.
    gm().AddMoney(0, false);
    EXPECT_EQ(Text("Canvas/HUD/MoneyLabel"), "$1.23\u00A0квадрлн");
    gm().SaveGame();
    gm().WritePendingSave();
    const GameModel saved =
        FromJsonText<GameModel>(*gm().LoadConfigs(GameManager::GameDataPath(), true));
    // Compared exactly, so a save holding the rounded 1.23e15 would fail.
    EXPECT_EQ(saved.player_info.money, 1234567.0e9);

    // The default keeps the grouped figures.
    ManagerAccess::game_settings(gm()).number_notation = static_cast<int>(Notation::Grouped);
    gm().AddMoney(0, false);
    EXPECT_EQ(Text("Canvas/HUD/MoneyLabel"), "$1,234,567,000,000,000");
}

}  // namespace
}  // namespace quill
