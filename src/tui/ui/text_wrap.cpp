/*
 * Prepares text for the panes in two independent steps. wrap_words breaks a text into lines, and
 * highlight_notam_keywords turns a line into styled spans by cutting it at spaces, stripping each
 * piece to its core and comparing that with a fixed word list. Neither keeps state between calls;
 * the colours come from the current palette.
 */
#include "tui/ui/text_wrap.hpp"

#include <array>

#include <utf8proc.h>

#include "text-fmt/utf8.hpp"
#include "tui-kit/theme.hpp"

namespace kelvra {

std::vector<std::string> wrap_words(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string current;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Skip white space, then take one word.
        std::size_t at = pos;
        // next moves pos past the character it returns, which is why the word's start was saved in
        // at beforehand.
        if (utf8::is_space(utf8::next(text, pos))) continue;
        std::size_t end = pos;
        while (pos < text.size()) {
            const std::size_t before = pos;
            if (utf8::is_space(utf8::next(text, pos))) {
                // Steps back so the outer loop meets the white space itself.
                pos = before;
                break;
            }
            end = pos;
        }
        const std::string_view word = text.substr(at, end - at);
        // An empty line accepts a word of any length. Otherwise the joining space counts too: at
        // width 10, "RWY 09L" and "CLSD" need 7 + 1 + 4 = 12, so a new line starts.
        if (current.empty()) {
            current.assign(word);
        } else if (current.size() + 1 + word.size() <= width) {
            current += ' ';
            current += word;
        } else {
            lines.push_back(std::move(current));
            current.assign(word);
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

namespace {

bool wrap_core_char(char32_t c) {
    // "/" counts as part of a word so that "U/S" survives the trimming.
    if (c == U'/') return true;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
        return true;
    default:
        return false;
    }
}

// The piece without leading and trailing characters that are neither letters, digits nor "/".
std::string_view wrap_piece_core(std::string_view piece) {
    std::size_t start = 0;
    while (start < piece.size()) {
        std::size_t next = start;
        if (wrap_core_char(utf8::next(piece, next))) break;
        start = next;
    }
    // Moves past each core character found, so inner punctuation is kept and just the tail is
    // lost: "(U/S)." becomes "U/S".
    std::size_t end = start;
    for (std::size_t pos = start; pos < piece.size();) {
        if (wrap_core_char(utf8::next(piece, pos))) end = pos;
    }
    return piece.substr(start, end - start);
}

// Exact and case-sensitive: "clsd" and "CLSD-A" do not match.
bool wrap_critical_word(std::string_view core) {
    static constexpr std::array<std::string_view, 6> kWords = {"U/S", "CLSD", "OBST", "DANGER", "SUSPENDED",
                                                               "UNSERVICEABLE"};
    for (std::string_view word : kWords)
        if (core == word) return true;
    return false;
}

}  // namespace

Line highlight_notam_keywords(std::string_view line) {
    const Palette& p = current_palette();
    const Style plain{p.text, Color::none(), false};
    const Style critical{p.critical, Color::none(), true};
    // Neighbouring plain pieces are gathered in pending and become one span. It is flushed before
    // each critical piece to keep the text in order. Doubled spaces yield empty pieces, which
    // still add their space.
    Line spans;
    std::string pending;
    for (std::size_t start = 0;;) {
        const std::size_t space = line.find(' ', start);
        const std::string_view piece = line.substr(start, space == std::string_view::npos ? line.npos : space - start);
        if (wrap_critical_word(wrap_piece_core(piece))) {
            if (!pending.empty()) spans.push_back({std::move(pending), plain});
            pending.clear();
            spans.push_back({std::string(piece) + " ", critical});
        } else {
            pending += piece;
            pending += ' ';
        }
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    if (!pending.empty()) spans.push_back({std::move(pending), plain});
    return spans;
}

}  // namespace kelvra
