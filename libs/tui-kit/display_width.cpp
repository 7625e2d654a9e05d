/*
 * Measures text in terminal columns by summing utf8proc's width of each character; characters
 * without a positive width, such as combining marks, add nothing.
 */
#include "tui-kit/display_width.hpp"

#include <utf8proc.h>

#include "text-fmt/utf8.hpp"

namespace kelvra {

std::size_t display_width(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = utf8::next(text, pos);
        const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
        if (width > 0) columns += static_cast<std::size_t>(width);
    }
    return columns;
}

}  // namespace kelvra
