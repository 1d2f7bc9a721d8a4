// Short notation of figures: the powers of a thousand, carries, signs, both cultures.
#include <gtest/gtest.h>

#include <string>

#include "core/culture.h"
#include "core/game_manager.h"
#include "fixture.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

const char* const kEnglish[] = {"K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc"};

std::string Short(double value, Culture culture = Culture::EnUS) {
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
    const auto russian = [](int power) { return power == 2 ? std::string("млн") : std::string(); };
    EXPECT_EQ(FormatShort(4.56e6, russian, Culture::RuRU), "4,56\u00A0млн");
    EXPECT_EQ(FormatShort(1234, russian, Culture::RuRU), "1,23e3")
        << "a power with no symbol falls back to scientific";
    EXPECT_EQ(FormatShort(1.5e40, russian, Culture::RuRU), "1,5e40");
    EXPECT_EQ(FormatShort(999, russian, Culture::RuRU), "999");
    EXPECT_EQ(FormatShort(1e300 * 1e300, russian, Culture::RuRU), "0");
}

TEST(Percentages, EachCultureWritesItsOwn) {
    EXPECT_EQ(PercentText(0.1, Culture::EnUS), "0.1%");
    EXPECT_EQ(PercentText(0.1, Culture::RuRU), "0,1\u00A0%");
    EXPECT_EQ(PercentText(30, Culture::RuRU), "30\u00A0%");
    EXPECT_EQ(PercentText(100, Culture::EnUS), "100%");
}

// A label polled every frame formats its figure only when the text would read otherwise.
class FigureWatchTest : public testing::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(texts_.LoadTable(R"(<Language ID="0" LANG="English">
            <Text key="NUMBER_SHORT_1">K</Text></Language>)",
                                     "figures test"));
        ASSERT_TRUE(texts_.LoadTable(R"(<Language ID="1" LANG="Russian">
            <Text key="NUMBER_SHORT_1">тыс.</Text></Language>)",
                                     "figures test"));
        texts_.SetLocalizationID(0);
        saved_locale_ = ManagerAccess::locale();
        ManagerAccess::locale() = &texts_;
    }
    void TearDown() override {
        ManagerAccess::locale() = saved_locale_;
        GameFixture::TearDown();
    }
    LocalizationManager texts_;
    LocalizationManager* saved_locale_ = nullptr;
};

TEST_F(FigureWatchTest, SaysChangedOnlyWhenTheTextWouldMove) {
    auto& settings = ManagerAccess::game_settings(gm());
    FigureWatch watch;
    struct Step {
        const char* what;
        double value;
        int notation;
        int language;
        bool changed;
    };
    const Step steps[] = {
        {"first look", 1500, 0, 0, true},           {"nothing moved", 1500, 0, 0, false},
        {"nothing moved again", 1500, 0, 0, false}, {"the figure", 1501, 0, 0, true},
        {"short notation", 1501, 1, 0, true},       {"Russian symbols", 1501, 1, 1, true},
        {"still the same", 1501, 1, 1, false},
    };
    for (const Step& s : steps) {
        settings.number_notation = s.notation;
        texts_.SetLocalizationID(s.language);
        EXPECT_EQ(watch.Changed(s.value), s.changed) << s.what;
    }
}

}  // namespace
}  // namespace quill
