// Culture-dependent formatting: group separators and the general date-time pattern.
#include "core/culture.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace quill {

Culture CurrentCulture() {
    return engine::Device::Language() == engine::SystemLanguage::Russian ? Culture::RuRU
                                                                         : Culture::EnUS;
}

std::string FormatN0(double value, Culture culture) {
    if (!std::isfinite(value)) return "0";
    const double rounded = std::round(value);
    const bool negative = rounded < 0;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
    const std::string d = digits;
    const std::string sep = culture == Culture::RuRU ? "\u00A0" : ",";
    std::string out;
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (i > 0 && (d.size() - i) % 3 == 0) out += sep;
        out += d[i];
    }
    return negative && rounded != 0 ? "-" + out : out;
}

std::string NumberText(double value, Culture culture) {
    if (!std::isfinite(value)) return "0";
    char buf[64];
    // Shortest text that reads back to the same double.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string out(buf, res.ptr);
    if (culture == Culture::RuRU) {
        for (char& c : out)
            if (c == '.') c = ',';
    }
    return out;
}

std::string FormatDateTime(const engine::DateTime& t, Culture culture) {
    char buf[64];
    if (culture == Culture::RuRU) {
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %d:%02d:%02d", t.day, t.month, t.year,
                      t.hour, t.minute, t.second);
    } else {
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
        t = {y, b, a, h, mi, s};
    } else {
        if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %7s", &a, &b, &y, &h, &mi, &s, tail) != 7)
            return std::nullopt;
        const std::string ampm = tail;
        if (h < 1 || h > 12 || (ampm != "AM" && ampm != "PM")) return std::nullopt;
        h = h % 12 + (ampm == "PM" ? 12 : 0);
        t = {y, a, b, h, mi, s};
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 ||
        t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60)
        return std::nullopt;
    return t;
}

}  // namespace quill
