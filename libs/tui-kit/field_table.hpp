#pragma once
// The field/value card: a list of named values as a two-column "Field" | "Value" table.
#include <string>
#include <string_view>
#include <vector>

namespace kelvra {

// A value may hold line feeds; its row is then several lines high.
struct FieldRow {
    std::string name;
    std::string value;
};

// The full printed text: nothing at all for an empty list; untitled, the table and a line
// feed; titled, the title, a line feed, the table, a line feed and an empty line.
std::string render_field_table(std::string_view title, const std::vector<FieldRow>& rows);

}  // namespace kelvra
