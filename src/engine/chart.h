// A line chart the renderer draws: series of points in data units over a grid and axes.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/scene.h"

namespace quill::engine {

class LineChart final : public Component {
  public:
    struct Series {
        std::vector<Vec2> points;  // data units, drawn in this order
        Color line = Color::Rgb(0x2a9d8f);
        float thickness = 5.0f;              // canvas pixels
        Color fill{0.0f, 0.0f, 0.0f, 0.0f};  // under the line, down to the x axis
    };
    std::vector<Series> series;
    // The data shown across the object's rectangle: x to the right, y up.
    float x_min = 0.0f, x_max = 1.0f;
    float y_min = 0.0f, y_max = 1.0f;
    // Horizontal lines at these data heights (the axis labels' places).
    std::vector<float> grid;
    Color grid_color = Color::Rgb(0x3b2a20, 0.15f);
    Color axis_color = Color::Rgb(0x3b2a20, 0.7f);
    float axis_thickness = 3.0f;

    // Where a data point falls in `rect`; a range of no width puts it in the middle.
    Vec2 Map(Vec2 data, const RectF& rect) const;
    // x and y ranges over every point; y from 0 unless a value is negative, with some
    // headroom, so a flat series does not lie on the frame.
    void FitRanges();
};

// Round values for the labels of an axis from lo to hi: at most `max_ticks`, steps of
// 1, 2 or 5 times a power of ten, the first at or below lo and the last at or above hi.
std::vector<double> NiceTicks(double lo, double hi, int max_ticks);

}  // namespace quill::engine
