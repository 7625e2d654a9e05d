#include "tui-kit/field_table.hpp"

#include <cstdio>

#include "tui-kit/console_table.hpp"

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

void print_field_table(std::string_view title, std::vector<FieldRow> rows) {
    const std::string text = render_field_table(title, rows);
    if (text.empty()) return;
    flockfile(stdout);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0)
        clearerr(stdout);
    funlockfile(stdout);
}

}  // namespace kelvra
