#include <gtest/gtest.h>

#include "text-fmt/truncation.hpp"

namespace kelvra {
namespace {

struct CutCase {
    std::string input;
    std::string expected;
};

TEST(FitCell, PadsOrCutsToFourteenCharacters) {
    const CutCase cases[] = {
        {"RELEASED", "RELEASED      "},
        {"FOURTEEN_CHARS", "FOURTEEN_CHARS"},
        {"FIFTEEN_CHARS_X", "FIFTEEN_CHARS\u2026"},
        {"", "              "},
        // counts characters, not bytes or display columns
        {"\u00E9\u00E9\u00E9", "\u00E9\u00E9\u00E9           "},
        {"\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A",
         "\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A\u822A"},
        {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9",
         "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u2026"},
    };
    for (const auto& c : cases) EXPECT_EQ(fit_cell(c.input), c.expected) << c.input;
}

TEST(TruncateChars, CutsAfterLimitCharactersWithEllipsis) {
    struct LimitCase {
        std::string input;
        std::size_t limit;
        std::string expected;
    };
    const LimitCase cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc\u2026"},
        {"", 1, ""},
        {"\u00E9\u00E9\u00E9\u00E9", 2, "\u00E9\u00E9\u2026"},   // never splits a character
        {"a\U0001F600b", 2, "a\U0001F600\u2026"},                // outside the BMP counts once
    };
    for (const auto& c : cases) EXPECT_EQ(truncate_chars(c.input, c.limit), c.expected) << c.input;
}

TEST(EchoValue, DropsControlCharactersAndKeepsFortyCharacters) {
    const std::string forty(40, 'x');
    const struct {
        std::string input;
        std::string expected;
    } cases[] = {
        {"ZZ 205", "ZZ 205"},
        {"a\x1b[2J\tb\x7f\u0085c", "a[2Jbc"},  // C0, DEL and C1 controls
        {forty + "y", forty},                     // cut with no mark
        {"\x01" + forty, forty},                  // dropped characters do not count
        {std::string(45, '\n') + "\u00E9", "\u00E9"},
    };
    for (const auto& c : cases) EXPECT_EQ(echo_value(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace kelvra
