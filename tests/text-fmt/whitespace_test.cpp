#include <gtest/gtest.h>

#include "text-fmt/whitespace.hpp"

namespace kelvra {
namespace {

struct CollapseCase {
    std::string input;
    std::string expected;
};

TEST(CollapseWs, JoinsWordsWithSingleSpaces) {
    const CollapseCase cases[] = {
        {"", ""},
        {" \t\r\n  ", ""},
        {"  one\ttwo\r\n\athree  ", "one two three"},
        {"a\u00A0b\u3000c", "a b c"},            // no-break and ideographic spaces separate
        {"a\u200Bb", "a\u200Bb"},                // a zero-width space does not
        {"x\u0085y\u2028z\u001Bw", "x y z w"},   // C1 control, line separator, ESC
        {"caf\u00E9 \u2014 ok", "caf\u00E9 \u2014 ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(collapse_ws(c.input), c.expected) << c.input;
}

TEST(CollapseWs, StaysLinearOnLongInput) {
    const std::string long_text(2'000'000, ' ');
    EXPECT_EQ(collapse_ws(long_text + "x" + long_text), "x");
}

}  // namespace
}  // namespace kelvra
