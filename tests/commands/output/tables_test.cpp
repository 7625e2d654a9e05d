// Row types, table templates and hub text in cells.
#include <gtest/gtest.h>

#include <array>

#include "commands/output/hub_text.hpp"
#include "commands/output/tables.hpp"
#include "support/golden_file.hpp"
#include "support/memory_io.hpp"

namespace kelvra {
namespace {

// The row type carries its own layout: columns() pairs each heading with the member that fills it,
// and render_rows needs nothing but the rows.
struct WaypointRow {
    std::string ident, airway, level, remark;
    static constexpr std::array<Column<WaypointRow>, 4> columns() {
        return {{{"Waypoint", &WaypointRow::ident},
                 {"Airway", &WaypointRow::airway},
                 {"FL", &WaypointRow::level},
                 {"Remark", &WaypointRow::remark}}};
    }
};

TEST(Tables, RowTypeWithHubTextGolden) {
    // The cells mix text folded to one line by hub_line with text whose line breaks as_received
    // keeps, next to empty cells and wide characters.
    const std::vector<WaypointRow> rows = {
        {"EGLL", "", "—", hub_line("  departure \t runway\n27R ")},
        {"DVR", "L9", "350", as_received("NOTAM B0123/24\r\nRWY 09/27 CLSD\x1b[2J\nWIP")},
        {"東京", "→", "", ""},
    };
    test::expect_golden("commands/output", "waypoint_table.txt", render_rows(rows));
}

TEST(Tables, CellsAreMadeTerminalSafeEvenWhenTheCallerForgot) {
    // The heading and the cells hold raw control characters. In the first cell ESC and BEL each
    // become a space, giving "x ]0;title y".
    const std::string table = render_text_table({"A\x07"}, {{"x\x1b]0;title\x07y"}, {"tab\there"}});
    EXPECT_EQ(table.find('\x1b'), std::string::npos);
    EXPECT_EQ(table.find('\x07'), std::string::npos);
    EXPECT_EQ(table.find('\t'), std::string::npos);
    EXPECT_NE(table.find("│ x ]0;title y │"), std::string::npos) << table;
}

TEST(Tables, UntitledAndTitledTemplates) {
    const std::string table = render_text_table({"A"}, {{"1"}});
    // Printing adds one line feed after the rendered table; the titled form also puts a blank line
    // and the title in front.
    EXPECT_EQ(test::stdout_of([&](Io& io) { print_table(io, table); }), table + "\n");
    EXPECT_EQ(test::stdout_of([&](Io& io) { print_titled_table(io, "Airports", table); }),
              "\nAirports\n" + table + "\n");
}

TEST(HubText, LineAsReceivedAndAbsent) {
    // Tabs, line feeds and the em space U+2003 all count as white space: runs shrink to one space
    // and the ends are trimmed.
    EXPECT_EQ(hub_line("  RWY\t27R \n CLSD\u2003 "), "RWY 27R CLSD");
    // The literal is split because a "b" straight after \x1b would be read as another hex digit.
    EXPECT_EQ(hub_line("a\x1b" "b"), "a b");  // collapse_ws splits at controls, then the filter
    // The carriage return and ESC turn into one space each while line feeds stay, hence the two
    // spaces before the 2.
    EXPECT_EQ(as_received("line 1\r\nline\x1b 2\n"), "line 1 \nline  2\n");
    EXPECT_EQ(line_or_absent(std::nullopt), "—");
    // Text of nothing but white space counts as absent.
    EXPECT_EQ(line_or_absent(std::string(" \n\t ")), "—");
    EXPECT_EQ(line_or_absent(std::string(" B737 ")), "B737");
}

}  // namespace
}  // namespace kelvra
