/*
 * Holds two independent layout helpers: one picks which columns fit a width, the other renders a
 * framed text table. Rendering runs in two passes, since the top rule already needs the final
 * widths: every cell is first split into lines and measured, then rules and rows are appended to
 * one string. The split lines are views into the caller's header and rows, so no cell text is
 * copied before it is drawn.
 */
#include "tui-kit/table.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace kelvra {
namespace {

struct Rule {
    std::string_view left, middle, right;
};
constexpr Rule kTop{"╭", "┬", "╮"};
constexpr Rule kUnderHeader{"├", "┼", "┤"};
constexpr Rule kBottom{"╰", "┴", "╯"};
constexpr std::string_view kHorizontal = "─";
constexpr std::string_view kVertical = "│";

// One row's cells, each split into its physical lines: the lines of every cell one after
// another, and where each cell's lines begin (one allocation a row for the usual table).
struct SplitRow {
    std::vector<std::string_view> lines;
    // A row needs one start more than it has cells, hence 17 for 16 columns.
    std::array<std::size_t, 17> fixed_starts{};  // tables up to 16 columns
    std::vector<std::size_t> wide_starts;         // wider ones
    std::size_t* starts = nullptr;                // one per cell, then the end

    SplitRow() = default;
    SplitRow(const SplitRow&) = delete;  // `starts` may point into the row itself
    SplitRow& operator=(const SplitRow&) = delete;

    std::size_t line_count(std::size_t cell) const { return starts[cell + 1] - starts[cell]; }
    // Past the cell's last line this gives an empty view, which is how shorter cells are padded to
    // the row's height.
    std::string_view line(std::size_t cell, std::size_t index) const {
        return index < line_count(cell) ? lines[starts[cell] + index] : std::string_view{};
    }
};

// Fills a fresh row. Cell i owns the lines from starts[i] up to starts[i + 1]; cells missing from
// a short row are taken as empty.
void split_row(const std::vector<std::string>& cells, std::size_t columns, SplitRow& row) {
    if (columns + 1 <= row.fixed_starts.size()) {
        row.starts = row.fixed_starts.data();
    } else {
        row.wide_starts.resize(columns + 1);
        row.starts = row.wide_starts.data();
    }
    row.lines.reserve(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        row.starts[i] = row.lines.size();
        std::string_view cell = i < cells.size() ? std::string_view(cells[i]) : std::string_view{};
        // Each pass cuts off the text before a line feed, and the remainder is pushed after the
        // loop. "two\nlines" gives "two" and "lines", and an empty cell gives one empty line, so
        // every cell has at least one.
        for (std::size_t end; (end = cell.find('\n')) != std::string_view::npos; cell.remove_prefix(end + 1))
            row.lines.push_back(cell.substr(0, end));
        row.lines.push_back(cell);
    }
    row.starts[columns] = row.lines.size();
}

void append_rule(std::string& out, const Rule& rule, const std::vector<std::size_t>& widths) {
    out += rule.left;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i > 0) out += rule.middle;
        // Two more than the column's width, for the blank on either side of the text: width 4
        // draws six dashes.
        for (std::size_t n = 0; n < widths[i] + 2; ++n) out += kHorizontal;
    }
    out += rule.right;
    out += '\n';
}

void append_row(std::string& out, const SplitRow& row, const std::vector<std::size_t>& widths) {
    std::size_t height = 1;
    for (std::size_t i = 0; i < widths.size(); ++i) height = std::max(height, row.line_count(i));
    for (std::size_t line = 0; line < height; ++line) {
        out += kVertical;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const std::string_view text = row.line(i, line);
            out += ' ';
            // The widths are the maximum over all lines, so fitting only pads here and
            // Overflow::keep has nothing to cut.
            append_fitted(out, text, {widths[i], Measure::display_columns, Align::left, Overflow::keep});
            out += ' ';
            out += kVertical;
        }
        out += '\n';
    }
}

std::size_t row_width(std::span<const DroppableColumn> columns, std::size_t gap) {
    std::size_t width = columns.empty() ? 0 : (columns.size() - 1) * gap;
    for (const DroppableColumn& c : columns) width += c.width;
    return width;
}

}  // namespace

// Works on positions, so erasing one leaves the rest in their order. With widths 10, 8, 6, ranks
// 0, 2, 1, gap 2 and room 20, the row starts at 28; dropping the middle column takes off 8 + 2,
// and 18 fits, giving {0, 2}. The result may still be too wide once `keep_at_least` stops the
// loop.
std::vector<std::size_t> columns_that_fit(std::span<const DroppableColumn> columns, std::size_t gap,
                                          std::size_t room, std::size_t keep_at_least) {
    std::vector<std::size_t> kept(columns.size());
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = i;
    std::size_t width = row_width(columns, gap);
    while (width > room && kept.size() > keep_at_least) {
        auto drop = kept.begin();
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (columns[*it].drop_rank >= columns[*drop].drop_rank) drop = it;
        // The last column left has no gap beside it to give back.
        width -= columns[*drop].width + (kept.size() > 1 ? gap : 0);
        kept.erase(drop);
    }
    return kept;
}

std::string render_table(const std::vector<std::string>& header,
                         const std::vector<std::vector<std::string>>& rows) {
    // The widest row sets the column count, so a row longer than the header keeps all its cells.
    std::size_t columns = header.size();
    for (const auto& r : rows) columns = std::max(columns, r.size());
    // Rows stay where they are made: each points into its own start list.
    std::vector<SplitRow> split(rows.size() + 1);
    split_row(header, columns, split[0]);
    for (std::size_t r = 0; r < rows.size(); ++r) split_row(rows[r], columns, split[r + 1]);

    // Header and body are measured together in display columns, not bytes, so the frame lines up
    // under multi-byte text.
    std::vector<std::size_t> widths(columns, 0);
    for (const auto& row : split)
        for (std::size_t i = 0; i < columns; ++i)
            for (std::size_t k = 0; k < row.line_count(i); ++k)
                widths[i] = std::max(widths[i], measured_width(row.line(i, k), Measure::display_columns));

    std::string out;
    append_rule(out, kTop, widths);
    append_row(out, split.front(), widths);
    append_rule(out, kUnderHeader, widths);
    for (std::size_t r = 1; r < split.size(); ++r) append_row(out, split[r], widths);
    append_rule(out, kBottom, widths);
    out.pop_back();  // the printing template adds the final line feed
    return out;
}

}  // namespace kelvra
