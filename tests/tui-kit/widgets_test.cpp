/*
 * Draws each widget into a small buffer in memory and compares the resulting rows as text,
 * checking single cells where colour or bold matters. Rows are compared at full width, so trailing
 * blanks count, and at() takes the column before the row.
 */
#include <gtest/gtest.h>

#include "tui-kit/widgets.hpp"

namespace kelvra {
namespace {

using Lines = std::vector<std::string>;

Line plain(const std::string& text) { return {Span{text, {}}}; }

TEST(Block, BordersAndTitlesOnEitherSideAndEdge) {
    Buffer buf({0, 0, 12, 3});
    Block block;
    block.border_set = BorderSet::rounded;
    // The first flag moves a title to the right, the second to the bottom edge. Titles keep clear
    // of the corners, so 12 columns leave 10 for "bottom-tit".
    block.titles = {{plain(" L "), false, false}, {plain("R"), true, false}, {plain("bottom-title-too-long"), false, true}};
    EXPECT_EQ(draw_block(buf, buf.area(), block), (Rect{1, 1, 10, 1}));
    EXPECT_EQ(buf.lines(), (Lines{"╭ L ──────R╮", "│          │", "╰bottom-tit╯"}));

    Buffer square({0, 0, 4, 2});
    draw_block(square, square.area(), Block{});
    EXPECT_EQ(square.lines(), (Lines{"┌──┐", "└──┘"}));
}

TEST(Block, OneRowKeepsTheTopTitleWhole) {
    // Top and bottom border share the row: the bottom title must not cover part of the top one.
    Buffer buf({0, 0, 12, 1});
    Block block;
    // The top title has 11 characters and loses its last blank to the 10 columns between the
    // corners; "legend" is not drawn at all.
    block.titles = {{plain(" Top title "), false, false}, {plain("legend"), false, true}};
    draw_block(buf, buf.area(), block);
    EXPECT_EQ(buf.lines(), (Lines{"└ Top title┘"}));
}

TEST(Paragraph, CutOrWrapped) {
    struct Case {
        std::vector<Line> lines;
        bool wrap;
        // Counts rows after wrapping, not source lines: 1 skips the row "one" and starts at "two".
        std::size_t scroll;
        Lines rows;
    };
    // In the indented case "indented" does not fit behind the two blanks, so the first row holds
    // only the indent and the word is broken over the next two. The Japanese characters take two
    // columns each, so three fill a row.
    const Case cases[] = {
        {{plain("abcdefgh"), plain("xy")}, false, 0, {"abcdef", "xy    ", "      "}},
        {{plain("one two three")}, true, 0, {"one   ", "two   ", "three "}},
        {{plain("ab    cd ef")}, true, 0, {"ab    ", "cd ef ", "      "}},        // leading blanks of a row go
        {{plain("  indented x")}, true, 0, {"      ", "indent", "ed x  "}},  // the first row keeps its indent
        {{plain("abcdefghij")}, true, 0, {"abcdef", "ghij  ", "      "}},         // a long word is broken
        {{plain("one two three four")}, true, 1, {"two   ", "three ", "four  "}},
        {{plain("日本語 日本")}, true, 0, {"日本語", "日本  ", "      "}},
    };
    for (const Case& c : cases) {
        Buffer buf({0, 0, 6, 3});
        draw_paragraph(buf, buf.area(), c.lines, c.wrap, c.scroll);
        EXPECT_EQ(buf.lines(), c.rows) << c.lines[0][0].text;
    }
}

TEST(List, OffsetSymbolAndBothHighlights) {
    ListView list;
    list.items = {plain("zero"), plain("one"), plain("two"), plain("three")};
    list.offset = 1;
    // An index into the items, not a row: with offset 1, item 2 lands on row 1.
    list.selected = 2;
    list.highlight = {Color::rgb(1, 1, 1), Color::rgb(9, 9, 9), true};
    list.items[2][0].style.fg = Color::ansi(3);

    Buffer adds({0, 0, 7, 2});
    draw_list(adds, adds.area(), list);
    // Two columns are reserved for the symbol on unselected rows too, so the texts line up.
    EXPECT_EQ(adds.lines(), (Lines{"  one  ", "> two  "}));
    EXPECT_EQ(adds.at(2, 1).fg, Color::ansi(3));  // keeps the item's own colour
    // Column 6 lies past the text: the highlight fills the row to its end.
    EXPECT_EQ(adds.at(6, 1).bg, Color::rgb(9, 9, 9));
    EXPECT_TRUE(adds.at(0, 1).bold);
    EXPECT_EQ(adds.at(0, 0).bg, Color::reset());

    // In this mode the highlight's colours win over the item's own foreground.
    list.highlight_replaces = true;
    Buffer replaces({0, 0, 7, 2});
    draw_list(replaces, replaces.area(), list);
    EXPECT_EQ(replaces.at(2, 1).fg, Color::rgb(1, 1, 1));
    EXPECT_EQ(replaces.at(2, 1).bg, Color::rgb(9, 9, 9));
}

TEST(Scrollbar, ThumbRoundsToTheNearestRow) {
    struct Case {
        std::size_t height, scroll, scroll_max, start, length;
    };
    // Two rows go to the arrows, so height 10 has a track of 8. A thumb of 3 leaves 5 free rows:
    // scroll 10 of 20 falls at 2.5 and is expected at 3, and a scroll past the end stops at 5.
    const Case cases[] = {
        {10, 25, 20, 5, 3},  // past the end: the thumb sits at the bottom
        {10, 0, 20, 0, 3},
        {10, 10, 20, 3, 3},
        {10, 0, 0, 0, 8},     // nothing to scroll: the whole track
        {3, 5, 1000, 0, 1},   // a one-row track
        {12, 500, 500, 9, 1}, // at least one row
    };
    for (const Case& c : cases) {
        const ScrollThumb t = scroll_thumb(c.height, c.scroll, c.scroll_max);
        EXPECT_EQ(t.start, c.start) << c.height << " " << c.scroll << " " << c.scroll_max;
        EXPECT_EQ(t.length, c.length) << c.height << " " << c.scroll << " " << c.scroll_max;
    }
    Buffer buf({0, 0, 1, 6});
    draw_scrollbar(buf, buf.area(), 2, 4);
    EXPECT_EQ(buf.lines(), (Lines{"▲", "║", "█", "█", "║", "▼"}));
    // Two rows leave no room for a track, so not even the arrows are drawn.
    Buffer tiny({0, 0, 1, 2});
    draw_scrollbar(tiny, tiny.area(), 2, 4);
    EXPECT_EQ(tiny.lines(), (Lines{" ", " "}));
}

TEST(Tabs, DividersHighlightAndCut) {
    Buffer buf({0, 0, 10, 1});
    draw_tabs(buf, buf.area(), {"OFP", "ATC", "WX"}, 1, {Color::none(), Color::none(), true});
    EXPECT_EQ(buf.lines(), Lines{"OFP | ATC "});
    // "OFP" and its divider fill columns 0 to 5, so column 6 is the first letter of the selected
    // tab.
    EXPECT_TRUE(buf.at(6, 0).bold);
    EXPECT_FALSE(buf.at(0, 0).bold);
}

}  // namespace
}  // namespace kelvra
