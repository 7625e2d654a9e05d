#pragma once
// Texts cut to a number of characters (Unicode scalar values, never bytes or display
// columns).
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvra {

inline constexpr std::size_t kCellWidth = 14;

// Exactly 14 characters: padded with spaces, or the first 13 and "…".
std::string fit_cell(std::string_view text);

// The first `limit` characters, followed by "…" when anything was cut.
std::string truncate_chars(std::string_view text, std::size_t limit);

// A rejected value as a message repeats it: control characters (U+0000-U+001F,
// U+007F-U+009F) left out, cut after 40 characters with no mark.
std::string echo_value(std::string_view text);

}  // namespace kelvra
