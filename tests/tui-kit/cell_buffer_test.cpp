#include <gtest/gtest.h>

#include "tui-kit/cell_buffer.hpp"

namespace kelvra {
namespace {

using Lines = std::vector<std::string>;

TEST(CellBuffer, StringsCutAtTheEdgeAndWideCharactersTakeTwoCells) {
    struct Case {
        std::uint16_t x;
        std::string text;
        std::uint16_t max;
        std::string row;
        std::uint16_t written;
    };
    const Case cases[] = {
        {0, "abc", 0xFFFF, "abc  ", 3},
        {3, "abcdef", 0xFFFF, "   ab", 2},
        {0, "abcdef", 2, "ab   ", 2},
        {0, "日本", 0xFFFF, "日本 ", 4},       // 2 + 2 columns, continuation cells empty
        {2, "日本", 0xFFFF, "  日 ", 2},       // the second one does not fit whole
        {0, "e\u0301x", 0xFFFF, "e\u0301x   ", 2},  // a combining mark joins its letter
        {0, "→…", 0xFFFF, "→…   ", 2},
        // Nothing a terminal would act on reaches a cell: controls show as blanks, a byte that
        // is not UTF-8 as U+FFFD.
        {0, "a\nb", 0xFFFF, "a b  ", 3},
        {0, "\x1b[2J", 0xFFFF, " [2J ", 4},
        {0, "a\u009b1m", 0xFFFF, "a 1m ", 4},
        {0, "a\x9b" "b", 0xFFFF, "a\uFFFDb  ", 3},
        {0, "\uFFFD\t", 0xFFFF, "\uFFFD    ", 2},
    };
    for (const Case& c : cases) {
        Buffer buf({0, 0, 5, 1});
        EXPECT_EQ(buf.set_string(c.x, 0, c.text, {}, c.max), c.written) << c.text;
        EXPECT_EQ(buf.lines(), Lines{c.row}) << c.text;
    }
}

TEST(CellBuffer, StylesPatchOnlyWhatTheyName) {
    Buffer buf({0, 0, 2, 1});
    buf.set_string(0, 0, "ab", {Color::rgb(1, 2, 3), Color::ansi(4), false});
    buf.set_style({1, 0, 1, 1}, {Color::none(), Color::reset(), true});
    EXPECT_EQ(buf.at(0, 0).fg, Color::rgb(1, 2, 3));
    EXPECT_EQ(buf.at(1, 0).fg, Color::rgb(1, 2, 3));  // none keeps the colour drawn
    EXPECT_EQ(buf.at(1, 0).bg, Color::reset());
    EXPECT_TRUE(buf.at(1, 0).bold);
    EXPECT_FALSE(buf.at(0, 0).bold);
}

TEST(Split, ConstraintsShareTheRectangle) {
    struct Case {
        std::vector<Constraint> parts;
        std::vector<std::uint16_t> sizes;
    };
    const Case cases[] = {
        {{Constraint::length(3), Constraint::fill()}, {3, 7}},
        {{Constraint::percentage(30), Constraint::fill(), Constraint::fill()}, {3, 4, 3}},
        {{Constraint::min(2), Constraint::length(4)}, {6, 4}},
        {{Constraint::length(8), Constraint::length(8)}, {8, 2}},  // later parts shrink first
        {{Constraint::fill(), Constraint::fill(), Constraint::fill()}, {4, 3, 3}},
    };
    for (const Case& c : cases) {
        const auto rects = split({5, 1, 10, 4}, Direction::horizontal, c.parts);
        ASSERT_EQ(rects.size(), c.sizes.size());
        std::uint16_t x = 5;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i], (Rect{x, 1, c.sizes[i], 4})) << i;
            x = static_cast<std::uint16_t>(x + c.sizes[i]);
        }
    }
    const auto rows = split({0, 2, 7, 5}, Direction::vertical, {Constraint::length(1), Constraint::fill()});
    EXPECT_EQ(rows[1], (Rect{0, 3, 7, 4}));
}

TEST(DiffBuffers, WritesOnlyChangedCellsWithTheirColours) {
    Buffer before({0, 0, 6, 2});
    Buffer after({0, 0, 6, 2});
    after.set_string(1, 0, "ab", {Color::rgb(255, 0, 16), Color::none(), true});
    after.set_string(4, 0, "c", {Color::ansi(9), Color::ansi(2), false});
    after.set_string(0, 1, "日", {});
    EXPECT_EQ(diff_buffers(before, after),
              "\x1b[1;2H\x1b[1;38;2;255;0;16;49mab"   // bold truecolour, default background
              "\x1b[1;5H\x1b[22;91;42mc"              // bright red on green, bold off
              "\x1b[2;1H\x1b[39;49m日"                 // defaults
              "\x1b[0m");
    EXPECT_EQ(diff_buffers(after, after), "");

    // A wide character replaced by a narrow one redraws the freed right half.
    Buffer narrow = after;
    narrow.set_string(0, 1, "x", {});
    EXPECT_EQ(diff_buffers(after, narrow), "\x1b[2;1H\x1b[22;39;49mx \x1b[0m");
}

TEST(DiffBuffers, ANewSizeRedrawsEverything) {
    Buffer small({0, 0, 1, 1});
    Buffer big({0, 0, 2, 1});
    EXPECT_EQ(diff_buffers(small, big), "\x1b[1;1H\x1b[22;39;49m  \x1b[0m");
}

}  // namespace
}  // namespace kelvra
