// The field/value card: title forms, empty lists, multi-line values.
#include <gtest/gtest.h>

#include "tui-kit/field_table.hpp"

namespace kelvra {
namespace {

const std::vector<FieldRow> kSchedule = {{"STD", "09:05Z"}, {"STA", "11:40Z"}};

// Unlike the bare render_table output, the card ends in a line feed. A titled card has one more,
// which shows as a blank line after it.
constexpr const char* kScheduleTable =
    "╭───────┬────────╮\n"
    "│ Field │ Value  │\n"
    "├───────┼────────┤\n"
    "│ STD   │ 09:05Z │\n"
    "│ STA   │ 11:40Z │\n"
    "╰───────┴────────╯\n";

TEST(FieldTable, TitledAndUntitledForms) {
    EXPECT_EQ(render_field_table("Schedule", kSchedule), std::string("Schedule\n") + kScheduleTable + "\n");
    EXPECT_EQ(render_field_table("", kSchedule), kScheduleTable);
    // A line feed in front of the title is passed through and sets the card off from what precedes
    // it.
    EXPECT_EQ(render_field_table("\nSchedule", kSchedule),
              std::string("\nSchedule\n") + kScheduleTable + "\n");
}

TEST(FieldTable, EmptyListPrintsNothingNotEvenTheTitle) {
    EXPECT_EQ(render_field_table("Schedule", {}), "");
}

// "備考" takes 4 columns, so the caption "Field" with its 5 still sets the width of the first
// column.
TEST(FieldTable, MultiLineValueAndWideName) {
    EXPECT_EQ(render_field_table("", {{"備考", "line 1\nline 2"}, {"Gate", "B7"}}),
              "╭───────┬────────╮\n"
              "│ Field │ Value  │\n"
              "├───────┼────────┤\n"
              "│ 備考  │ line 1 │\n"
              "│       │ line 2 │\n"
              "│ Gate  │ B7     │\n"
              "╰───────┴────────╯\n");
}

}  // namespace
}  // namespace kelvra
