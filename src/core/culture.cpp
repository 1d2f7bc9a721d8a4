// Culture-dependent formatting: group separators and the general date-time pattern.
#include "core/culture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "model/number_text.h"

namespace quill {

// Turns numbers and dates into text for the two cultures and reads dates back. FormatFigure
// chooses between the grouped form of FormatN0 and FormatShort, which itself falls back to
// FormatN0 below a thousand and to Scientific when a power has no symbol. Short figures are built
// with a decimal point, and Decimal swaps in the Russian comma last, because the trimming and the
// carry check work on the point. Nothing is kept between calls; a device language other than
// Russian counts as en-US.
Culture CurrentCulture() {
    return engine::Device::Language() == engine::SystemLanguage::Russian ? Culture::RuRU
                                                                         : Culture::EnUS;
}

std::string FormatN0(double value, Culture culture) {
    if (!std::isfinite(value)) return "0";
    const double rounded = std::round(value);
    // -0.4 rounds to negative zero, which is not below zero, so it prints as "0" without a minus.
    const bool negative = rounded < 0;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
    const std::string d = digits;
    const std::string sep = culture == Culture::RuRU ? "\u00A0" : ",";
    std::string out;
    for (std::size_t i = 0; i < d.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: "1234567" gets one
        // before the 2 and one before the 5. The i > 0 test keeps "123" from starting with one.
        if (i > 0 && (d.size() - i) % 3 == 0) out += sep;
        out += d[i];
    }
    return negative && rounded != 0 ? "-" + out : out;
}

std::string ShortSymbolKey(int power) {
    return "NUMBER_SHORT_" + std::to_string(power);
}

namespace {

// "1.50" -> "1.5", "2.00" -> "2": short figures carry no zeros that say nothing.
void TrimZeros(std::string& digits) {
    // Without this test the zeros of a whole number would go too, and "100" would turn into "1".
    if (digits.find('.') == std::string::npos) return;
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
}

std::string Decimal(std::string digits, Culture culture) {
    if (culture == Culture::RuRU) std::replace(digits.begin(), digits.end(), '.', ',');
    return digits;
}

std::string Scientific(double magnitude, Culture culture) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2e", magnitude);
    std::string text = buf;
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    TrimZeros(mantissa);
    // Reading the exponent as an integer drops its plus sign and padding, so "1.50e+36" comes out
    // as "1.5e36".
    const int exponent = std::stoi(text.substr(e + 1));
    return Decimal(mantissa, culture) + "e" + std::to_string(exponent);
}

}  // namespace

std::string FormatShort(double value, const std::function<std::string(int power)>& symbol,
                        Culture culture) {
    if (!std::isfinite(value)) return "0";
    const double magnitude = std::fabs(value);
    // The rounded value decides: 999.4 prints as "999", while 999.5 goes on to the short form.
    if (std::round(magnitude) < 1000.0) return FormatN0(value, culture);
    const std::string sign = value < 0 ? "-" : "";
    // At least a thousand once rounded, so the first symbol serves 999.5 as "1 K".
    int power = std::max(1, static_cast<int>(std::floor(std::log10(magnitude) / 3.0)));
    // 1234567 has a log10 of about 6.09, which gives power 2 and a scaled value of about 1.23.
    double scaled = magnitude / std::pow(1000.0, power);
    // The logarithm is inexact near a power of a thousand, so the estimate may be one off; these
    // branches move it one step either way.
    if (scaled >= 1000.0) {
        ++power;
        scaled /= 1000.0;
    } else if (scaled < 1.0 && power > 1) {
        --power;
        scaled *= 1000.0;
    }
    // Keeps three significant digits: 1.23, 45.6, 789. A 9.996 prints as "10.00" and is trimmed to
    // "10".
    const int decimals = scaled < 10.0 ? 2 : scaled < 100.0 ? 1 : 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, scaled);
    // The rounding may carry into the next power: 999.996 K is 1 M. The digits are made once:
    // GCC 12 takes assigning a literal over them for an overlapping copy (-Wrestrict).
    const bool carried = std::strtod(buf, nullptr) >= 1000.0;
    if (carried) ++power;
    std::string digits = carried ? std::string("1") : std::string(buf);
    // The carry above can push power past the last symbol, so the range is tested after it; the
    // name then stays empty and Scientific takes over.
    const std::string name = power >= 1 && power <= kShortSymbols ? symbol(power) : std::string();
    // Scientific gets the whole magnitude, not the scaled one, since its exponent must carry the
    // full size.
    if (name.empty()) return sign + Scientific(magnitude, culture);
    TrimZeros(digits);
    // A no-break space: the figure and its symbol never part at a line end.
    return sign + Decimal(digits, culture) + "\u00A0" + name;
}

std::string FormatFigure(double value, Notation notation,
                         const std::function<std::string(int power)>& symbol, Culture culture) {
    // Past fifteen digits a double's grouped digits are its rounding noise: the short notation
    // says what is known.
    constexpr double kGroupedLimit = 1e15;
    // NaN fails this comparison and goes to FormatShort, which returns "0" for it just as FormatN0
    // does.
    if (notation != Notation::Short && std::fabs(value) < kGroupedLimit)
        return FormatN0(value, culture);
    return FormatShort(value, symbol, culture);
}

std::string NumberText(double value, Culture culture) {
    if (!std::isfinite(value)) return "0";
    // Shortest text that reads back to the same double.
    std::string out = ShortestText(value);
    if (culture == Culture::RuRU) {
        for (char& c : out)
            if (c == '.') c = ',';
    }
    return out;
}

std::string PercentText(double percent, Culture culture) {
    return NumberText(percent, culture) + (culture == Culture::RuRU ? "\u00a0%" : "%");
}

std::string FormatDateTime(const engine::DateTime& t, Culture culture) {
    char buf[64];
    if (culture == Culture::RuRU) {
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %d:%02d:%02d", t.day, t.month, t.year,
                      t.hour, t.minute, t.second);
    } else {
        // Hours 0 and 12 both show as 12, told apart by the suffix: 0:05 is 12:05 AM and 13:05 is
        // 1:05 PM.
        const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
        std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", t.month, t.day, t.year, h12,
                      t.minute, t.second, t.hour < 12 ? "AM" : "PM");
    }
    return buf;
}

std::optional<engine::DateTime> ParseDateTime(const std::string& text, Culture culture) {
    engine::DateTime t;
    int a = 0, b = 0, y = 0, h = 0, mi = 0, s = 0;
    char tail[8] = {};
    if (culture == Culture::RuRU) {
        if (std::sscanf(text.c_str(), "%d.%d.%d %d:%d:%d", &a, &b, &y, &h, &mi, &s) != 6)
            return std::nullopt;
        // The fields run year, month, day. Russian text puts the day first, so b is the month
        // here, while in the English branch a is.
        t = {y, b, a, h, mi, s};
    } else {
        // The width of 7 leaves room in tail for the terminating zero.
        if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %7s", &a, &b, &y, &h, &mi, &s, tail) != 7)
            return std::nullopt;
        const std::string ampm = tail;
        if (h < 1 || h > 12 || (ampm != "AM" && ampm != "PM")) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 6 PM becomes 18.
        h = h % 12 + (ampm == "PM" ? 12 : 0);
        t = {y, a, b, h, mi, s};
    }
    // Each field is checked by itself: the day is held to 1..31 whatever the month, and second 60
    // is accepted.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 ||
        t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60)
        return std::nullopt;
    return t;
}

}  // namespace quill
