#include "commands/output/tables.hpp"

#include <fmt/format.h>

#include "core/io.hpp"
#include "core/terminal_safe.hpp"
#include "tui-kit/table.hpp"

namespace kelvra {

std::string render_text_table(const std::vector<std::string>& captions,
                              const std::vector<std::vector<std::string>>& rows) {
    // Filtering here as well as where hub text is taken: a cell that missed it would
    // otherwise let a control sequence into the terminal or tear the frame.
    std::vector<std::vector<std::string>> safe;
    safe.reserve(rows.size());
    for (const auto& row : rows) {
        auto& out = safe.emplace_back();
        out.reserve(row.size());
        for (const auto& cell : row) out.push_back(terminal_safe(cell));
    }
    std::vector<std::string> header;
    header.reserve(captions.size());
    for (const auto& caption : captions) header.push_back(terminal_safe(caption));
    return render_table(header, safe);
}

void print_table(Io& io, std::string_view table) { io.out(fmt::format("{}\n", table)); }

void print_titled_table(Io& io, std::string_view title, std::string_view table) {
    io.out(fmt::format("\n{}\n{}\n", terminal_safe(title), table));
}

}  // namespace kelvra
