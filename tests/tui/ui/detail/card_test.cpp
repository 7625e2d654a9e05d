// The flight card above the detail panel: the change line and the chips giving way to the width.
#include <gtest/gtest.h>

#include <map>

#include "tui/detail_fixture.hpp"
#include "tui/flight_changes.hpp"
#include "tui/ui/draw.hpp"

namespace kelvra {
namespace {

using test::at;
using test::line_text;
using test::Panel;

TEST_F(Panel, CardChipsGiveWayFromTheRightAndNeedFourteenRows) {
    auto& f = s.flight_list.flights[0];
    f.plan_status = BoardPlanStatus::Released;
    load_ofp();
    ASSERT_TRUE(s.ofp.slot.value);
    auto plan = *s.ofp.slot.value;
    plan.fuel.block.mass = 5230;
    plan.fuel.minimum.mass = 5230;
    plan.crew.resize(4);
    s.ofp.slot.value = std::make_shared<const OperationalFlightPlan>(plan);
    s.note.slot.state = SlotState::Loaded;
    s.note.slot.value = std::make_shared<const std::vector<FlightNoteRow>>(1);
    EffReadyFlight ready;
    ready.ready = ready.has_active_package = true;
    s.eff_board.ready.state = SlotState::Loaded;
    s.eff_board.ready.value = std::make_shared<const std::map<Uuid, EffReadyFlight>>(
        std::map<Uuid, EffReadyFlight>{{*f.id, ready}});
    const auto wide = flight_card_lines(s, fx.utc, 92);
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(line_text(wide[1]), " ✓ released  │  ✓ no exceptions  │  ✓ EFF built  │  ✓ fuel 5230 kg  │  ✓ crew 4  │  · 1 note");
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 91).at(1)),
              " ✓ released  │  ✓ no exceptions  │  ✓ EFF built  │  ✓ fuel 5230 kg  │  ✓ crew 4");
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 60).at(1)), " ✓ released  │  ✓ no exceptions  │  ✓ EFF built");
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 3).at(1)), " ✓ released");

    s.marks.unseen[FlightKey{*f.id}] = UnseenMark{1, 0, at("2026-06-15T10:00:00Z"), at("2026-06-15T10:30:00Z"),
                                            change_bit::new_flight | change_bit::plan_status |
                                                change_bit::more_exceptions | change_bit::std_moved,
                                            2, at("2026-06-15T14:05:00Z")};
    EXPECT_EQ(line_text(flight_card_lines(s, fx.utc, 92).at(0)), " ● Changed 14:05Z: new, MOD, +1 crit, STD 10:00→10:30");

    const std::string fifteen = panel(70, 15);  // inner height 13: no card
    EXPECT_EQ(fifteen.substr(fifteen.find('\n') + 1, 9), "│Flight");
    const std::string sixteen = panel(70, 16);
    EXPECT_NE(sixteen.find("│ ● Changed"), std::string::npos);
}

}  // namespace
}  // namespace kelvra
