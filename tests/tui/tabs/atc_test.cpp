// The ATC tab as text: flight 4711's plan and its field rows.
#include <gtest/gtest.h>

#include "models/flight/atc_plan.hpp"
#include "tui/detail_fixture.hpp"
#include "tui/tabs/atc.hpp"

namespace kelvra {
namespace {

using test::at;
using test::line_text;
using test::Panel;
using test::sample_fixture_text;

// The slot is filled straight from the JSON fixture, so no job or hub is needed. The golden text
// is read through the same helper as the fixtures, which is why its path climbs out with "../../".
TEST_F(Panel, AtcOfFlight4711) {
    s.tab = DetailTab::Atc;
    test::load_from_fixture(s.atc.slot, "flights/4711-atc-plan.json");
    const std::string shown = panel(90, 34);
    EXPECT_EQ(shown, sample_fixture_text("../../tui/tabs/golden/detail-atc-4711.txt"));
}

// Pins where a field's text goes. 60 bytes still fit beside the label, while 30 + 1 + 30 = 61 push
// the whole text below it, broken at the space.
TEST(AtcRows, SixtyBytesStayOnTheRowSixtyOneWrapBelowIt) {
    const std::string sixty(60, 'A');
    const std::string sixty_one = std::string(30, 'B') + " " + std::string(30, 'C');
    const std::string seventy(70, 'D');  // a word longer than the width stands alone, unbroken
    std::vector<std::string> shown;
    for (const auto& line : field_rows({{"Item 15", "Route", sixty}, {"Item 18", "Other information", sixty_one},
                                        {"Item 16", "Alternates", std::string()}, {"ATFM", "CTOT", std::nullopt},
                                        {"Item 19", "Remarks", "DOF/260615\nREG/DAZZA  " + seventy + " X"}}))
        shown.push_back(line_text(line));
    // Alternates (empty) and CTOT (absent) give no line, so five fields become eight lines. In the
    // remarks the newline and the double space each count as one space. "X" cannot join the
    // 70-byte word, which already exceeds the width, so it gets its own line.
    EXPECT_EQ(shown, (std::vector<std::string>{"Item 15   Route                 " + sixty,
                                               "Item 18   Other information",
                                               "          " + std::string(30, 'B'),
                                               "          " + std::string(30, 'C'),
                                               "Item 19   Remarks",
                                               "          DOF/260615 REG/DAZZA",
                                               "          " + seventy,
                                               "          X"}));
    // Only the fields that are set become lines. CTOT loses its seconds and its year: 14:05:30 on
    // 2026-12-16 becomes "14:05Z 16 Dec".
    AtcFlightPlan plan;
    plan.ctot = at("2026-12-16T14:05:30Z");
    plan.alternates = {"EDDK", "EDDL"};
    const auto lines = atc_tab_lines(plan);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(line_text(lines[0]), "Item 16   Alternates            EDDK EDDL");
    EXPECT_EQ(line_text(lines[1]), "ATFM      CTOT                  14:05Z 16 Dec");
}

}  // namespace
}  // namespace kelvra
