#pragma once
// The one table engine: which columns a row has room for and the framed console table of the
// one-shot commands, both over the one cell fitter (text-fmt/cell_fit). The board's flight
// list fits its header and cells with the same functions.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text-fmt/cell_fit.hpp"

namespace kelvra {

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
