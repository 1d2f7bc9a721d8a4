// The command line of the quillmoor executable.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

#include "model/number_text.h"

namespace quill {

// Parses argv and runs what it asks: the window, a headless run, a script or `sim`.
int RunCommandLine(int argc, char** argv);

// A numeric option's value: the whole text is one number within lo..hi, or nothing.
template <class T>
std::optional<T> ParseNumberOption(std::string_view text, T lo, T hi) {
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        const auto parsed = ParseDouble(text);
        if (!parsed || !std::isfinite(*parsed)) return std::nullopt;
        value = static_cast<T>(*parsed);
    } else {
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    }
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

}  // namespace quill
