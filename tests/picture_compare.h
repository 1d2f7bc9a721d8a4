// Pictures compared pixel by pixel: what the caches may change (anti-aliasing, an edge placed a
// pixel or two apart) and what they may not.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/headless_app.h"

namespace quill::testing {

// The last offscreen picture, one RGB value a pixel.
inline std::vector<std::uint32_t> Pixels(const engine::HeadlessApp& app) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < app.render_height(); ++y) {
        for (int x = 0; x < app.render_width(); ++x) {
            const engine::Color c = app.PixelAt(x, y);
            out.push_back(static_cast<std::uint32_t>(engine::ToByte(c.r)) << 16 |
                          static_cast<std::uint32_t>(engine::ToByte(c.g)) << 8 |
                          engine::ToByte(c.b));
        }
    }
    return out;
}

inline bool Near(std::uint32_t p, std::uint32_t q, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

// Pixels whose channels differ by more than `tolerance` out of 255.
inline int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                     int tolerance) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += Near(a[i], b[i], tolerance) ? 0 : 1;
    return n;
}

// Pixels of `a` with no pixel within `reach` of them in `b` closer than `tolerance`: what one
// picture shows that the other does not, once edges placed a few pixels apart are forgiven.
inline int DifferingBeyond(int reach, const std::vector<std::uint32_t>& a,
                           const std::vector<std::uint32_t>& b, int width, int tolerance) {
    const int height = static_cast<int>(a.size()) / width;
    int n = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = a[static_cast<std::size_t>(y * width + x)];
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy) {
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    if (u < 0 || v < 0 || u >= width || v >= height) continue;
                    found = Near(p, b[static_cast<std::size_t>(v * width + u)], tolerance);
                }
            }
            n += found ? 0 : 1;
        }
    }
    return n;
}

}  // namespace quill::testing
