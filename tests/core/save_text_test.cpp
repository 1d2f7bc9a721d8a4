// The save's text: the record writer gives the JSON library's bytes exactly, and Base64
// follows the RFC.
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/base64.h"
#include "core/manager_access.h"
#include "fixture.h"
#include "late_game.h"
#include "model/record_json.h"

namespace quill {
namespace {

using testing::GameFixture;

// What the save held before the writer skipped the tree.
template <class T>
std::string LibraryText(const T& record) {
    // The reference for the writer: it builds the full JSON tree and lets the library print it, so
    // any difference from ToJsonText lies in the writer.
    return ToJson(record).dump();
}

class SaveText : public GameFixture {};

TEST_F(SaveText, TheWriterGivesTheLibrarysBytesForANewAndALateGame) {
    gm().SaveGame();  // a new game as its first save writes it
    EXPECT_EQ(ToJsonText(model()), LibraryText(model()));
    EXPECT_EQ(ToJsonText(GameModel{}), LibraryText(GameModel{}));
    EXPECT_EQ(ToJsonText(ManagerAccess::game_settings(gm())),
              LibraryText(ManagerAccess::game_settings(gm())));

    testing::MakeLateGame(gm());
    gm().SaveGame();
    const std::string late = ToJsonText(model());
    EXPECT_EQ(late, LibraryText(model()));
    // Guards the comparison above: if MakeLateGame stopped filling the lists, equal but nearly
    // empty texts would still match.
    EXPECT_GT(late.size(), 12000u);
    EXPECT_EQ(Base64Decode(engine::ReadWholeFile(GameManager::GameDataPath()).value_or("")), late);
}

TEST_F(SaveText, TextsAndNumbersAreWrittenAsTheLibraryWritesThem) {
    // The text with a nul needs its length of 12 given, since construction from a plain literal
    // would stop at the nul.
    const std::string texts[] = {
        "",
        "plain",
        "quote \" and backslash \\ and slash /",
        "\b\f\n\r\t and \x01\x1f\x7f",
        std::string("nul \0 inside", 12),
        "Пётр Иванов",
        "emoji \xF0\x9F\x98\x80 and U+FFFF \xEF\xBF\xBF",
    };
    for (const std::string& text : texts) {
        BasePlayer p;
        p.name = text;
        EXPECT_EQ(ToJsonText(p), LibraryText(p)) << text;
    }
    // The values cover the sign of -0.0, the powers of ten where notation may switch to an
    // exponent, the smallest and largest doubles, and NaN and the infinities, which JSON has no
    // numbers for.
    const double doubles[] = {
        0.0,          -0.0,         0.1,      1.0 / 3.0,
        5000,         123456789.25, 1e15,     1e16,
        1e17,         1e21,         1e-4,     1e-5,
        -2.5,         1e300,        5e-324,   std::numeric_limits<double>::max(),
        std::nan(""), INFINITY,     -INFINITY};
    for (const double d : doubles) {
        BasePlayer p;
        p.money = d;
        EXPECT_EQ(ToJsonText(p), LibraryText(p)) << d;
    }
    const float floats[] = {0.1f, 0.3f, 1e-7f, 3.4e38f, -1.5f, std::nanf("")};
    for (const float f : floats) {
        BasePlayer p;
        p.time = f;
        EXPECT_EQ(ToJsonText(p), LibraryText(p)) << f;
    }
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, and the
    // list needs one type throughout.
    for (const int i : {0, -1, 2147483647, -2147483647 - 1}) {
        BasePlayer p;
        p.level = i;
        EXPECT_EQ(ToJsonText(p), LibraryText(p)) << i;
    }
}

TEST_F(SaveText, BrokenUtf8FailsAsTheLibraryFails) {
    // In order: a lead byte alone, an overlong slash, a surrogate, a code point past U+10FFFF, a
    // byte UTF-8 does not use, and a sequence cut short.
    const std::string broken[] = {"\xC3",    "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                  "ok \xFF", "\xE2\x82"};
    for (const std::string& text : broken) {
        BasePlayer p;
        p.name = text;
        EXPECT_THROW(LibraryText(p), Json::exception);
        EXPECT_THROW(ToJsonText(p), Json::exception);
    }
}

TEST(Base64, FollowsTheRfcAndRefusesWhatIsNotBase64) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes);
    }
    std::string every;
    for (int i = 0; i < 256; ++i) every += static_cast<char>(i);
    std::string out = "a longer buffer left from before, which must not show through";
    Base64EncodeInto(every, out);
    EXPECT_EQ(out, Base64Encode(every));
    EXPECT_EQ(Base64Decode(out), every);
    // Wrong length, data after padding, a single character that holds 6 bits and so no byte, a
    // foreign character, and padding in front.
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v!A==", "=Zm9"}) {
        EXPECT_FALSE(Base64Decode(bad)) << bad;
    }
}

// Long inputs go through a faster path than three bytes at a time: around and past its block
// size, every length must still give the text of its groups one by one.
TEST(Base64, ALongTextIsItsGroupsTextInARow) {
    std::string bytes;
    // The added shift term changes every eight bytes, so a misplaced block is unlikely to match by
    // chance.
    for (int i = 0; i < 200; ++i) bytes += static_cast<char>(i * 97 + (i >> 3) * 31);
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        const std::string_view in(bytes.data(), n);
        std::string by_groups;
        // Three bytes give four characters without padding, so the pieces can be joined. For n = 7
        // the groups are 3, 3 and 1 bytes, and the last one alone ends in "==".
        for (std::size_t at = 0; at < n; at += 3) by_groups += Base64Encode(in.substr(at, 3));
        const std::string text = Base64Encode(in);
        EXPECT_EQ(text, by_groups) << n << " bytes";
        EXPECT_EQ(Base64Decode(text), in) << n << " bytes";
    }
}

}  // namespace
}  // namespace quill
