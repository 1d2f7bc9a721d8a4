// One field list per record drives both its JSON writing and its reading.
#pragma once

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/number_text.h"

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
#define QUILL_FIELD_PAIR(f) v(a.f, b.f);
#define QUILL_FIELDS(...)                                                         \
    template <class Visitor, class Self>                                          \
    static void VisitFields(Visitor&& v, Self& self) {                            \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUILL_FIELD_VISIT, __VA_ARGS__)) \
    }                                                                             \
    template <class Visitor, class Self>                                          \
    static void VisitFieldPairs(Visitor&& v, Self& a, Self& b) {                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUILL_FIELD_PAIR, __VA_ARGS__))  \
    }

template <class T>
concept Record = requires(T& t) {
    T::VisitFields([](const char*, auto&) {}, t);
};

// A record that a game appends and then leaves alone (a day of the history) says so, and a
// list of them keeps each entry's text between saves, matched by the entry's content: a long
// game's history is then written at the cost of its newest entries, not of all of them.
template <class T>
inline constexpr bool kTextKeptBetweenSaves = false;

// Where a read lets a field of the wrong type fall back to its default, it lists the
// field's path and why; without it (nullptr) any such field makes the whole read fail.
using Fallbacks = std::vector<std::string>;

template <class T>
Json ToJson(const T& value);
template <class T>
void FromJson(const Json& j, T& out, const std::string& where, Fallbacks* fallbacks = nullptr);
template <class T>
void AppendJsonText(std::string& out, const T& value);

namespace detail {

// The shortest decimal that reads back as the same float, carried as a double so the
// writer prints exactly those digits.
inline double FloatForJson(float f) {
    if (!std::isfinite(f)) return 0.0;
    return ParseDouble(ShortestText(f)).value_or(0.0);
}

[[noreturn]] inline void WrongType(const std::string& where, const char* expected) {
    throw RecordFormatError("\"" + where + "\" is not " + expected);
}

template <class T>
Json FieldToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                  std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatForJson(value);
    } else if constexpr (std::is_same_v<T, double>) {
        // JSON has no NaN or infinity; a broken number must not make the file unreadable.
        return std::isfinite(value) ? value : 0.0;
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
void FieldFromJson(const Json& j, T& out, const std::string& where, Fallbacks* fallbacks = nullptr);

// `out` holds its default when this is called, so a value that cannot be read leaves it so.
template <class T>
void ReadOrKeepDefault(const Json& j, T& out, const std::string& where, Fallbacks* fallbacks) {
    if (!fallbacks) {
        FieldFromJson(j, out, where, fallbacks);
        return;
    }
    T read = out;
    try {
        FieldFromJson(j, read, where, fallbacks);
    } catch (const RecordFormatError& e) {
        fallbacks->push_back(e.what());
        return;
    }
    out = std::move(read);
}

template <class T>
void FieldFromJson(const Json& j, T& out, const std::string& where, Fallbacks* fallbacks) {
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
            ReadOrKeepDefault(*it, out.instanceID, where + ".instanceID", fallbacks);
    } else if constexpr (Record<T>) {
        FromJson(j, out, where, fallbacks);
    } else {
        if (!j.is_array()) WrongType(where, "a list");
        out.clear();
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // An entry that cannot be read keeps its place, so the entries after it keep theirs.
            typename T::value_type item{};
            ReadOrKeepDefault(j[i], item, where + "[" + std::to_string(i) + "]", fallbacks);
            out.push_back(std::move(item));
        }
    }
}

}  // namespace detail

namespace detail {

// Valid UTF-8 as the JSON library's serializer accepts it: no overlong forms, no surrogates,
// nothing past U+10FFFF.
inline bool ValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (end - p <= more) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (int k = 2; k <= more; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF) return false;
        p += more + 1;
    }
    return true;
}

inline void AppendJsonString(std::string& out, std::string_view s) {
    // The library throws on broken UTF-8; let it, so both writers fail alike.
    if (!ValidUtf8(s)) {
        out += Json(std::string(s)).dump();
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // start of the run not yet copied
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s, plain, i - plain);
        plain = i + 1;
        out += '\\';
        switch (c) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '\b':
                out += 'b';
                break;
            case '\t':
                out += 't';
                break;
            case '\n':
                out += 'n';
                break;
            case '\f':
                out += 'f';
                break;
            case '\r':
                out += 'r';
                break;
            default:
                out += "u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    out.append(s, plain, s.size() - plain);
    out += '"';
}

inline void AppendJsonInt(std::string& out, int value) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// The JSON library's own shortest form of a double ("5000.0", "1e+20"), so the text is the
// same as its serializer's.
inline void AppendJsonDouble(std::string& out, double value) {
    char buf[64];
    out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, value));
}

// Equal bits mean equal text: -0.0 and 0.0, which are written differently, differ.
template <class T>
bool SameBits(const T& a, const T& b) {
    bool same = true;
    T::VisitFieldPairs(
        [&same](const auto& x, const auto& y) {
            using F = std::remove_cvref_t<decltype(x)>;
            if constexpr (std::is_arithmetic_v<F>) {
                same = same && std::memcmp(&x, &y, sizeof(F)) == 0;
            } else {
                static_assert(std::is_same_v<F, std::string>,
                              "a kept record holds numbers and text");
                same = same && x == y;
            }
        },
        a, b);
    return same;
}

template <class T>
void AppendField(std::string& out, const T& value);

// The list as the last save wrote it: its entries, and their texts one after another with
// the commas between, each entry's span marked.
template <class T>
struct KeptTexts {
    std::vector<T> items;
    std::vector<std::size_t> starts, ends;
    std::string text;
    // The next save's spans, built here so that no save allocates them afresh.
    std::vector<std::size_t> next_starts, next_ends;
};

// The text of each entry as written by the last save, in the list's order, copied in one
// piece for entries that were neighbours then too. An entry that is gone is skipped and a new
// one is written afresh, so the cache follows a list that only grows at its end and is thinned
// in between. A list that only grew or lost its newest entries updates the cache in place;
// any other change takes it again from what was written.
template <class List>
void AppendKeptTexts(std::string& out, const List& list) {
    using T = typename List::value_type;
    // Per thread: a save written on another thread never sees this one's half-built cache.
    thread_local KeptTexts<T> kept;
    // How far ahead a thinned list may have moved an entry that is still there.
    constexpr std::size_t kLookAhead = 64;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    auto& starts = kept.next_starts;
    auto& ends = kept.next_ends;
    starts.clear();
    ends.clear();
    out += '[';
    const std::size_t list_start = out.size();
    std::size_t pos = 0;  // the list's text so far, the old entries not yet copied included
    std::size_t at = 0;   // the first old entry not yet passed
    std::size_t run_from = kNone, run_to = 0;  // old neighbours waiting to be copied
    std::size_t prefix = 0;                    // entries that are the old list's first ones
    bool in_prefix = true, grew_only = true;
    auto copy_run = [&] {
        if (run_from == kNone) return;
        out.append(kept.text, kept.starts[run_from], kept.ends[run_to - 1] - kept.starts[run_from]);
        run_from = kNone;
    };
    for (std::size_t n = 0; n < list.size(); ++n) {
        const T& item = list[n];
        std::size_t found = kNone;
        for (std::size_t k = at; k < kept.items.size() && k < at + kLookAhead; ++k) {
            if (SameBits(kept.items[k], item)) {
                found = k;
                break;
            }
        }
        const bool goes_on = found != kNone && run_from != kNone && found == run_to;
        if (!goes_on) {
            copy_run();
            if (n > 0) out += ',';
        }
        if (n > 0) ++pos;  // the comma, written or inside the run
        starts.push_back(pos);
        if (found != kNone) {
            if (!goes_on) run_from = found;
            run_to = found + 1;
            at = found + 1;
            pos += kept.ends[found] - kept.starts[found];
            if (in_prefix && found == n) {
                prefix = n + 1;
            } else {
                grew_only = false;
            }
        } else {
            in_prefix = false;
            AppendField(out, item);
            pos = out.size() - list_start;
        }
        ends.push_back(pos);
    }
    copy_run();
    if (grew_only) {
        const std::size_t kept_end = prefix > 0 ? kept.ends[prefix - 1] : 0;
        kept.items.resize(prefix);
        kept.items.insert(kept.items.end(), list.begin() + static_cast<std::ptrdiff_t>(prefix),
                          list.end());
        kept.text.resize(kept_end);
        kept.text.append(out, list_start + kept_end, pos - kept_end);
    } else {
        kept.items.assign(list.begin(), list.end());
        kept.text.assign(out, list_start, pos);
    }
    kept.starts.swap(starts);
    kept.ends.swap(ends);
    out += ']';
}

template <class T>
void AppendField(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.append(value ? "true" : "false", value ? 4 : 5);
    } else if constexpr (std::is_same_v<T, int>) {
        AppendJsonInt(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendJsonDouble(out, FloatForJson(value));
    } else if constexpr (std::is_same_v<T, double>) {
        AppendJsonDouble(out, std::isfinite(value) ? value : 0.0);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendJsonString(out, value);
    } else if constexpr (std::is_same_v<T, PictureRef>) {
        constexpr std::string_view kOpen = "{\"instanceID\":";
        out += kOpen;
        AppendJsonInt(out, value.instanceID);
        out += '}';
    } else if constexpr (Record<T>) {
        AppendJsonText(out, value);
    } else if constexpr (kTextKeptBetweenSaves<typename T::value_type>) {
        AppendKeptTexts(out, value);
    } else {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            AppendField(out, item);
        }
        out += ']';
    }
}

}  // namespace detail

// Every field, in declaration order.
template <class T>
Json ToJson(const T& value) {
    Json j = Json::object();
    T::VisitFields(
        [&j](const char* name, const auto& field) { j[name] = detail::FieldToJson(field); }, value);
    return j;
}

// Missing keys keep the record's defaults; unknown keys are ignored; a wrong type throws
// RecordFormatError naming the field, or with `fallbacks` keeps the field's default.
template <class T>
void FromJson(const Json& j, T& out, const std::string& where, Fallbacks* fallbacks) {
    if (!j.is_object()) detail::WrongType(where.empty() ? "the file" : where, "an object");
    T::VisitFields(
        [&](const char* name, auto& field) {
            if (auto it = j.find(name); it != j.end())
                detail::ReadOrKeepDefault(*it, field, where.empty() ? name : where + "." + name,
                                          fallbacks);
        },
        out);
}

// Written straight from the field lists, with no tree: the same text as ToJson(value).dump().
template <class T>
void AppendJsonText(std::string& out, const T& value) {
    out += '{';
    bool first = true;
    T::VisitFields(
        // The name comes as its literal, so its length is known without a count.
        [&](const auto& name, const auto& field) {
            static_assert(std::is_array_v<std::remove_reference_t<decltype(name)>>);
            if (!first) out += ',';
            first = false;
            out += '"';
            out.append(name, sizeof(name) - 1);
            out.append("\":", 2);
            detail::AppendField(out, field);
        },
        value);
    out += '}';
}

template <class T>
std::string ToJsonText(const T& value) {
    std::string out;
    AppendJsonText(out, value);
    return out;
}

// The parser recurses per level; a hostile file must not exhaust the stack.
inline constexpr int kMaxJsonDepth = 64;

inline bool NestingWithin(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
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

// Parses and reads a whole record; throws RecordFormatError on any fault of the text, or,
// with `fallbacks`, only when the text is not JSON or not an object.
template <class T>
T FromJsonText(std::string_view text, Fallbacks* fallbacks = nullptr) {
    if (!NestingWithin(text, kMaxJsonDepth)) throw RecordFormatError("JSON nested too deeply");
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) throw RecordFormatError("not JSON");
    T out{};
    FromJson(j, out, "", fallbacks);
    return out;
}

}  // namespace quill
