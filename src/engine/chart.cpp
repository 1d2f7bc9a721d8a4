// The line chart's mapping from data to the canvas and the round values of its axes.
#include "engine/chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quill::engine {

namespace {

// Maps chart data linearly onto a canvas rectangle and picks axis values. FitRanges sets the
// ranges that Map reads, so it has to run after the points change; NiceTicks stands apart and uses
// no chart state.
float Fraction(float v, float lo, float hi) {
    const float span = hi - lo;
    // Written as a negated test so that a NaN span also lands in the middle.
    if (!(std::fabs(span) > 0.0f) || !std::isfinite(span)) return 0.5f;
    return (v - lo) / span;
}

}  // namespace

Vec2 LineChart::Map(Vec2 data, const RectF& rect) const {
    // Canvas y runs down, so the fraction is taken off the bottom edge; points outside the range
    // fall outside the rectangle.
    return {rect.x + Fraction(data.x, x_min, x_max) * rect.w,
            rect.y + rect.h - Fraction(data.y, y_min, y_max) * rect.h};
}

void LineChart::FitRanges() {
    float xlo = std::numeric_limits<float>::max(), xhi = std::numeric_limits<float>::lowest();
    float ylo = 0.0f, yhi = 0.0f;
    bool any = false;
    for (const Series& s : series) {
        for (const Vec2& p : s.points) {
            xlo = std::min(xlo, p.x);
            xhi = std::max(xhi, p.x);
            ylo = std::min(ylo, p.y);
            yhi = std::max(yhi, p.y);
            any = true;
        }
    }
    if (!any) {
        x_min = y_min = 0.0f;
        x_max = y_max = 1.0f;
        return;
    }
    x_min = xlo;
    x_max = xhi > xlo ? xhi : xlo + 1.0f;
    y_min = ylo;
    // Data from 0 to 50 gets a top of 54; all zeros get 0 to 1.
    y_max = yhi > ylo ? yhi + (yhi - ylo) * 0.08f : ylo + 1.0f;
}

std::vector<double> NiceTicks(double lo, double hi, int max_ticks) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || max_ticks < 2) return {};
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) hi = lo + 1.0;
    const double rough = (hi - lo) / (max_ticks - 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude * 10.0;
    for (const double k : {1.0, 2.0, 5.0, 10.0}) {
        const double candidate = magnitude * k;
        const double first = std::floor(lo / candidate) * candidate;
        const double last = std::ceil(hi / candidate) * candidate;
        // For 0 to 47 with 6 ticks, steps 1, 2 and 5 need 48, 25 and 11 ticks; step 10 needs 6 and
        // is taken.
        if (std::llround((last - first) / candidate) + 1 <= max_ticks) {
            step = candidate;
            break;
        }
    }
    std::vector<double> ticks;
    const double first = std::floor(lo / step) * step;
    for (int i = 0; i < max_ticks + 1; ++i) {
        const double v = first + step * i;
        // Rounding residue, and a negative zero, become plain 0 for the label.
        ticks.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
        if (v >= hi - step * 1e-9) break;
    }
    return ticks;
}

}  // namespace quill::engine
