/*
 * Upper-cases UTF-8 text by decoding, mapping and re-encoding one code point at a time.
 */
#include "commands/output/upper_cased.hpp"

#include <utf8proc.h>

#include "text-fmt/utf8.hpp"

namespace kelvra {

std::string upper_cased(std::string_view text) {
    std::string upper;
    upper.reserve(text.size());
    // utf8::next moves `pos` past what it reads, so the loop has no step of its own.
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = utf8::next(text, pos);
        // One code point maps to one, so "ß" never becomes "SS".
        utf8::append(upper, static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c))));
    }
    return upper;
}

}  // namespace kelvra
