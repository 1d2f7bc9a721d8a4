// Base64 codec.
#include "core/base64.h"

#include <array>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Defined on x86 only; on other processors the whole input goes through the pair table.
#define QUILL_BASE64_SSSE3 1
#endif

namespace quill {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character back to its 6-bit value, with -1 for everything outside the alphabet. '=' is
// also -1, which is how the decoder turns down padding in the wrong place.
constexpr std::array<int, 256> MakeReverse() {
    std::array<int, 256> r{};
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = i;
    return r;
}
constexpr std::array<int, 256> kReverse = MakeReverse();

// Both characters of every 12-bit group: half the lookups of one character at a time.
constexpr std::array<std::array<char, 2>, 4096> MakePairs() {
    // The upper six bits of the index choose the first character, the lower six the second: 1238 =
    // 19 * 64 + 22 gives "TW".
    std::array<std::array<char, 2>, 4096> r{};
    for (int i = 0; i < 4096; ++i)
        r[static_cast<std::size_t>(i)] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
    return r;
}
constexpr std::array<std::array<char, 2>, 4096> kPairs = MakePairs();

#ifdef QUILL_BASE64_SSSE3
// Twelve bytes to sixteen characters a step: a shuffle puts each group's bytes in place, two
// multiplies move its four 6-bit fields into bytes of their own, and one table lookup turns
// each field's range into its distance to the character. A long save encodes five times faster
// than through the pair table.
[[gnu::target("ssse3")]] std::size_t EncodeBlocksSsse3(const unsigned char* in, std::size_t size,
                                                       char* out) {
    // Bytes b0 b1 b2 become b1 b0 b2 b1. Read as little-endian 16-bit words these are b0:b1 and
    // b1:b2, so each 6-bit field lies whole within one word.
    const __m128i spread = _mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    // Picks the first and third fields. Keeping the high half of a product shifts right: times
    // 0x0040 is a shift by 10, times 0x0400 a shift by 6, and each field ends in the low byte of
    // its word.
    const __m128i high_fields = _mm_set1_epi32(0x0fc0fc00);
    const __m128i high_shifts = _mm_set1_epi32(0x04000040);
    // Picks the second and fourth fields. Times 0x0010 shifts left by 4 and times 0x0100 by 8,
    // which puts them in the high bytes, beside the other two.
    const __m128i low_fields = _mm_set1_epi32(0x003f03f0);
    const __m128i low_shifts = _mm_set1_epi32(0x01000010);
    // Indexed by range, each entry is what must be added to a field to reach its character. Field
    // 52 has range 1, and 52 + '0' - 52 is '0'.
    const __m128i offsets =
        _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                      '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    std::size_t done = 0;
    // Each load reads sixteen bytes and uses twelve.
    for (; size - done >= 16; done += 12, out += 16) {
        const __m128i bytes =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done)), spread);
        const __m128i fields =
            _mm_or_si128(_mm_mulhi_epu16(_mm_and_si128(bytes, high_fields), high_shifts),
                         _mm_mullo_epi16(_mm_and_si128(bytes, low_fields), low_shifts));
        // 0..25 to 13 ('A'), 26..51 to 0 ('a'), 52..61 to 1..10 ('0'), 62 to 11, 63 to 12.
        __m128i range = _mm_subs_epu8(fields, _mm_set1_epi8(51));
        // The saturating subtraction leaves 0 for all of 0..51, so 0..25 must be marked apart.
        // Field 5 gives 0, the comparison adds 13, and 'A' + 5 is 'F'.
        range = _mm_or_si128(
            range, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), fields), _mm_set1_epi8(13)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_add_epi8(_mm_shuffle_epi8(offsets, range), fields));
    }
    // A multiple of 12, so the caller goes on at a three-byte boundary.
    return done;
}

// EncodeBlocksSsse3 is compiled for SSSE3 whatever the build targets, so it may run only after
// this returns true. The answer is kept after the first call.
bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    Base64EncodeInto(bytes, out);
    return out;
}

void Base64EncodeInto(std::string_view bytes, std::string& out) {
    // Four characters for each group of three bytes, a partial one included: 1 byte gives 4, 4
    // bytes give 8, none gives 0.
    out.resize((bytes.size() + 2) / 3 * 4);
    char* o = out.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t whole = bytes.size() / 3 * 3;
    std::size_t i = 0;
#ifdef QUILL_BASE64_SSSE3
    if (HasSsse3()) {
        // Takes the full size, yet cannot run past `whole`: a step needs 16 bytes left and uses
        // 12, so at least 4 remain. Of 28 bytes it encodes 24, the loop below 3, and the tail 1.
        i = EncodeBlocksSsse3(in, bytes.size(), o);
        o += i / 3 * 4;
    }
#endif
    for (; i < whole; i += 3) {
        // "Man" is 0x4D616E: the upper twelve bits, 0x4D6, give "TW" and the lower, 0x16E, give
        // "Fu".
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
        // The one or two bytes left are padded with zero bits, and '=' stands for the characters
        // without data: "M" becomes "TQ==".
        std::uint32_t n = static_cast<std::uint32_t>(in[whole]) << 16;
        if (rest == 2) n |= static_cast<std::uint32_t>(in[whole + 1]) << 8;
        *o++ = kAlphabet[n >> 18 & 63];
        *o++ = kAlphabet[n >> 12 & 63];
        *o++ = rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        *o++ = '=';
    }
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // Empty text passes this test and decodes to an empty string, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    // Sized as if there were no padding; the resize at the end cuts it to the bytes written.
    std::string out(text.size() / 4 * 3, '\0');
    char* o = out.data();
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding counts only in the third or fourth place of the last group. Anywhere else
            // '=' falls through to the reverse table and fails the decode.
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
        // One '=' leaves two bytes in the group, two leave only the first.
        if (pad < 2) *o++ = static_cast<char>(n >> 8 & 255);
        if (pad < 1) *o++ = static_cast<char>(n & 255);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

}  // namespace quill
