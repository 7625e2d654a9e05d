#pragma once
// UTF-8 checks shared by the reader and the writer (internal to json-io).
#include <cstddef>
#include <string_view>

namespace kelvra::jio::utf8 {

// The range the byte after `lead` must fall in; {0, 0} when `lead` starts no character.
struct Range {
    unsigned char lo, hi;
    std::size_t length;
};

inline Range second_byte_range(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {0x80, 0xBF, 2};
    if (lead == 0xE0) return {0xA0, 0xBF, 3};
    if (lead == 0xED) return {0x80, 0x9F, 3};
    if (lead >= 0xE1 && lead <= 0xEF) return {0x80, 0xBF, 3};
    if (lead == 0xF0) return {0x90, 0xBF, 4};
    if (lead >= 0xF1 && lead <= 0xF3) return {0x80, 0xBF, 4};
    if (lead == 0xF4) return {0x80, 0x8F, 4};
    return {0, 0, 0};
}

// How many bytes of s (starting at a non-ASCII byte) belong to a well-formed character;
// when it is ill-formed, how many form its longest valid beginning (at least 1), as
// `valid` false. One U+FFFD then stands for that many bytes.
inline std::size_t scan(std::string_view s, bool& valid) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const Range r = second_byte_range(b(0));
    valid = false;
    if (r.length == 0) return 1;
    if (s.size() < 2 || b(1) < r.lo || b(1) > r.hi) return 1;
    std::size_t n = 2;
    while (n < r.length) {
        if (n >= s.size() || (b(n) & 0xC0) != 0x80) return n;
        ++n;
    }
    valid = true;
    return n;
}

}  // namespace kelvra::jio::utf8
