// The bands a need's value falls in: the HUD's colours and the general state share them.
#pragma once

namespace quill {

enum class NeedBand { Low = 0, Fair = 1, Good = 2 };

inline constexpr int kFairNeed = 40;  // above it a need is no longer low
inline constexpr int kGoodNeed = 80;  // from it on a need is good

constexpr NeedBand BandOf(int value) {
    return value <= kFairNeed ? NeedBand::Low : value < kGoodNeed ? NeedBand::Fair : NeedBand::Good;
}

}  // namespace quill
