#pragma once
// Whether bytes are valid UTF-8: configuration values that are not count as unset or unreadable.
#include <string_view>

#include "text-fmt/utf8.hpp"

namespace kelvra {

inline bool is_valid_utf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // A real U+FFFD in the text takes three bytes; a replaced invalid byte takes one.
        if (utf8::next(text, pos) == utf8::kReplacement && pos - start != 3) return false;
    }
    return true;
}

}  // namespace kelvra
