/*
 * Changes letter case by decoding one character at a time, mapping it through utf8proc and
 * encoding the result again.
 */
#include "text-fmt/case_mapping.hpp"

#include <utf8proc.h>

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

template <class Map>
std::string map_case(std::string_view text, Map map) {
    std::string out;
    // Only a first guess: a mapped character may take more or fewer bytes than its source.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = utf8::next(text, pos);
        utf8::append(out, static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(c))));
    }
    return out;
}

}  // namespace

std::string lowercase_simple(std::string_view text) { return map_case(text, utf8proc_tolower); }
std::string uppercase_simple(std::string_view text) { return map_case(text, utf8proc_toupper); }

}  // namespace kelvra
