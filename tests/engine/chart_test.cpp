// The line chart: round axis values, the data's mapping and the renderer's drawing.
#include "engine/chart.h"

#include <gtest/gtest.h>

#include "engine/widgets.h"
#include "engine_fixture.h"

namespace quill::engine {
namespace {

using testing::EngineTest;

// Checks the line chart at three levels: the axis values picked for a range, the mapping of data
// to pixels, and the picture itself. The first two call the chart code without a scene, while the
// last builds one through the fixture, renders it and probes single pixels. Colours match when
// red, green and blue each lie within a tolerance; alpha is left out.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

TEST(NiceTicks, RoundStepsThatCoverTheRange) {
    struct Case {
        double lo, hi;
        int max;
        std::vector<double> expected;
    };
    // The ticks enclose the range and never outnumber max. For 0..97 a step of 20 would need six
    // values, one over the limit of five, so the step becomes 50. A range without width is widened
    // first, and a limit of one gives no ticks.
    const Case cases[] = {
        {0, 10, 6, {0, 2, 4, 6, 8, 10}},
        {0, 97, 5, {0, 50, 100}},
        {0, 1234567, 5, {0, 500000, 1000000, 1500000}},
        {3, 3, 5, {3, 3.5, 4}},
        {-40, 75, 6, {-50, 0, 50, 100}},
        {0, 4.2e12, 5, {0, 2e12, 4e12, 6e12}},
        {0, 1, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NiceTicks(c.lo, c.hi, c.max), c.expected) << c.lo << ".." << c.hi;
}

TEST(LineChartRanges, FitTheDataFromZeroWithHeadroom) {
    LineChart chart;
    chart.series.push_back({{{3, 10}, {9, 50}}});
    chart.FitRanges();
    EXPECT_EQ(chart.x_min, 3.0f);
    EXPECT_EQ(chart.x_max, 9.0f);
    EXPECT_EQ(chart.y_min, 0.0f);
    EXPECT_GT(chart.y_max, 50.0f);
    // One point, or none, still gives a range with a width.
    chart.series = {{{{5, 0}}}};
    chart.FitRanges();
    EXPECT_GT(chart.x_max, chart.x_min);
    EXPECT_GT(chart.y_max, chart.y_min);
    const RectF r{100, 100, 200, 100};
    // Data y grows upwards and pixel y downwards, so y 0 lands on the bottom edge at 200 and y 10
    // on the top edge at 100.
    chart.x_min = 0, chart.x_max = 10, chart.y_min = 0, chart.y_max = 10;
    EXPECT_EQ(chart.Map({0, 0}, r), (Vec2{100, 200}));
    EXPECT_EQ(chart.Map({10, 10}, r), (Vec2{300, 100}));
}

TEST_F(EngineTest, AChartDrawsItsLineItsFillItsGridAndAxesInsideItsFrame) {
    const Color back = Color::Rgb(0x102030), line = Color::Rgb(0xd04030),
                fill = Color::Rgb(0x30c060), grid = Color::Rgb(0xf0f0f0),
                axis = Color::Rgb(0x2060f0);
    Build([&](Scene& s) {
        s.background = back;
        SceneObject& o = s.CreateObject("Chart");
        o.rect = RectTransform::At({0.0f, 0.0f}, {100.0f, 100.0f}, {400.0f, 400.0f});
        auto& chart = o.AddComponent<LineChart>();
        // A rise to the middle, then flat; the last point lies far above the frame.
        chart.series.push_back({{{0, 0}, {5, 5}, {10, 5}, {10, 50}}, line, 6.0f, fill});
        // Set by hand because FitRanges would take in the point at y 50. Ten units over 400 pixels
        // make 40 pixels a unit, so (5, 5) lands on pixel (300, 300) and the last point at y 500 -
        // 2000 = -1500. The probe at x 502 lies within the line's half width of 3, so only
        // clipping keeps it clear.
        chart.x_max = 10, chart.y_max = 10;
        chart.grid = {7.5f};
        chart.grid_color = grid;
        chart.axis_color = axis;
    });
    ASSERT_TRUE(app.Render());
    struct Probe {
        int x, y;
        Color expected;
        const char* what;
    };
    const Probe probes[] = {
        {200, 400, line, "on the rising line"},  {400, 300, line, "on the flat part"},
        {250, 450, fill, "under the line"},      {150, 250, back, "above the rising line"},
        {450, 350, fill, "under the flat part"}, {450, 200, grid, "the grid line at 7.5"},
        {450, 150, back, "above the grid"},      {100, 300, axis, "the y axis"},
        {300, 500, axis, "the x axis"},          {502, 50, back, "the line stops at the frame"},
    };
    for (const auto& p : probes) EXPECT_TRUE(Near(app.PixelAt(p.x, p.y), p.expected)) << p.what;
}

}  // namespace
}  // namespace quill::engine
