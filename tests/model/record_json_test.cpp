// The saved records' JSON form: order, defaults, tolerance and exact numbers.
#include <gtest/gtest.h>

#include "model/game_model.h"

namespace quill {
namespace {

// Checks the JSON form of the saved records by writing them with ToJsonText and reading them back
// with FromJsonText. It covers a fresh model, partial and malformed input, number precision, and
// the history's kept text through a long series of edits. Wrong input must end in
// RecordFormatError, while absent keys simply leave the defaults in place.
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
    // Empty lists and unset references are written out too, not left out of the text.
    EXPECT_NE(text.find("\"available_contracts\":[]"), std::string::npos);
    EXPECT_NE(text.find("\"DetailSprite\":{\"instanceID\":0}"), std::string::npos);
}

TEST(RecordJson, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    auto p = FromJsonText<BasePlayer>(R"({"name":"Пётр","money":12.5,"mystery":[1,2,3]})");
    EXPECT_EQ(p.name, "Пётр");
    EXPECT_EQ(p.money, 12.5);
    // This and the two checks below cover keys absent from the text: level stays 1 and
    // tutorial_launched stays true, so a default need not be zero or false.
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
    // Widened to double, 0.1f would print as 0.10000000149011612. The comma in the searched text
    // makes sure the digits stop after 0.1.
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
    // Ten thousand open brackets must end in an ordinary format error and not exhaust the stack
    // through deep nesting.
    EXPECT_THROW(FromJsonText<GameModel>(std::string(10000, '[')), RecordFormatError);
    EXPECT_THROW(FromJsonText<TeamInfo>(R"({"members":{}})"), RecordFormatError);
}

// The history's entries keep their text between saves; whatever happens to the list, the
// text must be what the tree writer makes of it now.
TEST(RecordJson, KeptHistoryTextFollowsEveryChange) {
    GameHistory h;
    // Holds h by reference, so each call sees the edits made since the last one. Calls also leave
    // kept text behind for the next step to contend with, so the order of the steps is part of the
    // test.
    const auto check = [&h](const char* step) {
        EXPECT_EQ(ToJsonText(h), ToJson(h).dump()) << step;
    };
    for (int d = 0; d < 300; ++d) h.days.push_back({d, d * 1.5, d * 0.25, d * 10.0, 1 + d / 10});
    h.projects.push_back({"Звёзды", 1, 2, 80, 12, 1e6, 2.5e5, 10, 40});
    check("first save");
    h.days.push_back({300, 1e20, 0.1, 1e21, 999});
    check("a day appended");
    check("saved again as it is");
    h.days.back().level = 1000;
    check("the newest entry changed");
    h.days.pop_back();
    check("the newest entry dropped");
    // Takes the place of the dropped entry with the same day number but different money, so text
    // kept by position or day alone would be out of date.
    h.days.push_back({300, 2e20, 0.1, 1e21, 999});
    h.days.push_back({301, 3e20, 0.2, 2e21, 999});
    check("two days appended");
    h.projects.push_back({"Second \"one\"", 0, 1, 60, 3, 10, 20, 41, 50});
    h.projects.erase(h.projects.begin());
    h.projects.push_back({"Third", 2, 0, 70, 5, 100, 200, 51, 60});
    check("the oldest project dropped as new ones came");
    h.days[150].money = 7.25;
    check("an entry changed in place");
    h.days[151].money = -0.0;
    h.days[152].money = 0.0;
    check("minus zero is written as such");
    // Minus zero and zero compare equal with ==, yet their text differs, so a plain comparison
    // would miss this change.
    h.days[151].money = 0.0;
    check("and back to zero");
    // Removes the 100 odd days below 200, leaving 202 of 302 entries, with gaps between the ones
    // that stay.
    std::erase_if(h.days, [](const DayRecord& r) { return r.day < 200 && r.day % 2 == 1; });
    check("thinned in between");
    h.days.erase(h.days.begin(), h.days.begin() + 120);
    check("the oldest dropped");
    // Moves each remaining day one place along without changing it.
    h.days.insert(h.days.begin(), {-5, 1.0, 2.0, 3.0, 4});
    h.projects.front().name = "Звезда";
    check("an entry put first and a name changed");
    h.days.clear();
    h.projects.clear();
    check("emptied");
}

}  // namespace
}  // namespace quill
