#pragma once
// How many terminal columns a text takes.
#include <cstddef>
#include <string_view>

namespace kelvra {

// Columns by utf8proc's character widths (never the locale's wcwidth): East Asian wide
// characters and emoji take two, combining marks and zero-width characters none, the
// rest one ("—", "→", "…" and the box-drawing characters included). Bytes that are not
// UTF-8 count one each, like the replacement character a terminal shows for them.
std::size_t display_width(std::string_view text);

// The same for one character.
std::size_t char_display_width(char32_t c);

}  // namespace kelvra
