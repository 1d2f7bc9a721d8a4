// One field list per record drives both its JSON writing and its reading.
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace quill {

using Json = nlohmann::ordered_json;

// A file holds a value of the wrong shape or type for the record it should be.
class RecordFormatError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The engine's object-reference form of a picture; meaningful only while the app runs.
struct PictureRef {
    int instanceID = 0;
    friend bool operator==(const PictureRef&, const PictureRef&) = default;
};

// Lists a record's fields once, in declaration order:  QUILL_FIELDS(money, level, ...)
#define QUILL_FIELD_VISIT(f) v(#f, self.f);
#define QUILL_FIELDS(...)                                                           \
    template <class Visitor, class Self>                                            \
    static void VisitFields(Visitor&& v, Self& self) {                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUILL_FIELD_VISIT, __VA_ARGS__))   \
    }

template <class T>
concept Record = requires(T& t) { T::VisitFields([](const char*, auto&) {}, t); };

template <class T>
Json ToJson(const T& value);
template <class T>
void FromJson(const Json& j, T& out, const std::string& where);

namespace detail {

// The shortest decimal that reads back as the same float, carried as a double so the
// writer prints exactly those digits.
inline double FloatForJson(float f) {
    if (!std::isfinite(f)) return 0.0;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0.0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

[[noreturn]] inline void WrongType(const std::string& where, const char* expected) {
    throw RecordFormatError("\"" + where + "\" is not " + expected);
}

template <class T>
Json FieldToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_same_v<T, int>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatForJson(value);
    } else if constexpr (std::is_same_v<T, double>) {
        // JSON has no NaN or infinity; a broken number must not make the file unreadable.
        return std::isfinite(value) ? value : 0.0;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, PictureRef>) {
        Json j = Json::object();
        j["instanceID"] = value.instanceID;
        return j;
    } else if constexpr (Record<T>) {
        return ToJson(value);
    } else {
        Json arr = Json::array();
        for (const auto& item : value) arr.push_back(FieldToJson(item));
        return arr;
    }
}

template <class T>
void FieldFromJson(const Json& j, T& out, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) WrongType(where, "a boolean");
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                const auto u = j.get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                    WrongType(where, "a 32-bit integer");
                out = static_cast<int>(u);
                return;
            }
            const auto i = j.get<std::int64_t>();
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
                WrongType(where, "a 32-bit integer");
            out = static_cast<int>(i);
        } else if (j.is_number_float()) {
            // Writers that print every number with a fraction ("3.0") still mean an integer.
            const double d = j.get<double>();
            if (!(d == std::floor(d)) || d < std::numeric_limits<int>::min() ||
                d > std::numeric_limits<int>::max())
                WrongType(where, "a 32-bit integer");
            out = static_cast<int>(d);
        } else {
            WrongType(where, "an integer");
        }
    } else if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number()) WrongType(where, "a number");
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            WrongType(where, "a 32-bit number");
        out = static_cast<float>(d);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!j.is_number()) WrongType(where, "a number");
        const double d = j.get<double>();
        if (!std::isfinite(d)) WrongType(where, "a finite number");
        out = d;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) WrongType(where, "a text");
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, PictureRef>) {
        if (!j.is_object()) WrongType(where, "an object reference");
        if (auto it = j.find("instanceID"); it != j.end())
            FieldFromJson(*it, out.instanceID, where + ".instanceID");
    } else if constexpr (Record<T>) {
        FromJson(j, out, where);
    } else {
        if (!j.is_array()) WrongType(where, "a list");
        out.clear();
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            FieldFromJson(j[i], item, where + "[" + std::to_string(i) + "]");
            out.push_back(std::move(item));
        }
    }
}

}  // namespace detail

// Every field, in declaration order.
template <class T>
Json ToJson(const T& value) {
    Json j = Json::object();
    T::VisitFields([&j](const char* name, const auto& field) { j[name] = detail::FieldToJson(field); },
                   value);
    return j;
}

// Missing keys keep the record's defaults; unknown keys are ignored; a wrong type throws
// RecordFormatError naming the field.
template <class T>
void FromJson(const Json& j, T& out, const std::string& where) {
    if (!j.is_object()) detail::WrongType(where.empty() ? "the file" : where, "an object");
    T::VisitFields(
        [&](const char* name, auto& field) {
            if (auto it = j.find(name); it != j.end())
                detail::FieldFromJson(*it, field, where.empty() ? name : where + "." + name);
        },
        out);
}

template <class T>
std::string ToJsonText(const T& value) {
    return ToJson(value).dump();
}

// The parser recurses per level; a hostile file must not exhaust the stack.
inline constexpr int kMaxJsonDepth = 64;

inline bool NestingWithin(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Parses and reads a whole record; throws RecordFormatError on any fault of the text.
template <class T>
T FromJsonText(std::string_view text) {
    if (!NestingWithin(text, kMaxJsonDepth)) throw RecordFormatError("JSON nested too deeply");
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) throw RecordFormatError("not JSON");
    T out{};
    FromJson(j, out, "");
    return out;
}

}  // namespace quill
