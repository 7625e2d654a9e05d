/*
 * Cuts text at character boundaries, so a multi-byte character is never split. Two functions share
 * a helper that finds the byte offset, and the third filters as it copies.
 */
#include "text-fmt/truncation.hpp"

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

// Byte offset just past the first `count` characters (or the size when shorter).
std::size_t prefix_end(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) utf8::next(text, pos);
    return pos;
}

}  // namespace

std::string fit_cell(std::string_view text) {
    const std::size_t count = utf8::length(text);
    if (count <= kCellWidth) {
        std::string out(text);
        out.append(kCellWidth - count, ' ');
        return out;
    }
    // The mark takes the last place: a text of 20 characters keeps 13, and with "…" makes 14.
    std::string out(text.substr(0, prefix_end(text, kCellWidth - 1)));
    out += kEllipsis;
    return out;
}

std::string truncate_chars(std::string_view text, std::size_t limit) {
    const std::size_t end = prefix_end(text, limit);
    std::string out(text.substr(0, end));
    // Bytes left over show that something was cut, so the whole text need not be counted. A limit
    // of 0 turns any non-empty text into "…" alone.
    if (end < text.size()) out += kEllipsis;
    return out;
}

std::string echo_value(std::string_view text) {
    constexpr std::size_t kEchoChars = 40;
    std::string out;
    std::size_t kept = 0;
    for (std::size_t pos = 0; pos < text.size() && kept < kEchoChars;) {
        const char32_t c = utf8::next(text, pos);
        // Skipped before counting, so control characters do not use up the 40.
        if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) continue;
        utf8::append(out, c);
        ++kept;
    }
    return out;
}

}  // namespace kelvra
