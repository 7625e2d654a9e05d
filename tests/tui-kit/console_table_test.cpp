// Layout of the console table: frame, padding, widths by display columns, multi-line cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui-kit/console_table.hpp"
#include "tui-kit/display_width.hpp"

namespace kelvra {
namespace {

// Splits at each line feed and keeps what follows the last one, so a text ending in a line feed
// gives a final empty line. render_table puts none after the bottom frame, which is therefore the
// last element.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(DisplayWidth, CountsTerminalColumns) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"EGLL 27R", 8},
        {"—→…╭─╮│", 7},          // dashes, arrows and frame characters are narrow
        {"航空", 4},              // East Asian wide
        {"\U0001F600", 2},        // emoji
        {"e\u0301\u200B", 1},     // combining accent and zero-width space take nothing
        {"a\xFF" "b", 3},         // a broken byte shows as one replacement character
    };
    for (const auto& [text, width] : cases) EXPECT_EQ(display_width(text), width) << text;
}

// A column is as wide as its widest caption or cell, plus one blank on either side: "12345" widens
// Fuel from 4 to 5 columns, hence 7 dashes. Numbers are left-aligned like text.
TEST(ConsoleTable, FramePaddingAndAlignment) {
    const std::string table = render_table({"Phase", "Fuel"}, {{"Taxi", "200"}, {"Trip", "12345"}});
    EXPECT_EQ(table,
              "╭───────┬───────╮\n"
              "│ Phase │ Fuel  │\n"
              "├───────┼───────┤\n"
              "│ Taxi  │ 200   │\n"
              "│ Trip  │ 12345 │\n"
              "╰───────┴───────╯");
}

// A column with neither caption nor content shrinks to its two padding blanks. A row without cells
// is still drawn, filled up with blanks to the number of captions.
TEST(ConsoleTable, EmptyColumnsKeepTheirCaptionWidth) {
    EXPECT_EQ(render_table({"A", "", "Note"}, {{"x", "", ""}, {}}),
              "╭───┬──┬──────╮\n"
              "│ A │  │ Note │\n"
              "├───┼──┼──────┤\n"
              "│ x │  │      │\n"
              "│   │  │      │\n"
              "╰───┴──┴──────╯");
}

// The line feed at the end of a cell counts: "CLOSED\nWIP\n" makes three lines, so the whole row
// is three high and "RWY" gets blanks below it.
TEST(ConsoleTable, LineBreaksStayInsideTheRow) {
    EXPECT_EQ(render_table({"Item", "Remark"}, {{"RWY", "CLOSED\nWIP\n"}, {"TWY", "open"}}),
              "╭──────┬────────╮\n"
              "│ Item │ Remark │\n"
              "├──────┼────────┤\n"
              "│ RWY  │ CLOSED │\n"
              "│      │ WIP    │\n"
              "│      │        │\n"
              "│ TWY  │ open   │\n"
              "╰──────┴────────╯");
}

// Padding goes by columns, not bytes: "航空" and the accented "cafe" are 6 bytes each but 4 columns
// wide, just like "Name", so neither gets extra blanks.
TEST(ConsoleTable, WideAndZeroWidthCharactersAlign) {
    EXPECT_EQ(render_table({"Name", "→"}, {{"航空", "—"}, {"cafe\u0301", "—\n→→"}}),
              "╭──────┬────╮\n"
              "│ Name │ →  │\n"
              "├──────┼────┤\n"
              "│ 航空 │ —  │\n"
              "│ cafe\u0301 │ —  │\n"
              "│      │ →→ │\n"
              "╰──────┴────╯");
}

TEST(ConsoleTable, EveryLineHasTheSameDisplayWidth) {
    const std::vector<std::vector<std::string>> rows = {
        {"航空会社\n便", "", "x"},
        {"a", "line one\nline two is longer\n", "\U0001F6EB"},
        {"e\u0301\u0301", "…", ""},
        {"short"},
    };
    const auto lines = lines_of(render_table({"Carrier", "Remarks", ""}, rows));
    // Four lines belong to the frame and captions; the rows take 2, 3, 1 and 1, the height of
    // their tallest cell. The short row still reaches the right edge.
    ASSERT_EQ(lines.size(), 11u);
    for (const auto& line : lines) EXPECT_EQ(display_width(line), display_width(lines[0])) << line;
}

}  // namespace
}  // namespace kelvra
