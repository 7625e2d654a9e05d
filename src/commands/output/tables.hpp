#pragma once
// Tables of the one-shot commands: row types, untitled and titled tables.
//
// A row type is a record of already formatted texts with one caption per member:
//
//     struct FuelTableRow {
//         std::string item, fuel, time;
//         static constexpr std::array<Column<FuelTableRow>, 3> columns() {
//             return {{{"Item", &FuelTableRow::item},
//                      {"Fuel", &FuelTableRow::fuel},
//                      {"Time", &FuelTableRow::time}}};
//         }
//     };
//
//     print_titled_table("Fuel", render_rows(rows));
#include <string>
#include <string_view>
#include <vector>

namespace kelvra {

class Io;

template <class Row>
struct Column {
    std::string_view caption;
    std::string Row::*cell;
};

template <class Row>
concept RowType = requires { Row::columns(); };

// The table text without a final line feed. Every cell is made terminal-safe (line feeds
// stay and split the cell into lines within its row); nothing is cut or widened.
std::string render_text_table(const std::vector<std::string>& captions,
                              const std::vector<std::vector<std::string>>& rows);

template <RowType Row>
std::string render_rows(const std::vector<Row>& rows) {
    std::vector<std::string> captions;
    for (const auto& column : Row::columns()) captions.emplace_back(column.caption);
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    for (const auto& row : rows) {
        auto& line = cells.emplace_back();
        line.reserve(Row::columns().size());
        for (const auto& column : Row::columns()) line.push_back(row.*column.cell);
    }
    return render_text_table(captions, cells);
}

// "{table}\n" on standard output, in one piece.
void print_table(Io& io, std::string_view table);

// The usual titled form: "\n{title}\n{table}\n" (an empty line, the title, the table).
void print_titled_table(Io& io, std::string_view title, std::string_view table);

}  // namespace kelvra
