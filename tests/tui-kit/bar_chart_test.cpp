#include <gtest/gtest.h>

#include <cstdint>

#include "tui-kit/bar_chart.hpp"

namespace kelvra {
namespace {

TEST(BarChart, LengthsAreWholeCellsScaledToTheLargestValue) {
    EXPECT_EQ(bar_length(0, 0, 10), 0u);
    EXPECT_EQ(bar_length(5, 0, 10), 10u);  // max below the value is never larger than the width
    EXPECT_EQ(bar_length(10, 10, 7), 7u);
    EXPECT_EQ(bar_length(9, 10, 7), 6u);   // 6.3 cut
    EXPECT_EQ(bar_length(1, 3, 2), 0u);
    EXPECT_EQ(bar_length(UINT64_MAX, UINT64_MAX, 65535), 65535u);
    EXPECT_EQ(bar_length(UINT64_MAX / 2, UINT64_MAX, 100), 49u);
}

TEST(BarChart, LabelsColumnBarsAndTheValueOverTheBar) {
    Buffer buf(Rect{0, 0, 16, 3});
    const Style bar{Color::ansi(2), Color::none(), false};
    const Style value{Color::ansi(3), Color::none(), true};
    draw_bar_chart(buf, buf.area(),
                   {{"ab", "12", 10, bar, value}, {"long label", "5", 5, bar, value}, {"x", "7", 0, bar, value}}, 10);
    // Labels of 10 columns, a blank, 5 columns of bars.
    EXPECT_EQ(buf.lines()[0], "ab         12███");
    EXPECT_EQ(buf.lines()[1], "long label 5█   ");  // 2.5 cells: 2, the first under "5"
    EXPECT_EQ(buf.lines()[2], "x          7    ");
    EXPECT_EQ(buf.at(11, 0).fg, value.fg);
    EXPECT_TRUE(buf.at(11, 0).bold);
    EXPECT_EQ(buf.at(11, 2).fg, bar.fg);  // beyond the (empty) bar
    EXPECT_FALSE(buf.at(11, 2).bold);
}

TEST(BarChart, ANarrowAreaCutsLabelsAndLeavesNoBarColumn) {
    Buffer buf(Rect{0, 0, 4, 1});
    draw_bar_chart(buf, buf.area(), {{"abcdef", "1", 1, {}, {}}}, 1);
    EXPECT_EQ(buf.lines()[0], "abcd");
}

}  // namespace
}  // namespace kelvra
