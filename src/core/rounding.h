// Rounding to the nearest integer with halves to the even neighbour, as every rule rounds.
#pragma once

#include <cmath>

namespace quill {

// std::nearbyint follows the current rounding mode; the game never leaves the default
// (to nearest, ties to even), so this is banker's rounding in both precisions.
inline double RoundHalfEven(double value) {
    return std::nearbyint(value);
}
inline float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

}  // namespace quill
