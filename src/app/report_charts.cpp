// The balance report's charts: a scene of one line chart with its axes and legend, drawn
// offscreen and written as a PNG.
#include "app/report_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets.h"
#include "engine/chart.h"
#include "engine/headless_app.h"
#include "engine/widgets.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

namespace {

using engine::Color;
using engine::HAlign;
using engine::SceneObject;
using engine::Vec2;
using ui::TopLeft;

// Draws a ReportChart as a scene of plain widgets and saves it as a PNG. ReportPainter registers
// one scene whose builder reads the chart that Paint is pointing at, so Paint sets the pointer,
// loads the scene, clears the pointer and takes the screenshot, in that order. The builder works
// out the axis ticks first, because the ranges of the plots and the places of the labels both come
// from them. On a log scale, values are turned into powers of ten before plotting and turned back
// for the labels.
constexpr const char* kSceneName = "BalanceChart";
const Color kPaper = Color::Rgb(0xfff3e0);
constexpr Vec2 kPlotAt{280.0f, 150.0f};
constexpr Vec2 kPlotSize{1160.0f, 760.0f};
constexpr int kTicks = 6;
constexpr float kLineThickness = 6.0f;

// Values below 1 are raised to 1 on a log scale, so zero sits on the bottom line instead of at
// minus infinity. 1000 becomes 3.
float Plotted(double value, bool log_scale) {
    return static_cast<float>(log_scale ? std::log10(std::max(value, 1.0)) : value);
}

// Changes the values alone; the days stay as they are.
std::vector<Vec2> Plotted(const std::vector<Vec2>& points, bool log_scale) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2& p : points) out.push_back({p.x, Plotted(p.y, log_scale)});
    return out;
}

// The axis values: round steps from 0, or whole decades from 1 on a log scale.
std::vector<double> AxisTicks(const ReportChart& chart) {
    // The highest point in plotted units, so already a power of ten on a log scale. The low line
    // is left out, as it lies under the others.
    float top = 0.0f;
    for (const ReportLine& l : chart.lines) {
        for (const auto* points : {&l.median, &l.high})
            for (const Vec2& p : *points) top = std::max(top, Plotted(p.y, chart.log_scale));
    }
    // A top of at least 1 keeps the range from being empty when there are no points or just zeros.
    if (!chart.log_scale) return engine::NiceTicks(0.0, std::max(1.0f, top), kTicks);
    const int decades = std::max(1, static_cast<int>(std::ceil(top)));
    // Rounds decades / 5 up, so that no more than six ticks are needed. A top of 2500000 plots at
    // 6.4, giving 7 decades and a step of 2.
    const int step = (decades + kTicks - 2) / (kTicks - 1);
    std::vector<double> ticks;
    // Running one step past the last decade makes the final tick reach or pass the top. With 7
    // decades the ticks are 0, 2, 4, 6 and 8.
    for (int d = 0; d < decades + step; d += step) ticks.push_back(d);
    return ticks;
}

std::string AxisLabel(const ReportChart& chart, double tick) {
    // Undoes the logarithm, so tick 6 of a money chart reads $1M.
    const double value = chart.log_scale ? std::pow(10.0, tick) : tick;
    return (chart.money ? "$" : "") + CompactNumber(value);
}

// A game day lasts 240 seconds, so day 300 reads "300 (20 h)".
std::string DayLabel(double day) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f (%.0f h)", day, day * 240.0 / 3600.0);
    return text;
}

engine::Text& Caption(SceneObject& parent, const std::string& name, const std::string& text,
                      int size, Vec2 at, Vec2 box, Color colour, HAlign align) {
    auto& label = ui::Label(parent, name, text, size, TopLeft(at, box), colour, align);
    // A long caption stays on its one line instead of breaking into the row below.
    label.wrap = false;
    return label;
}

void BuildChart(engine::Scene& scene, const ReportChart& chart) {
    scene.background = kPaper;
    SceneObject& root = scene.CreateObject("Chart");
    root.rect = engine::RectTransform::Stretch();
    Caption(root, "Title", chart.title, 52, {60, 30}, {1800, 80}, ui::kInk, HAlign::Left).bold =
        true;

    const std::vector<double> ticks = AxisTicks(chart);
    // Starts at 1 because the x positions are divided by it; a chart without points would
    // otherwise divide by zero.
    float days = 1.0f;
    for (const ReportLine& l : chart.lines)
        for (const Vec2& p : l.median) days = std::max(days, p.x);

    // The band and the medians are two charts laid over each other. Sharing the rectangle and the
    // ranges is what makes their points line up.
    auto plot = [&](const std::string& name) -> engine::LineChart& {
        SceneObject& o = root.CreateChild(name);
        o.rect = TopLeft(kPlotAt, kPlotSize);
        auto& c = o.AddComponent<engine::LineChart>();
        c.x_min = 0.0f;
        c.x_max = days;
        c.y_min = static_cast<float>(ticks.front());
        c.y_max = static_cast<float>(ticks.back());
        return c;
    };
    // The spread first: the highest values filled in the line's tint, the lowest filled again
    // in the paper's colour, which leaves the band between them.
    if (chart.lines.size() == 1 && !chart.lines[0].high.empty()) {
        // Drawn for a single line only: the paper-coloured fill under the lowest values would wipe
        // out another line's band.
        const ReportLine& l = chart.lines[0];
        auto& band = plot("Spread");
        band.axis_color = Color{0.0f, 0.0f, 0.0f, 0.0f};
        engine::LineChart::Series high, low;
        high.points = Plotted(l.high, chart.log_scale);
        high.fill = Color::Lerp(kPaper, l.colour, 0.25f);
        high.line = high.fill;
        high.thickness = 2.0f;
        low.points = Plotted(l.low, chart.log_scale);
        low.fill = kPaper;
        low.line = high.fill;
        low.thickness = 2.0f;
        band.series = {high, low};
    }
    // Made after the band, so the lines lie on top of its fills.
    auto& medians = plot("Plot");
    for (const double t : ticks) medians.grid.push_back(static_cast<float>(t));
    for (const ReportLine& l : chart.lines) {
        engine::LineChart::Series s;
        s.points = Plotted(l.median, chart.log_scale);
        s.line = l.colour;
        s.thickness = kLineThickness;
        medians.series.push_back(std::move(s));
    }

    const float bottom = kPlotAt.y + kPlotSize.y;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        // The ticks are evenly spaced, so the position follows from the index alone. With 5 ticks,
        // k = 1 gives a quarter of the height: 910 - 190 = 720.
        const float f = ticks.size() > 1 ? static_cast<float>(k) / (ticks.size() - 1) : 0.0f;
        const float y = bottom - f * kPlotSize.y;
        Caption(root, "Y" + std::to_string(k), AxisLabel(chart, ticks[k]), 30, {20, y - 20},
                {kPlotAt.x - 40, 40}, ui::kMuted, HAlign::Right);
    }
    const std::vector<double> day_ticks = engine::NiceTicks(0.0, days, kTicks);
    for (std::size_t k = 0; k < day_ticks.size(); ++k) {
        // The round steps may run past the last day, and a label there would stand outside the
        // plot.
        if (day_ticks[k] > days + 0.5) break;
        const float x = kPlotAt.x + static_cast<float>(day_ticks[k]) / days * kPlotSize.x;
        const std::string label =
            chart.x_axis.empty() ? DayLabel(day_ticks[k]) : CompactNumber(day_ticks[k]);
        Caption(root, "X" + std::to_string(k), label, 28, {x - 120, bottom + 14}, {240, 40},
                ui::kMuted, HAlign::Center);
    }
    Caption(root, "XAxis", chart.x_axis.empty() ? "game day (hours of play)" : chart.x_axis, 30,
            {kPlotAt.x, bottom + 70}, {kPlotSize.x, 44}, ui::kMuted, HAlign::Center);

    // The legend: names of the lines, and what the band means.
    float y = kPlotAt.y;
    // Each call moves y down a row, so entries appear in the order of the calls. The swatch is
    // centred on the 44 units of its label, whatever its own height.
    auto entry = [&](const std::string& name, Color colour, float height) {
        SceneObject& swatch = root.CreateChild("Swatch" + name);
        swatch.rect = TopLeft({1480, y + 22 - height * 0.5f}, {56, height});
        swatch.AddComponent<engine::Image>("", colour);
        Caption(root, "Legend" + name, name, 30, {1556, y}, {344, 44}, ui::kInk, HAlign::Left);
        y += 58.0f;
    };
    for (const ReportLine& l : chart.lines) entry(l.name, l.colour, 10.0f);
    if (chart.lines.size() == 1 && !chart.lines[0].high.empty())
        entry("lowest to highest seed", Color::Lerp(kPaper, chart.lines[0].colour, 0.25f), 36.0f);
}

}  // namespace

std::string CompactNumber(double value) {
    struct Unit {
        double size;
        const char* suffix;
    };
    // Largest first, because the loop takes the first unit that fits.
    static constexpr Unit kUnits[] = {{1e15, "Q"}, {1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "k"}};
    const double magnitude = std::fabs(value);
    char text[64];
    // Beyond the last suffix the figure is written with an exponent, such as 2.5e+18.
    if (magnitude >= 1e18) {
        std::snprintf(text, sizeof text, "%.1e", value);
        return text;
    }
    for (const Unit& u : kUnits) {
        if (magnitude >= u.size) {
            const double v = value / u.size;
            // Below 10 up to three significant digits are kept, above that none after the point:
            // 1500000 gives 1.5M and 25400 gives 25k. The sign survives, as only the choice of
            // unit uses the magnitude.
            std::snprintf(text, sizeof text, std::fabs(v) < 10 ? "%.3g%s" : "%.0f%s", v, u.suffix);
            return text;
        }
    }
    // Small fractions keep two digits, so 0.25 stays 0.25, and whole numbers are printed plain.
    std::snprintf(text, sizeof text,
                  magnitude < 10 && magnitude != std::floor(magnitude) ? "%.2g" : "%.0f", value);
    return text;
}

ReportPainter::ReportPainter(const std::filesystem::path& assets, int width, int height)
    : app_(std::make_unique<engine::HeadlessApp>(width, height)) {
    engine::SetAssetRoot(assets);
    // The builder captures this, so the painter must stay where it is for as long as its app
    // lives. Outside Paint there is no chart and the scene stays empty.
    app_->scenes().Register(kSceneName, [this](engine::Scene& scene) {
        if (painting_) BuildChart(scene, *painting_);
    });
}

// Defined here because the header only declares HeadlessApp, and the unique_ptr needs the whole
// type to delete it.
ReportPainter::~ReportPainter() = default;

bool ReportPainter::Paint(const ReportChart& chart, const std::filesystem::path& png) {
    // The chart is borrowed for the length of the load. Clearing the pointer straight after leaves
    // nothing dangling once the caller's chart is gone.
    painting_ = &chart;
    const bool loaded = app_->LoadScene(kSceneName);
    painting_ = nullptr;
    // No picture is written when the scene did not load.
    return loaded && app_->Screenshot(png);
}

}  // namespace quill
