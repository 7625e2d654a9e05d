#pragma once
// The program's one UTF-8 module: validity, code points, replacement. The JSON reader and
// writer, the text functions and the terminal kit all build on it.
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvra::utf8 {

// The replacement character stands in for every byte that is not valid UTF-8, so a
// broken input never reaches a terminal as raw bytes.
inline constexpr char32_t kReplacement = U'\uFFFD';

// A C0 or C1 control character or DEL: what a terminal acts on instead of showing.
constexpr bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

// How many bytes of `s` (starting at a byte of 0x80 or more) form one well-formed
// character, with `valid` true; when ill-formed, how many form its longest valid beginning
// (at least 1), with `valid` false: one U+FFFD then stands for that many bytes. Well-formed
// means strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
inline std::size_t scan(std::string_view s, bool& valid) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    unsigned char lo = 0x80, hi = 0xBF;  // where the second byte must fall
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    }
    valid = false;
    if (length == 0 || s.size() < 2 || b(1) < lo || b(1) > hi) return 1;
    std::size_t n = 2;
    while (n < length) {
        if (n >= s.size() || (b(n) & 0xC0) != 0x80) return n;
        ++n;
    }
    valid = true;
    return n;
}

// Decodes the character that starts at `pos` and moves `pos` past it. An invalid or
// truncated sequence yields kReplacement and moves one byte on.
char32_t next(std::string_view text, std::size_t& pos);

void append(std::string& out, char32_t c);

// `bytes` as valid UTF-8: each maximal ill-formed subpart (a cut character is one) becomes
// a single U+FFFD, the Unicode practice for replacing bad input.
std::string lossy(std::string_view bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid(std::string_view bytes);

// Number of characters (invalid bytes count one each).
std::size_t length(std::string_view text);

// Unicode White_Space.
bool is_space(char32_t c);

// `text` without leading and trailing Unicode white space.
std::string_view trim(std::string_view text);
// `text` without trailing Unicode white space.
std::string_view trim_end(std::string_view text);

}  // namespace kelvra::utf8
