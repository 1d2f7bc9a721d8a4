// The saved records' JSON form: order, defaults, tolerance and exact numbers.
#include <gtest/gtest.h>

#include "model/game_model.h"

namespace quill {
namespace {

TEST(RecordJson, FreshModelRoundTripsWithUnsetRecordsAsDefaults) {
    GameModel model;
    const std::string text = ToJsonText(model);
    GameModel back = FromJsonText<GameModel>(text);
    EXPECT_EQ(ToJsonText(back), text);
    EXPECT_EQ(back.work_info.currentContract.contractValue, 0);
    EXPECT_TRUE(back.work_info.currentContract.contractType.Needs.empty());
    EXPECT_EQ(back.player_info.money, 5000);
    EXPECT_EQ(back.quest_state.current_quest, -1);
    // Keys in declaration order, every one written.
    EXPECT_EQ(text.rfind("{\"is_paused\":false,\"game_state\":{\"privacy_shown\":false", 0), 0u);
    EXPECT_NE(text.find("\"available_contracts\":[]"), std::string::npos);
    EXPECT_NE(text.find("\"DetailSprite\":{\"instanceID\":0}"), std::string::npos);
}

TEST(RecordJson, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    auto p = FromJsonText<BasePlayer>(R"({"name":"Пётр","money":12.5,"mystery":[1,2,3]})");
    EXPECT_EQ(p.name, "Пётр");
    EXPECT_EQ(p.money, 12.5);
    EXPECT_EQ(p.energizer_time, 0);
    EXPECT_EQ(p.level, 1);
    EXPECT_TRUE(p.tutorial_launched);
}

TEST(RecordJson, DoubleExactAndFloatShortest) {
    BasePlayer p;
    p.money = 0.1;
    p.exp = 1.0 / 3.0;
    p.time = 0.1f;
    const std::string text = ToJsonText(p);
    EXPECT_NE(text.find("\"time\":0.1,"), std::string::npos) << text;
    auto back = FromJsonText<BasePlayer>(text);
    EXPECT_EQ(back.money, 0.1);
    EXPECT_EQ(back.exp, 1.0 / 3.0);
    EXPECT_EQ(back.time, 0.1f);
}

TEST(RecordJson, WrongShapesAreFormatErrors) {
    const char* bad[] = {
        "",                          // not JSON
        "[1,2]",                     // not an object
        R"({"money":"lots"})",       // text for a number
        R"({"level":2.5})",          // fraction for an integer
        R"({"level":99999999999})",  // out of 32-bit range
        R"({"is_sleep":1})",         // number for a bool
        R"({"name":null})",          // null for a text
    };
    for (const char* text : bad) {
        EXPECT_THROW(FromJsonText<BasePlayer>(text), RecordFormatError) << text;
    }
    EXPECT_THROW(FromJsonText<GameModel>(std::string(10000, '[')), RecordFormatError);
    EXPECT_THROW(FromJsonText<TeamInfo>(R"({"members":{}})"), RecordFormatError);
}

}  // namespace
}  // namespace quill
