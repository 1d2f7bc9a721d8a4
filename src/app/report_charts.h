// The balance report's charts: lines over the game days, drawn by the engine's line chart on
// the offscreen renderer and written as PNG files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace quill {

namespace engine {
class HeadlessApp;
}

struct ReportLine {
    std::string name;
    engine::Color colour;
    // Points in (day, value); `low` and `high` are the spread across seeds, drawn as a band
    // behind the median when given.
    std::vector<engine::Vec2> median, low, high;
};

struct ReportChart {
    std::string file;  // "money.png"
    std::string title;
    bool money = false;  // axis labels in dollars
    // Decades instead of even steps, for figures that grow by orders of magnitude.
    bool log_scale = false;
    std::vector<ReportLine> lines;
    // What the x axis counts; empty: game days, labelled with their hours of play.
    std::string x_axis;
};

// Round figures for an axis: 950, 25k, 1.5M, 2T.
std::string CompactNumber(double value);

class ReportPainter final {
  public:
    // The picture's size in pixels; the 1920x1080 canvas is scaled into it.
    ReportPainter(const std::filesystem::path& assets, int width, int height);
    ~ReportPainter();
    ReportPainter(const ReportPainter&) = delete;
    ReportPainter& operator=(const ReportPainter&) = delete;

    // False (with the engine's log line) when the picture could not be written.
    bool Paint(const ReportChart& chart, const std::filesystem::path& png);

  private:
    std::unique_ptr<engine::HeadlessApp> app_;
    const ReportChart* painting_ = nullptr;
};

}  // namespace quill
