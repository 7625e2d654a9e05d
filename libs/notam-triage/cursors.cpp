/*
 * Cuts text into words, tokens or separated pieces and searches lists, keeping progress in small
 * cursor structs that the caller holds. Token reading sits on top of word reading: it uses up the
 * current word before asking for another. The slices point into the input, which must outlive
 * them.
 */
#include "notam-triage/cursors.hpp"

#include "text-fmt/utf8.hpp"

namespace kelvra::notam {

std::optional<std::string_view> next_word(WordCursor& cursor) {
    const std::string_view text = cursor.text;
    std::size_t pos = cursor.pos;
    std::size_t start = pos;
    // Skip white space, then take characters up to the next white space or the end.
    while (pos < text.size()) {
        std::size_t after = pos;
        // Decoding advances `after` alone; `pos` follows only once the character is accepted, so
        // it stays on a character boundary.
        if (!utf8::is_space(utf8::next(text, after))) break;
        pos = after;
        start = pos;
    }
    if (pos >= text.size()) {
        cursor.pos = text.size();
        return std::nullopt;
    }
    while (pos < text.size()) {
        std::size_t after = pos;
        if (utf8::is_space(utf8::next(text, after))) break;
        pos = after;
    }
    // The white space after the word is not consumed, so rest() begins with it.
    cursor.pos = pos;
    return text.substr(start, pos - start);
}

std::optional<std::string_view> next_token(TokenCursor& cursor) {
    for (;;) {
        while (!cursor.word.empty()) {
            const std::size_t cut = cursor.word.find_first_of(",.");
            const std::string_view piece = cursor.word.substr(0, cut);
            cursor.word = cut == std::string_view::npos ? std::string_view{} : cursor.word.substr(cut + 1);
            // Empty pieces are passed over, so a word such as "..." yields nothing and the outer
            // loop fetches the next word.
            if (!piece.empty()) return piece;
        }
        const auto word = next_word(cursor.words);
        if (!word) return std::nullopt;
        cursor.word = *word;
    }
}

std::optional<std::string_view> next_split_piece(SplitCursor& cursor) {
    if (cursor.done) return std::nullopt;
    const std::size_t at = cursor.separator.empty() ? std::string_view::npos : cursor.text.rfind(cursor.separator);
    if (at == std::string_view::npos) {
        // The flag is needed because an empty remainder is still a piece: "/a" split at "/" gives
        // "a", then "", then the end.
        cursor.done = true;
        return cursor.text;
    }
    const std::string_view piece = cursor.text.substr(at + cursor.separator.size());
    cursor.text = cursor.text.substr(0, at);
    return piece;
}

bool keyword_in_token(std::span<const std::string_view> tokens, std::string_view keyword) {
    for (std::string_view token : tokens) {
        // The whole token is compared first, so a keyword that itself contains "/" can match.
        if (token == keyword) return true;
        for (;;) {
            const std::size_t slash = token.find('/');
            if (token.substr(0, slash) == keyword) return true;
            if (slash == std::string_view::npos) break;
            token = token.substr(slash + 1);
        }
    }
    return false;
}

bool keyword_listed(ListCursor& cursor, std::string_view code) {
    while (cursor.pos < cursor.items.size()) {
        // The position moves past a match too, so the next call resumes behind it. In a list A, B,
        // C, finding C first makes a later search for A fail.
        if (cursor.items[cursor.pos++] == code) return true;
    }
    return false;
}

}  // namespace kelvra::notam
