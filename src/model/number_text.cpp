// Shortest round-trip number text: the library's where it has one, else each digit count tried
// in turn; the C library rounds exactly and reading each try back decides.
#include "model/number_text.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace quill {

namespace {

// digits[0].digits[1..] × 10^exponent, positive.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// `value` correctly rounded to `precision` significant digits.
Decimal Rounded(double value, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
    Decimal d;
    const char* p = buf;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    return d;
}

// The decimal of as many digits one unit in the last place above.
Decimal NextUp(Decimal d) {
    auto i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    } else {
        ++d.digits[i - 1];
    }
    return d;
}

std::string Scientific(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
    const int e = std::abs(d.exponent);
    out += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) out += '0';
    return out + std::to_string(e);
}

template <class T>
bool ReadsBackAs(const Decimal& d, T value) {
    const std::string text = Scientific(d);
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text.c_str(), nullptr) == value;
    } else {
        return std::strtod(text.c_str(), nullptr) == value;
    }
}

// Fixed or scientific, whichever is shorter; a whole number in fixed notation shows every digit
// of the value itself, as printf does.
std::string Layout(Decimal d, double value) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const int n = static_cast<int>(d.digits.size());
    const std::string scientific = Scientific(d);
    std::string fixed;
    if (d.exponent >= n - 1) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        fixed = buf;
    } else if (d.exponent >= 0) {
        const auto point = static_cast<std::size_t>(d.exponent) + 1;
        fixed = d.digits.substr(0, point) + '.' + d.digits.substr(point);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class T>
std::string Shortest(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    const T magnitude = std::fabs(value);
    for (int precision = 1; precision < std::numeric_limits<T>::max_digits10; ++precision) {
        const Decimal nearest = Rounded(magnitude, precision);
        if (ReadsBackAs(nearest, magnitude)) return sign + Layout(nearest, magnitude);
        // Just above a power of two the values below lie closer together, so the nearest
        // decimal can miss below while the next one up still reads back.
        const Decimal above = NextUp(nearest);
        if (ReadsBackAs(above, magnitude)) return sign + Layout(above, magnitude);
    }
    return sign + Layout(Rounded(magnitude, std::numeric_limits<T>::max_digits10), magnitude);
}

}  // namespace

std::string PortableShortestText(double value) {
    return Shortest(value);
}
std::string PortableShortestText(float value) {
    return Shortest(value);
}

std::optional<double> PortableParseDouble(std::string_view text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.front() == '+' || text.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    const std::string whole(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(whole.c_str(), &end);
    if (end != whole.c_str() + whole.size()) return std::nullopt;
    // A value too small for a normal double still reads; only one lost to zero or infinity fails.
    if (errno == ERANGE && (value == 0 || std::isinf(value))) return std::nullopt;
    return value;
}

#if defined(__cpp_lib_to_chars)

namespace {

template <class T>
std::string LibraryText(T value) {
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace

std::string ShortestText(double value) {
    return LibraryText(value);
}
std::string ShortestText(float value) {
    return LibraryText(value);
}

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return value;
}

#else

std::string ShortestText(double value) {
    return PortableShortestText(value);
}
std::string ShortestText(float value) {
    return PortableShortestText(value);
}
std::optional<double> ParseDouble(std::string_view text) {
    return PortableParseDouble(text);
}

#endif

}  // namespace quill
