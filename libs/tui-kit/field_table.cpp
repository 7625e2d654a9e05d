/*
 * Prints named values as a two-column table through render_table, under an optional title line; an
 * empty list yields an empty string, even when a title is given.
 */
#include "tui-kit/field_table.hpp"

#include "tui-kit/table.hpp"

namespace kelvra {

std::string render_field_table(std::string_view title, const std::vector<FieldRow>& rows) {
    if (rows.empty()) return {};
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    for (const auto& row : rows) cells.push_back({row.name, row.value});
    std::string out;
    if (!title.empty()) {
        out += title;
        out += '\n';
    }
    out += render_table({"Field", "Value"}, cells);
    out += title.empty() ? "\n" : "\n\n";
    return out;
}

}  // namespace kelvra
