#pragma once
// The one table engine: which columns a row has room for, how a cell's text is cut and padded
// to its column, and the framed console table of the one-shot commands. The board's flight
// list fits its header and cells with the same functions.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvra {

// What a width counts: terminal columns (wide characters two, combining marks none), or
// Unicode scalar values, one each whatever they look like (the board list's rule).
enum class Measure { display_columns, scalar_values };

enum class Align { left, right };
enum class Overflow { cut, keep };

// How a cell's text is made exactly `width` wide. A cut never leaves half a wide character
// (the column is padded instead) and keeps a combining mark with its character when
// counting display columns. A text kept whole may be wider than `width`.
struct CellFit {
    std::size_t width = 0;
    Measure measure = Measure::display_columns;
    Align align = Align::left;
    Overflow overflow = Overflow::cut;
};

std::size_t measured_width(std::string_view text, Measure measure);

// The one cell fitter.
void append_fitted(std::string& out, std::string_view text, const CellFit& fit);
std::string fitted(std::string_view text, const CellFit& fit);

// A column that may give way to the others when the row is too narrow.
struct DroppableColumn {
    std::size_t width = 0;
    int drop_rank = 0;  // the highest goes first; among equal ranks the rightmost
};

// The positions of the columns kept, in order: columns are dropped by rank while the row,
// its columns `gap` blanks apart, is wider than `room` and more than `keep_at_least` remain.
std::vector<std::size_t> columns_that_fit(std::span<const DroppableColumn> columns, std::size_t gap,
                                          std::size_t room, std::size_t keep_at_least);

// The console table:
//
//     ╭──────┬───────╮
//     │ Name │ Value │
//     ├──────┼───────┤
//     │ a    │ 1     │
//     │ b    │ two   │
//     │      │ lines │
//     ╰──────┴───────╯
//
// The header row, a rule under it, then the rows without separators, in a rounded frame.
// Cells are left-aligned with one space either side; a column is as wide as its widest
// line in display columns, so nothing is cut. A line feed in a cell starts a new line inside
// the same row, and the row's other cells are padded with empty lines, so the frame stays
// whole. A row shorter than the widest row (the header included) gets empty cells. The text
// ends with the bottom line, without a line feed. Cells are drawn as given: outside text
// must be made terminal-safe by the caller first.
std::string render_table(const std::vector<std::string>& header,
                         const std::vector<std::vector<std::string>>& rows);

}  // namespace kelvra
