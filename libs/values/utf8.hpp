#pragma once
// UTF-8 decoding and encoding for the per-character text rules.
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvra::utf8 {

// The replacement character stands in for every byte that is not valid UTF-8, so a
// broken input never reaches a terminal as raw bytes.
inline constexpr char32_t kReplacement = U'\uFFFD';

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
