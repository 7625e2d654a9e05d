// The WB tab as text: flight 4711's loadsheet and one without figures.
#include <gtest/gtest.h>

#include "models/flight/weight_and_balance.hpp"
#include "tui/detail_fixture.hpp"
#include "tui/tabs/wb.hpp"

namespace kelvra {
namespace {

using test::line_text;
using test::Panel;
using test::sample_fixture_text;

TEST_F(Panel, WbOfFlight4711AndWhenItHasNoFigures) {
    s.tab = DetailTab::Wb;
    test::load_from_fixture(s.wb.slot, "flights/4711-weight-and-balance.json");
    const std::string shown = panel(70, 50);
    EXPECT_EQ(shown, sample_fixture_text("../../tui/tabs/golden/detail-wb-4711.txt"));

    WeightAndBalance bare;
    bare.edition = 2;
    s.wb.slot.value = std::make_shared<const WeightAndBalance>(bare);
    const auto lines = wb_tab_lines(s);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(line_text(lines.back()), "No W&B figures available");
    bare.fuel.on_board = 6000;
    s.wb.slot.value = std::make_shared<const WeightAndBalance>(bare);
    EXPECT_EQ(line_text(wb_tab_lines(s).back()), "");  // nine lines: the figures speak for themselves
    s.wb.slot.state = SlotState::Loading;
    s.tick = 2;
    EXPECT_EQ(line_text(wb_tab_lines(s)[0]), "Loading W&B… ⠹");
}

}  // namespace
}  // namespace kelvra
