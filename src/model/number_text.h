// The shortest text of a float or double that reads back to the same value, and its parse,
// written with the C library alone so every standard library we build with gives the same text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quill {

// As std::to_chars without a format: the fewest digits that read back to the same value, the
// nearest such, in fixed or scientific notation, whichever is shorter (fixed on a tie).
std::string ShortestText(double value);
std::string ShortestText(float value);

// The whole text as one decimal number, as std::from_chars reads it: no white space, no '+',
// no hexadecimal; nothing when it does not fit a double.
std::optional<double> ParseDouble(std::string_view text);

// What the three above do where the standard library has no floating-point <charconv>; the
// library's own is faster, and these are checked against it where it exists.
std::string PortableShortestText(double value);
std::string PortableShortestText(float value);
std::optional<double> PortableParseDouble(std::string_view text);

}  // namespace quill
