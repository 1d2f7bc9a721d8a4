// Base64 codec.
#include "core/base64.h"

#include <array>
#include <cstdint>

namespace quill {

namespace {

// Turns bytes into Base64 text and back through lookup tables built at compile time. Encoding
// reads three bytes as one 24-bit number and takes two characters for each 12-bit half from
// kPairs; a remainder of one or two bytes goes through kAlphabet and gets padding. Decoding maps
// each character back through kReverse and gives up on the whole text at the first one that does
// not fit.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeReverse() {
    std::array<int, 256> r{};
    // -1 marks a byte outside the alphabet, because 0 is the real value of 'A'. '=' stays at -1
    // too, so padding in a wrong place fails like any bad character.
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = i;
    return r;
}
constexpr std::array<int, 256> kReverse = MakeReverse();

// Both characters of every 12-bit group: half the lookups of one character at a time.
constexpr std::array<std::array<char, 2>, 4096> MakePairs() {
    std::array<std::array<char, 2>, 4096> r{};
    for (int i = 0; i < 4096; ++i)
        r[static_cast<std::size_t>(i)] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
    return r;
}
constexpr std::array<std::array<char, 2>, 4096> kPairs = MakePairs();

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    Base64EncodeInto(bytes, out);
    return out;
}

void Base64EncodeInto(std::string_view bytes, std::string& out) {
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters. The resize may move
    // the memory, so `bytes` must not be a view into `out`.
    out.resize((bytes.size() + 2) / 3 * 4);
    char* o = out.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t whole = bytes.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        const std::uint32_t n = static_cast<std::uint32_t>(in[i]) << 16 |
                                static_cast<std::uint32_t>(in[i + 1]) << 8 | in[i + 2];
        const auto& high = kPairs[n >> 12];
        const auto& low = kPairs[n & 4095];
        o[0] = high[0];
        o[1] = high[1];
        o[2] = low[0];
        o[3] = low[1];
        o += 4;
    }
    const std::size_t rest = bytes.size() - whole;
    if (rest > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(in[whole]) << 16;
        if (rest == 2) n |= static_cast<std::uint32_t>(in[whole + 1]) << 8;
        *o++ = kAlphabet[n >> 18 & 63];
        *o++ = kAlphabet[n >> 12 & 63];
        *o++ = rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        *o++ = '=';
    }
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // An empty text passes this test and decodes to an empty string, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    char* o = out.data();
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return std::nullopt;  // data after padding
            v[k] = kReverse[static_cast<unsigned char>(c)];
            if (v[k] < 0) return std::nullopt;
        }
        const std::uint32_t n =
            static_cast<std::uint32_t>(v[0]) << 18 | static_cast<std::uint32_t>(v[1]) << 12 |
            static_cast<std::uint32_t>(v[2]) << 6 | static_cast<std::uint32_t>(v[3]);
        *o++ = static_cast<char>(n >> 16 & 255);
        // Each '=' drops one byte: "TQ==" has two and yields the single byte 'M'.
        if (pad < 2) *o++ = static_cast<char>(n >> 8 & 255);
        if (pad < 1) *o++ = static_cast<char>(n & 255);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

}  // namespace quill
