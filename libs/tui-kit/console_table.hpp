#pragma once
// The console table: every table and card of the one-shot commands is drawn by it.
//
//     ╭──────┬───────╮
//     │ Name │ Value │
//     ├──────┼───────┤
//     │ a    │ 1     │
//     │ b    │ two   │
//     │      │ lines │
//     ╰──────┴───────╯
#include <string>
#include <vector>

namespace kelvra {

// The header row, a rule under it, then the rows without separators, in a rounded frame.
// Cells are left-aligned with one space either side; a column is as wide as its widest
// line in display columns. A line feed in a cell starts a new line inside the same row,
// and the row's other cells are padded with empty lines, so the frame stays whole. A row
// shorter than the widest row (the header included) gets empty cells. The text ends with
// the bottom line, without a line feed. Cells are drawn as given: outside text must be
// made terminal-safe by the caller first.
std::string render_table(const std::vector<std::string>& header,
                         const std::vector<std::vector<std::string>>& rows);

}  // namespace kelvra
