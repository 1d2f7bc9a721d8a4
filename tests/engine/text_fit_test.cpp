// Labels keep their text inside their box: wrap, then shrink, then an ellipsis.
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets.h"
#include "engine_fixture.h"

namespace quill::engine {
namespace {

// Joins the pieces of a line directly and the lines with '\n', so the result equals the label's
// own text only when the fit drew it on one line and uncut.
std::string Shown(const TextFit& fit) {
    std::string out;
    for (const auto& line : fit.layout.lines) {
        if (!out.empty()) out += '\n';
        for (const auto& piece : line.pieces) out += piece.text;
    }
    return out;
}

class TextFitTest : public ::testing::Test {
  protected:
    // The line counts and sizes expected below depend on real glyph widths, so the shipped fonts
    // have to be chosen before a label is measured.
    void SetUp() override { testing::UseShippedAssets(); }
};

TEST_F(TextFitTest, ALabelWrapsThenShrinksThenCutsItsText) {
    // fits and cut are separate outcomes: the last row, 10 high, is too low for a line even at the
    // floor, yet its word is narrow enough to be drawn whole, so it neither fits nor gets an
    // ellipsis.
    struct Case {
        const char* what;
        const char* text;
        bool wrap;
        Vec2 box;
        int lines;       // drawn
        bool full_size;  // at 40
        bool fits;       // else drawn at the floor
        bool cut;        // with an ellipsis
    };
    const Case cases[] = {
        {"short", "Research", true, {400, 60}, 1, true, true, false},
        {"wraps where two lines have room",
         "Take the contract now",
         true,
         {300, 110},
         2,
         true,
         true,
         false},
        {"one line only: shrinks instead",
         "Take the contract now",
         true,
         {300, 50},
         1,
         false,
         true,
         false},
        {"a figure never wraps", "$1,000,000,000,000,000", true, {360, 60}, 1, false, true, false},
        {"Cyrillic with no-break group spaces",
         "$1\u00a0000\u00a0000\u00a0000\u00a0000",
         true,
         {300, 60},
         1,
         false,
         true,
         false},
        {"too long even at the floor",
         "Сотрудник месяца в отделе разработки",
         false,
         {200, 50},
         1,
         false,
         false,
         true},
        {"too many lines even at the floor",
         "one two three four five six seven eight nine ten",
         true,
         {120, 70},
         2,
         false,
         false,
         true},
        {"no room for one line", "Research", true, {400, 10}, 1, false, false, false},
    };
    for (const Case& c : cases) {
        Text label(c.text, 40);
        label.wrap = c.wrap;
        // An explicit floor. Left alone it would be seven tenths of 40, which is 28, and the rows
        // that stop at the floor would stop higher.
        label.min_size = 24;
        const TextFit& fit = label.Fitted(c.box);
        // Stops the test at once, since sizes and line counts mean nothing without measured
        // glyphs.
        ASSERT_TRUE(fit.measured) << "the shipped fonts are missing";
        EXPECT_EQ(static_cast<int>(fit.layout.lines.size()), c.lines) << c.what;
        EXPECT_EQ(fit.size == 40, c.full_size) << c.what << ": size " << fit.size;
        EXPECT_GE(fit.size, 24) << c.what;
        EXPECT_EQ(fit.fits, c.fits) << c.what;
        // Width is a promise for every row, even one that does not fit; height is checked only
        // when the fit succeeds, because text at the floor may stand taller than its box.
        EXPECT_LE(static_cast<float>(fit.layout.width), c.box.x) << c.what;
        if (c.fits) {
            EXPECT_LE(static_cast<float>(fit.layout.height), c.box.y) << c.what;
            EXPECT_EQ(Shown(fit).find("\u2026"), std::string::npos) << c.what;
        } else {
            EXPECT_EQ(fit.size, 24) << c.what;
            const std::string shown = Shown(fit);
            if (c.cut) {
                // U+2026 takes three bytes in UTF-8, so the last three bytes of the string are the
                // whole ellipsis.
                EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << c.what << ": " << shown;
            } else {
                EXPECT_EQ(shown, c.text) << c.what;
            }
        }
        // Two-line rows are left out because Shown puts a '\n' where the text had a space.
        if (c.fits && c.lines == 1) {
            EXPECT_EQ(Shown(fit), c.text) << c.what;
        }
    }
}

TEST_F(TextFitTest, TheFitIsKeptUntilTheTextOrTheBoxChanges) {
    Text label("A caption that is long", 40);
    const TextFit* first = &label.Fitted({200, 50});
    // Copied, because later calls to Fitted may change what first points to.
    const int size = first->size;
    EXPECT_LT(size, 40);
    EXPECT_EQ(label.MinSize(), 28);  // seven tenths unless the label says otherwise
    EXPECT_EQ(&label.Fitted({200, 50}), first);
    EXPECT_EQ(label.Fitted({200, 50}).size, size);
    EXPECT_EQ(label.Fitted({800, 50}).size, 40);  // a wider box
    label.SetText("Short");
    EXPECT_EQ(label.Fitted({200, 50}).size, 40);
    // A plain field with no setter, so Fitted itself has to notice the change: the same box and
    // text now give 30.
    label.font_size = 30;
    EXPECT_EQ(label.Fitted({200, 50}).size, 30);
    label.SetText("A caption that is long");
    label.min_size = 12;
    label.wrap = false;
    EXPECT_LT(label.Fitted({100, 50}).size, 28);
}

// A height of 60 has room for one line at size 40, so wrapping cannot save the tagged text once
// the box is narrowed; it can only shrink.
TEST_F(TextFitTest, BoldRunsAreMeasuredInTheBoldFont) {
    Text plain("Invest in Pixel Forge", 40);
    Text tagged("Invest in <b>Pixel Forge</b>", 40);
    const int w_plain = plain.Fitted({1800, 60}).layout.width;
    const int w_tagged = tagged.Fitted({1800, 60}).layout.width;
    EXPECT_GT(w_tagged, w_plain);
    // Narrowed to the plain text's width, the tagged one has to shrink.
    EXPECT_LT(tagged.Fitted({static_cast<float>(w_plain), 60}).size, 40);
}

}  // namespace
}  // namespace quill::engine
