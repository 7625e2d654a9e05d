/*
 * Decodes, encodes, repairs and trims UTF-8 text. Multi-byte sequences are judged in one place,
 * scan, which decoding, validation and repair call only for bytes of 0x80 or more. Counting and
 * trimming go through next, so a broken byte counts as one character and is not taken for space.
 */
#include "values/utf8.hpp"

namespace kelvra::utf8 {

// `pos` must be below text.size(). After a bad sequence it moves one byte, where lossy skips the
// whole broken part: a cut E2 82 gives two replacements here and one there.
char32_t next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    bool valid;
    const std::size_t n = scan(text.substr(pos), valid);
    if (!valid) {
        ++pos;
        return kReplacement;
    }
    // The lead byte keeps 5, 4 or 3 payload bits and each later byte adds 6: E2 82 AC gives
    // 0x20AC.
    char32_t c = lead & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < n; ++i) c = (c << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    pos += n;
    return c;
}

std::string lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // `run` marks the start of the valid stretch not yet copied; it is copied in one piece when a
    // bad part or the end is reached.
    std::size_t pos = 0, run = 0;
    while (pos < bytes.size()) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        bool valid;
        const std::size_t n = scan(bytes.substr(pos), valid);
        if (!valid) {
            out.append(bytes.data() + run, pos - run);
            out += "\xEF\xBF\xBD";
            run = pos + n;
        }
        pos += n;
    }
    out.append(bytes.data() + run, pos - run);
    return out;
}

void append(std::string& out, char32_t c) {
    // Surrogates and values above U+10FFFF have no valid UTF-8 form.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example, U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) next(text, pos);
    return n;
}

bool is_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The result is a view into the caller's bytes, so it lives no longer than they do.
std::string_view trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t pos = begin;
        if (!is_space(next(text, pos))) break;
        begin = pos;
    }
    return trim_end(text.substr(begin));
}

std::string_view trim_end(std::string_view text) {
    // Scan forward to find where the last non-space character ends.
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // `end` moves only past a character that is not space, so text of spaces alone gives an
        // empty view.
        if (!is_space(next(text, pos))) end = pos;
    }
    return text.substr(0, end);
}

bool is_valid(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        bool valid;
        pos += scan(bytes.substr(pos), valid);
        if (!valid) return false;
    }
    return true;
}

}  // namespace kelvra::utf8
