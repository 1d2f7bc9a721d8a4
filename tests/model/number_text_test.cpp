// The portable number text against the standard library's own, where the library has it.
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace quill {
namespace {

// Gives the library's shortest text that reads back as the same value, the reference for the tests
// below. to_chars writes no terminating zero, so the end comes from res.ptr.
template <class T>
std::string LibraryText(T value) {
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// Copies the bits instead of casting a pointer, which would break the aliasing rules. Bits must be
// as wide as T: 32 bits for float, 64 for double.
template <class T, class Bits>
T FromBits(Bits bits) {
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(NumberText, MatchesTheLibraryOnEdgeCases) {
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.5,
                              0.1,
                              1500.0,
                              0.0001,
                              0.001,
                              123456.789,
                              1e20,
                              1e21,
                              1e22,
                              1e23,
                              12345678901234567890.0,
                              9007199254740993.0,
                              5e-324,
                              2.2250738585072014e-308,
                              std::numeric_limits<double>::max(),
                              std::ldexp(1.0, 60),
                              std::ldexp(1.0, -70),
                              2e15 + 0.5,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    // Comparing texts tells -0.0 from 0.0, which a numeric comparison would treat as equal.
    for (double d : doubles) EXPECT_EQ(PortableShortestText(d), LibraryText(d)) << LibraryText(d);
    const float floats[] = {0.0f,   -0.0f,    0.1f,  1.1f,     16777216.0f, 16777217.0f, 3.4e38f,
                            1e-45f, 1.2e-38f, 0.3f,  1e10f,    123456.7f,   8.589973e9f, 0.0001f,
                            2.5f,   1e-5f,    7e22f, 9.99e-4f, 1.0f / 3.0f, -2.0f / 3.0f};
    // Floats need their own pass: 0.1f is "0.1" as a float but needs more digits once widened to
    // double.
    for (float f : floats) EXPECT_EQ(PortableShortestText(f), LibraryText(f)) << LibraryText(f);
    EXPECT_EQ(PortableShortestText(std::numeric_limits<double>::quiet_NaN()), "nan");
}

// Skips infinities and NaNs, which random bits also produce. The counter is shared through the
// reference so the caller can stop early.
template <class T>
void ExpectLibraryText(T value, int& mismatches) {
    if (!std::isfinite(value) || PortableShortestText(value) == LibraryText(value)) return;
    ++mismatches;
    ADD_FAILURE() << PortableShortestText(value) << " instead of " << LibraryText(value);
}

// Random bit patterns give every exponent its share; at the powers of two the neighbours below
// lie closer than those above.
TEST(NumberText, MatchesTheLibraryOnRandomValuesAndEveryPowerOfTwo) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20);
    int mismatches = 0;
    for (int i = 0; i < 20000 && mismatches < 10; ++i) {
        ExpectLibraryText(FromBits<float>(static_cast<std::uint32_t>(random())), mismatches);
        if (i % 4 == 0) ExpectLibraryText(FromBits<double>(random()), mismatches);
    }
    // From the smallest subnormal float, 2^-149, to the largest power of two a float holds.
    for (int e = -149; e <= 127; ++e) ExpectLibraryText(std::ldexp(1.0f, e), mismatches);
    // Doubles take every third exponent; the step lands exactly on 1023 at the end.
    for (int e = -1074; e <= 1023; e += 3) ExpectLibraryText(std::ldexp(1.0, e), mismatches);
}

TEST(NumberText, ParsesAsTheLibraryDoes) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {{"0", true},      {"1.5", true},     {"-2e3", true},  {".5", true},
                          {"5.", true},     {"1e400", false},  {"", false},     {" 1", false},
                          {"+1", false},    {"1 ", false},     {"0x10", false}, {"1,5", false},
                          {"abc", false},   {"1e", false},     {"inf", true},   {"nan", true},
                          {"1e-310", true}, {"-1e-400", false}};
    for (const auto& c : cases) {
        const std::string text = c.text;
        double library = 0;
        const auto res = std::from_chars(text.data(), text.data() + text.size(), library);
        // from_chars succeeds on a valid prefix, reading "0x10" as 0, so the text counts as a
        // number only if it was used up to its end.
        const bool library_ok = res.ec == std::errc() && res.ptr == text.data() + text.size();
        // Checks the table against the library first, so a wrong row is not blamed on the portable
        // parser.
        ASSERT_EQ(library_ok, c.ok) << text;
        const auto parsed = PortableParseDouble(text);
        ASSERT_EQ(parsed.has_value(), c.ok) << text;
        // NaN never equals itself, so for "nan" and "inf" only acceptance is checked, not the
        // value.
        if (c.ok && std::isfinite(library)) {
            EXPECT_EQ(*parsed, library) << text;
        }
    }
}

}  // namespace
}  // namespace quill
