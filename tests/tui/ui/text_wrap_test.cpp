/*
 * Checks how NOTAM text is broken into lines and how its keywords are picked out. Wrapping is
 * compared as plain lines, highlighting through a short notation that shows where each span ends
 * and whether it is marked.
 */
#include <gtest/gtest.h>

#include "tui-kit/theme.hpp"
#include "tui/ui/text_wrap.hpp"

namespace kelvra {
namespace {

using Lines = std::vector<std::string>;

// Any run of white space, line breaks included, becomes one space. Width counts UTF-8 bytes, so
// seven visible characters can need 13. A word longer than the width is never split, even at width
// 0.
TEST(WrapWords, GreedyByBytesWithLongWordsAlone) {
    const std::string long_word(90, 'X');
    struct Case {
        std::string text;
        std::size_t width;
        Lines expected;
    };
    const Case cases[] = {
        {"", 10, {}},
        {" \t\n ", 10, {}},
        {"RWY 09/27 CLSD", 9, {"RWY 09/27", "CLSD"}},
        {"RWY 09/27 CLSD", 14, {"RWY 09/27 CLSD"}},
        {"A " + long_word + " B", 70, {"A", long_word, "B"}},
        {"TWY A\nCLSD\r\n\tDUE  WIP", 80, {"TWY A CLSD DUE WIP"}},
        {"A\u00a0B\u2003C", 80, {"A B C"}},    // no-break and em space separate words
        {"ÄÖÜ ÄÖÜ", 13, {"ÄÖÜ ÄÖÜ"}},         // 6 + 1 + 6 bytes
        {"ÄÖÜ ÄÖÜ", 12, {"ÄÖÜ", "ÄÖÜ"}},
        {"word", 0, {"word"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_words(c.text, c.width), c.expected) << c.text << " @" << c.width;
}

// Puts each span in brackets, with an exclamation mark before those both bold and in the critical
// colour.
std::string spans_text(const Line& line) {
    std::string out;
    const Palette& p = current_palette();
    for (const Span& s : line) out += (s.style.fg == p.critical && s.style.bold ? "!" : "") + ("[" + s.text + "]");
    return out;
}

// Punctuation around a word is ignored, but case and an inner slash are not. Each word keeps its
// following space.
TEST(HighlightNotamKeywords, OnlyTheSixWordsWithTheirPunctuation) {
    const std::pair<const char*, const char*> cases[] = {
        {"TWY A CLSD.", "[TWY A ]![CLSD. ]"},
        {"ILS (U/S) RWY 27", "[ILS ]![(U/S) ][RWY 27 ]"},
        {"RWY CLOSED clsd CLSD/OPEN", "[RWY CLOSED clsd CLSD/OPEN ]"},
        {"OBST DANGER", "![OBST ]![DANGER ]"},
        {"A  SUSPENDED,", "[A  ]![SUSPENDED, ]"},
        {"\"UNSERVICEABLE\"", "![\"UNSERVICEABLE\" ]"},
        {"", "[ ]"},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(spans_text(highlight_notam_keywords(line)), expected) << line;
    const Line plain = highlight_notam_keywords("RWY");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].style.fg, current_palette().text);
    EXPECT_FALSE(plain[0].style.bold);
}

}  // namespace
}  // namespace kelvra
