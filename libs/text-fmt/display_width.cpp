/*
 * Measures text in terminal columns by summing the utf8proc width of each decoded character.
 */
#include "text-fmt/display_width.hpp"

#include <utf8proc.h>

#include "text-fmt/utf8.hpp"

namespace kelvra {

std::size_t char_display_width(char32_t c) {
    const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
    // A negative width cast to an unsigned type would become huge.
    return width > 0 ? static_cast<std::size_t>(width) : 0;
}

std::size_t display_width(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t pos = 0; pos < text.size();) columns += char_display_width(utf8::next(text, pos));
    return columns;
}

}  // namespace kelvra
