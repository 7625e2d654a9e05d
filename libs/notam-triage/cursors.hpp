#pragma once
// Word and token cursors over NOTAM text: each yields borrowed slices of its input in order,
// then reports the end (an empty optional). Nothing is copied.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace kelvra::notam {

// The words of a text: runs of characters that are not Unicode white space.
struct WordCursor {
    std::string_view text;
    std::size_t pos = 0;
    // What follows the last word yielded (the whole text before the first).
    std::string_view rest() const { return text.substr(pos); }
};
std::optional<std::string_view> next_word(WordCursor& cursor);

// The tokens of a run of words: each word split further at every "," and ".", empty pieces
// dropped. "RWY,TWY." gives RWY and TWY.
struct TokenCursor {
    WordCursor words;
    std::string_view word = {};  // what is left of the current word
};
std::optional<std::string_view> next_token(TokenCursor& cursor);

// The pieces of a text split at every occurrence of a separator, from the end towards the
// start: first the text after the last occurrence (the whole text when there is none), last
// the text before the first one. An empty separator yields the whole text once.
struct SplitCursor {
    std::string_view text;
    std::string_view separator;
    bool done = false;
};
std::optional<std::string_view> next_split_piece(SplitCursor& cursor);

// Whether some token equals the keyword, or has a "/"-separated part that does: the tokens
// ILS/DME and GPS have DME, ILS and GPS, not LS.
bool keyword_in_token(std::span<const std::string_view> tokens, std::string_view keyword);

// A forward cursor over a list of texts.
struct ListCursor {
    std::span<const std::string_view> items;
    std::size_t pos = 0;
};
// Moves past the next element that equals the code exactly and says true; at the end of the
// list, false.
bool keyword_listed(ListCursor& cursor, std::string_view code);

}  // namespace kelvra::notam
