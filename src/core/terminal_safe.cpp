#include "core/terminal_safe.hpp"

#include <algorithm>

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

// Embeddings, overrides, isolates and the invisible direction marks (LRM, RLM, ALM): on
// many terminals they reorder the rest of the line, so hub text could make one value read
// as another.
bool is_bidi_control(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
           c == 0x061C;
}

std::string filtered_controls(std::string_view text, bool blank) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = utf8::next(text, pos);
        if (c == '\n') {
            out += '\n';
        } else if (utf8::is_control(c) || is_bidi_control(c)) {
            if (blank) out += ' ';
        } else if (c == utf8::kReplacement && pos - start == 1) {
            utf8::append(out, c);
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

}  // namespace

std::string terminal_safe(std::string_view text) { return filtered_controls(text, true); }

std::string without_controls(std::string_view text) { return filtered_controls(text, false); }

std::string terminal_safe_line(std::string_view text) {
    std::string line = terminal_safe(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

}  // namespace kelvra
