/*
 * Checks the cursors that cut NOTAM text into words, tokens and split pieces, and the keyword
 * searches over the resulting lists. Each cursor holds the position, and its next function moves
 * it on and gives one piece until an empty optional ends the run. Tokens build on words: a
 * TokenCursor wraps a WordCursor and divides its words further.
 */
#include "notam-triage/cursors.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvra::notam {
namespace {

// Takes the cursor by value, so it can be advanced freely. The loop stops at an empty optional,
// not at an empty piece, which matters for splits that yield "".
template <class Cursor, class Next>
std::vector<std::string> drain(Cursor cursor, Next next) {
    std::vector<std::string> out;
    while (const auto piece = next(cursor)) out.emplace_back(*piece);
    return out;
}
using L = std::vector<std::string>;

TEST(NotamCursors, WordsSplitAtUnicodeWhiteSpaceOnly) {
    const auto words = [](std::string_view t) { return drain(WordCursor{t}, next_word); };
    EXPECT_EQ(words("  RWY\t01/19\n CLSD  "), (L{"RWY", "01/19", "CLSD"}));
    // The literals are broken after each escape because B, C and D are hex digits and would
    // otherwise be read as part of it.
    EXPECT_EQ(words("A\xC2\xA0" "B\xE2\x80\x83" "C\xE3\x80\x80" "D"), (L{"A", "B", "C", "D"}));  // NBSP, em space, ideographic
    EXPECT_EQ(words("A\x01" "B"), (L{"A\x01" "B"}));  // other controls belong to words
    EXPECT_EQ(words(""), L{});
    EXPECT_EQ(words(" \n "), L{});

    WordCursor c{"RWY 01 CLSD"};
    next_word(c);
    // The space that ended the word is not consumed and stays in the rest.
    EXPECT_EQ(c.rest(), " 01 CLSD");
}

TEST(NotamCursors, TokensSplitWordsAtCommasAndFullStops) {
    const auto tokens = [](std::string_view t) { return drain(TokenCursor{WordCursor{t}}, next_token); };
    EXPECT_EQ(tokens("RWY,TWY."), (L{"RWY", "TWY"}));
    // Runs of separators give no empty tokens, unlike the split pieces below.
    EXPECT_EQ(tokens("A..B ,,"), (L{"A", "B"}));
    EXPECT_EQ(tokens("01/19 CLSD. U/S,NA"), (L{"01/19", "CLSD", "U/S", "NA"}));
    EXPECT_EQ(tokens(". , ."), L{});
}

TEST(NotamCursors, SplitPiecesComeFromTheEnd) {
    const auto pieces = [](std::string_view t, std::string_view sep) {
        return drain(SplitCursor{t, sep}, next_split_piece);
    };
    EXPECT_EQ(pieces("NY..AIRSPACE", ".."), (L{"AIRSPACE", "NY"}));
    EXPECT_EQ(pieces("RWY", ".."), (L{"RWY"}));
    // The text after the last separator comes first, even when it is empty.
    EXPECT_EQ(pieces("RWY..", ".."), (L{"", "RWY"}));
    EXPECT_EQ(pieces("...", ".."), (L{"", "."}));  // found from the end, not overlapping
    EXPECT_EQ(pieces("a..b..c", ".."), (L{"c", "b", "a"}));
    EXPECT_EQ(pieces("", ".."), (L{""}));
    // An empty separator never splits; the whole text is one piece.
    EXPECT_EQ(pieces("abc", ""), (L{"abc"}));
}

TEST(NotamCursors, KeywordInTokenLooksBetweenSlashes) {
    const std::vector<std::string_view> tokens = {"ILS/DME", "GPS"};
    for (const char* k : {"DME", "ILS", "GPS", "ILS/DME"}) EXPECT_TRUE(keyword_in_token(tokens, k)) << k;
    // A match needs a whole token or a whole part between slashes. The empty keyword fails here
    // but succeeds below, where "/A/" and "B//C" contain empty parts.
    for (const char* k : {"LS", "IL", "", "dme"}) EXPECT_FALSE(keyword_in_token(tokens, k)) << k;
    const std::vector<std::string_view> edges = {"/A/", "B//C"};
    for (const char* k : {"A", "B", "C", ""}) EXPECT_TRUE(keyword_in_token(edges, k)) << k;
    EXPECT_FALSE(keyword_in_token({}, "A"));
}

TEST(NotamCursors, KeywordListedAdvancesPastTheMatch) {
    const std::vector<std::string_view> items = {"RWY", "CLSD", "TO", "CLSD"};
    ListCursor c{items};
    EXPECT_TRUE(keyword_listed(c, "CLSD"));
    // CLSD is at index 1, so the cursor rests at 2 and the next search finds the one at index 3.
    EXPECT_EQ(c.pos, 2u);
    EXPECT_TRUE(keyword_listed(c, "CLSD"));
    EXPECT_EQ(c.pos, 4u);
    EXPECT_FALSE(keyword_listed(c, "CLSD"));
    ListCursor again{items};
    EXPECT_FALSE(keyword_listed(again, "clsd"));
    // A failed search uses up the list, so a further keyword needs a fresh cursor.
    EXPECT_EQ(again.pos, items.size());
}

}  // namespace
}  // namespace kelvra::notam
