// Short notation of figures: the powers of a thousand, carries, signs, both cultures.
#include <gtest/gtest.h>

#include <string>

#include "core/culture.h"

namespace quill {
namespace {

// Symbols by power of a thousand, starting at power 1: "K" is 10^3 and "Dc", the eleventh, is
// 10^33.
const char* const kEnglish[] = {"K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc"};

std::string Short(double value, Culture culture = Culture::EnUS) {
    // The index is valid only for powers 1 to 11, so the lambda relies on FormatShort asking for
    // no others. Larger values are expected in scientific form.
    return FormatShort(
        value, [](int power) { return std::string(kEnglish[power - 1]); }, culture);
}

TEST(ShortNotation, ThreeSignificantDigitsAndTheSymbolOfThePower) {
    struct Case {
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {999.4, "999"},
        {999.5, "1\u00A0K"},  // rounds up to a thousand
        {1000, "1\u00A0K"},
        {1234, "1.23\u00A0K"},
        {1500, "1.5\u00A0K"},
        {12345, "12.3\u00A0K"},
        {123456, "123\u00A0K"},
        {999996, "1\u00A0M"},  // the rounding carries into the next power
        {4.56e6, "4.56\u00A0M"},
        {1e9, "1\u00A0B"},
        {1e12, "1\u00A0T"},
        {1e15, "1\u00A0Qa"},
        {2.5e18, "2.5\u00A0Qi"},
        {1e33, "1\u00A0Dc"},
        {999e33, "999\u00A0Dc"},
        {1e36, "1e36"},  // past the last symbol
        {1.234e45, "1.23e45"},
        {-1234, "-1.23\u00A0K"},
        {-12, "-12"},
    };
    for (const Case& c : cases) EXPECT_EQ(Short(c.value), c.shown) << c.value;
}

TEST(ShortNotation, RussianUsesACommaAndTheGivenSymbols) {
    // Knows only the symbol for millions and returns an empty string for other powers, which is
    // how a caller says it has none.
    const auto russian = [](int power) { return power == 2 ? std::string("млн") : std::string(); };
    EXPECT_EQ(FormatShort(4.56e6, russian, Culture::RuRU), "4,56\u00A0млн");
    EXPECT_EQ(FormatShort(1234, russian, Culture::RuRU), "1,23e3")
        << "a power with no symbol falls back to scientific";
    EXPECT_EQ(FormatShort(1.5e40, russian, Culture::RuRU), "1,5e40");
    EXPECT_EQ(FormatShort(999, russian, Culture::RuRU), "999");
    // The product overflows a double to infinity, which is shown as "0".
    EXPECT_EQ(FormatShort(1e300 * 1e300, russian, Culture::RuRU), "0");
}

TEST(Percentages, EachCultureWritesItsOwn) {
    EXPECT_EQ(PercentText(0.1, Culture::EnUS), "0.1%");
    // Russian takes a decimal comma and a no-break space before the sign; English has neither.
    EXPECT_EQ(PercentText(0.1, Culture::RuRU), "0,1\u00A0%");
    EXPECT_EQ(PercentText(30, Culture::RuRU), "30\u00A0%");
    EXPECT_EQ(PercentText(100, Culture::EnUS), "100%");
}

// The notation is the caller's: grouped N0 up to fifteen digits, or short with the symbols given.
TEST(FigureNotation, FollowsTheNotationAsked) {
    const auto symbol = [](int power) { return std::string(kEnglish[power - 1]); };
    EXPECT_EQ(FormatFigure(1500, Notation::Grouped, symbol, Culture::EnUS), "1,500");
    EXPECT_EQ(FormatFigure(999999999999999, Notation::Grouped, symbol, Culture::EnUS),
              "999,999,999,999,999");
    // 2e15 has sixteen digits, one more than grouping takes, so it turns short although Grouped
    // was asked for.
    EXPECT_EQ(FormatFigure(2e15, Notation::Grouped, symbol, Culture::EnUS), "2\u00A0Qa");
    EXPECT_EQ(FormatFigure(1500, Notation::Short, symbol, Culture::EnUS), "1.5\u00A0K");
    // The culture changes only the decimal mark; the symbol still comes from the caller's
    // function.
    EXPECT_EQ(FormatFigure(1500, Notation::Short, symbol, Culture::RuRU), "1,5\u00A0K");
}

}  // namespace
}  // namespace quill
