#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

#include "text-fmt/display_width.hpp"

namespace kelvra {
namespace {

TEST(DisplayWidth, CountsTerminalColumns) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"EGLL 27R", 8},
        {"—→…╭─╮│", 7},        // dashes, arrows and frame characters are narrow
        {"航空", 4},           // East Asian wide
        {"\U0001F600", 2},     // emoji
        {"e\u0301\u200B", 1},  // combining accent and zero-width space take nothing
        {"a\xFF"
         "b",
         3},  // a broken byte shows as one replacement character
    };
    for (const auto& [text, width] : cases) EXPECT_EQ(display_width(text), width) << text;
}

}  // namespace
}  // namespace kelvra
