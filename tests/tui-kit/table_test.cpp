// The table engine: columns giving way by rank, and the console table (frame, padding,
// widths by display columns, multi-line cells).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "text-fmt/display_width.hpp"
#include "tui-kit/table.hpp"

namespace kelvra {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(ColumnsThatFit, DroppedByRankRightmostFirstDownToTheMinimum) {
    // The board's columns: mark STD IN FLIGHT ROUTE REG TYPE STS E PH !
    const DroppableColumn board[] = {{1, 1}, {6, 0}, {7, 3}, {7, 2}, {9, 0}, {7, 4},
                                     {4, 6}, {3, 1}, {1, 7}, {4, 5}, {4, 1}};
    using Kept = std::vector<std::size_t>;
    struct Case {
        std::size_t room, keep_at_least;
        Kept kept;
    };
    const Case cases[] = {
        {63, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  // 53 wide and ten gaps: exact fit
        {62, 2, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10}},     // E first
        {61, 2, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10}},
        {60, 2, {0, 1, 2, 3, 4, 5, 7, 9, 10}},        // then TYPE
        {27, 2, {0, 1, 4, 7, 10}},                    // PH, REG, IN, FLIGHT gone
        {26, 2, {0, 1, 4, 7}},                        // rank 1 three times: the rightmost first
        {18, 2, {0, 1, 4}},
        {17, 2, {1, 4}},
        {0, 2, {1, 4}},                               // at least two stay
        {0, 1, {1}},                                  // of the two of rank 0 ROUTE is the rightmost
        {0, 0, {}},
        {1000, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columns_that_fit(board, 1, c.room, c.keep_at_least), c.kept) << c.room << " " << c.keep_at_least;
    const DroppableColumn wide_gaps[] = {{2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(columns_that_fit(wide_gaps, 3, 12, 0), (Kept{0, 1, 2}));
    EXPECT_EQ(columns_that_fit(wide_gaps, 3, 11, 0), (Kept{0, 1}));  // a gap counts as much as a cell
    EXPECT_EQ(columns_that_fit(wide_gaps, 3, 6, 0), (Kept{0}));
    EXPECT_EQ(columns_that_fit({}, 1, 0, 2), Kept{});
}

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

TEST(ConsoleTable, EmptyColumnsKeepTheirCaptionWidth) {
    EXPECT_EQ(render_table({"A", "", "Note"}, {{"x", "", ""}, {}}),
              "╭───┬──┬──────╮\n"
              "│ A │  │ Note │\n"
              "├───┼──┼──────┤\n"
              "│ x │  │      │\n"
              "│   │  │      │\n"
              "╰───┴──┴──────╯");
}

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
    ASSERT_EQ(lines.size(), 11u);
    for (const auto& line : lines) EXPECT_EQ(display_width(line), display_width(lines[0])) << line;
}

}  // namespace
}  // namespace kelvra
