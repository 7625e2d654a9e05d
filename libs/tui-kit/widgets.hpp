#pragma once
// The pure widgets: each draws into a rectangle of a buffer and touches nothing else.
#include <cstddef>
#include <string>
#include <vector>

#include "tui-kit/cell_buffer.hpp"

namespace kelvra {

// A run of text in one style; a line is a list of spans.
struct Span {
    std::string text;
    Style style;
};
using Line = std::vector<Span>;

// Writes a line from (x, y), at most `max_width` columns; returns the columns written.
std::uint16_t draw_line(Buffer& buf, std::uint16_t x, std::uint16_t y, const Line& line, std::uint16_t max_width);

// Square corners "┌┐└┘" or rounded "╭╮╰╯", with "─" and "│" between them.
enum class BorderSet { square, rounded };

struct BlockTitle {
    Line line;
    bool right = false;   // aligned to the right end instead of the left
    bool bottom = false;  // on the bottom border instead of the top
};

struct Block {
    bool borders = true;
    BorderSet border_set = BorderSet::square;
    Style border_style;
    std::vector<BlockTitle> titles;
};

// Draws the frame and its titles (one column in from the corners, cut at the far corner)
// and returns the inside.
Rect draw_block(Buffer& buf, const Rect& area, const Block& block);

// Lines cut at the right edge, or wrapped at spaces with the blanks that would lead a
// continuation row left out; a word longer than the width is broken. `scroll` rows skipped.
void draw_paragraph(Buffer& buf, const Rect& area, const std::vector<Line>& lines, bool wrap,
                    std::size_t scroll = 0);

struct ListView {
    std::vector<Line> items;
    std::size_t offset = 0;          // first shown item, kept by the caller
    std::ptrdiff_t selected = -1;    // highlighted item, or -1
    Style highlight;                 // applied over the whole highlighted row
    bool highlight_replaces = false; // true: the row takes the highlight's colours outright
    bool symbol_column = true;       // "> " before the highlighted item, two blanks before the others
};
void draw_list(Buffer& buf, const Rect& area, const ListView& list);

// A vertical scrollbar of `area.height` rows on the column `area.x`: "▲", a track of "║"
// with a thumb of "█", then "▼". `scroll_max` is the last first-line offset, `scroll` the
// current one; nothing is drawn below three rows.
void draw_scrollbar(Buffer& buf, const Rect& area, std::size_t scroll, std::size_t scroll_max, const Style& style = {});

struct ScrollThumb {
    std::size_t start = 0, length = 0;  // in track rows, from the row below "▲"
};
// The thumb for a bar of `height` rows; rounded to the nearest row.
ScrollThumb scroll_thumb(std::size_t height, std::size_t scroll, std::size_t scroll_max);

// Tab labels separated by `divider`; the selected one patched with `highlight`.
void draw_tabs(Buffer& buf, const Rect& area, const std::vector<std::string>& labels, std::size_t selected,
               const Style& highlight, const std::string& divider = " | ");

}  // namespace kelvra
