/*
 * Draws a framed text table in one string. All cells, the header's included, are first split into
 * physical lines, then the column widths are measured over those lines, and only then are rules
 * and rows written, since the top rule already needs the final widths. The split lines are views
 * into the caller's strings, which therefore must outlive the rendering.
 */
#include "tui-kit/console_table.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "tui-kit/display_width.hpp"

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

// One row's cells, each split into its physical lines.
using SplitRow = std::vector<std::vector<std::string_view>>;

// Gives at least one line, even for an empty cell; "a\n" gives "a" and an empty line.
std::vector<std::string_view> split_lines(std::string_view cell) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = cell.find('\n');
        if (end == std::string_view::npos) break;
        lines.push_back(cell.substr(0, end));
        cell.remove_prefix(end + 1);
    }
    lines.push_back(cell);
    return lines;
}

// `columns` must be at least the number of cells, or the loop would write past the row.
SplitRow split_row(const std::vector<std::string>& cells, std::size_t columns) {
    SplitRow row(columns, std::vector<std::string_view>{std::string_view{}});
    for (std::size_t i = 0; i < cells.size(); ++i) row[i] = split_lines(cells[i]);
    return row;
}

void append_rule(std::string& out, const Rule& rule, const std::vector<std::size_t>& widths) {
    out += rule.left;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i > 0) out += rule.middle;
        // The two extra cover the blank on either side of the text.
        for (std::size_t n = 0; n < widths[i] + 2; ++n) out += kHorizontal;
    }
    out += rule.right;
    out += '\n';
}

void append_row(std::string& out, const SplitRow& row, const std::vector<std::size_t>& widths) {
    std::size_t height = 1;
    // The tallest cell sets the row's height; shorter cells are filled with empty lines.
    for (const auto& lines : row) height = std::max(height, lines.size());
    for (std::size_t line = 0; line < height; ++line) {
        out += kVertical;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const std::string_view text = line < row[i].size() ? row[i][line] : std::string_view{};
            out += ' ';
            out += text;
            // The width must not be smaller than the text's, or the unsigned subtraction would
            // wrap. "ab" in a column of 5 is followed by 5 - 2 + 1 = 4 blanks.
            out.append(widths[i] - display_width(text) + 1, ' ');
            out += kVertical;
        }
        out += '\n';
    }
}

}  // namespace

std::string render_table(const std::vector<std::string>& header,
                         const std::vector<std::vector<std::string>>& rows) {
    std::size_t columns = header.size();
    for (const auto& r : rows) columns = std::max(columns, r.size());
    std::vector<SplitRow> split;
    split.reserve(rows.size() + 1);
    split.push_back(split_row(header, columns));
    for (const auto& r : rows) split.push_back(split_row(r, columns));

    std::vector<std::size_t> widths(columns, 0);
    for (const auto& row : split)
        for (std::size_t i = 0; i < columns; ++i)
            for (const auto line : row[i]) widths[i] = std::max(widths[i], display_width(line));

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
