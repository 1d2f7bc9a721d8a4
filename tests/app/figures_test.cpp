// The figures of the screens follow the player's notation and the language's symbols.
#include "scene/widgets/figures.h"

#include <gtest/gtest.h>

#include <string>

#include "core/fixture.h"
#include "core/game_manager.h"
#include "core/manager_access.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

// A label polled every frame formats its figure only when the text would read otherwise.
class FigureWatchTest : public testing::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Two small tables define the same key for languages 0 and 1, so the expected thousands
        // symbols do not depend on the game's own texts.
        ASSERT_TRUE(texts_.LoadTable(R"(<Language ID="0" LANG="English">
            <Text key="NUMBER_SHORT_1">K</Text></Language>)",
                                     "figures test"));
        ASSERT_TRUE(texts_.LoadTable(R"(<Language ID="1" LANG="Russian">
            <Text key="NUMBER_SHORT_1">тыс.</Text></Language>)",
                                     "figures test"));
        texts_.SetLocalizationID(0);
        // The locale is a shared global pointer. The old one is kept so that TearDown can put it
        // back before `texts_` is destroyed.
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

// One watch lives through all the steps and compares with what it saw last, so their order
// matters. The value, the notation and the language each change once while the other two stand
// still, and a repeated look must report no change.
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

TEST_F(FigureWatchTest, ScreensShowTheNotationTheSettingsChose) {
    auto& settings = ManagerAccess::game_settings(gm());
    settings.number_notation = static_cast<int>(Notation::Grouped);
    EXPECT_EQ(FormatFigure(1500, Culture::EnUS), "1,500");
    settings.number_notation = static_cast<int>(Notation::Short);
    EXPECT_EQ(FormatFigure(1500, Culture::EnUS), "1.5\u00A0K");
    // The symbol comes from the active language, while the culture argument sets the decimal mark.
    // Both are switched here, so 1500 turns from 1.5 with K into 1,5 with the Russian symbol.
    texts_.SetLocalizationID(1);
    EXPECT_EQ(FormatFigure(1500, Culture::RuRU), "1,5\u00A0тыс.");
}

}  // namespace
}  // namespace quill
