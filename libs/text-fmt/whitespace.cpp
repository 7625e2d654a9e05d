/*
 * Rewrites text with single spaces between words, in one pass over its decoded characters.
 */
#include "text-fmt/whitespace.hpp"

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

bool is_separator(char32_t c) {
    return c <= 0x20 || (c >= 0x7F && c <= 0x9F) || utf8::is_space(c);
}

}  // namespace

std::string collapse_ws(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pending_space = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = utf8::next(text, pos);
        if (is_separator(c)) {
            // The space is written only when another word follows, so leading and trailing
            // separators leave nothing.
            pending_space = !out.empty();
            continue;
        }
        if (pending_space) out += ' ';
        pending_space = false;
        // A replacement character decoded from one byte stands for an invalid byte, as a real
        // U+FFFD takes three; it is written out as valid UTF-8.
        if (c == utf8::kReplacement && pos - start == 1)
            utf8::append(out, c);
        else
            out.append(text.substr(start, pos - start));
    }
    return out;
}

}  // namespace kelvra
