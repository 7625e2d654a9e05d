// The table engine: the cell fitter in both measures, columns giving way by rank, and the
// console table (frame, padding, widths by display columns, multi-line cells).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tui-kit/display_width.hpp"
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

TEST(CellFit, CutAndPaddedInEitherMeasure) {
    constexpr auto columns = Measure::display_columns;
    constexpr auto scalars = Measure::scalar_values;
    struct Case {
        std::string text;
        CellFit fit;
        std::string fitted;
    };
    const Case cases[] = {
        {"ab", {4, scalars}, "ab  "},
        {"REL", {3, scalars}, "REL"},                          // exact fit
        {"EDDF→LOWW", {6, scalars}, "EDDF→L"},
        {"abc", {0, scalars}, ""},                             // zero width
        {"", {3, scalars}, "   "},
        {"日本語", {2, scalars}, "日本"},                       // a character is one, however wide
        {"cafe\u0301", {4, scalars}, "cafe"},                  // so a combining mark is one too
        {"e\u0301x", {2, scalars}, "e\u0301"},
        {"a\xFF" "b", {2, scalars}, "a\xFF"},                  // a broken byte is kept as it came
        {"STD▲", {6, scalars}, "STD▲  "},
        {"ZZ123", {6, columns}, "ZZ123 "},
        {"日本", {5, columns}, "日本 "},
        {"日本", {4, columns}, "日本"},                         // exact fit
        {"日本語", {5, columns}, "日本 "},                       // never half a wide character
        {"a航", {2, columns}, "a "},
        {"cafe\u0301", {4, columns}, "cafe\u0301"},            // the mark stays with its letter
        {"cafe\u0301s", {4, columns}, "cafe\u0301"},
        {"ab", {0, columns}, ""},
        {"T-1:05", {7, scalars, Align::right, Overflow::keep}, " T-1:05"},
        {"+123d", {3, scalars, Align::right, Overflow::keep}, "+123d"},  // kept whole, wider
        {"航空", {6, columns, Align::left, Overflow::keep}, "航空  "},
        {"abcdef", {3, columns, Align::right}, "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitted(c.text, c.fit), c.fitted) << c.text << " in " << c.fit.width;
        std::string out = "|";
        append_fitted(out, c.text, c.fit);
        EXPECT_EQ(out, "|" + c.fitted) << c.text;
    }
    EXPECT_EQ(measured_width("日本e\u0301", Measure::display_columns), 5u);
    EXPECT_EQ(measured_width("日本e\u0301", Measure::scalar_values), 4u);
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
