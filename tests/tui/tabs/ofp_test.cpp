// The OFP tab: flight 4711's plan in the panel, and what a refresh changed in the figures a
// dispatcher watches.
#include <gtest/gtest.h>

#include "tui/detail_fixture.hpp"
#include "tui/tabs/ofp.hpp"

namespace kelvra {
namespace {

using Lines = std::vector<std::string>;
using test::fixture;
using test::Panel;

TEST_F(Panel, OfpOfFlight4711) {
    load_ofp();
    const std::string shown = panel(60, 48);
    EXPECT_EQ(shown, fixture("../../tui/tabs/golden/detail-ofp-4711.txt"));
}

OperationalFlightPlan sample_plan() {
    OperationalFlightPlan plan;
    plan.mass_unit = "kg";
    plan.times.std = parse_rfc3339("2026-06-15T06:00:00Z")->utc;
    plan.times.sta = parse_rfc3339("2026-06-15T07:30:00Z")->utc;
    plan.fuel.trip.mass = 5230.4;
    plan.fuel.block.mass = 8000;
    plan.weights.zero_fuel.planned = 58400;
    plan.load.passengers = 132;
    plan.route.cruise_level = 360;
    plan.route.distance_nm = 354.5;
    plan.procedures.sid = Procedure{"ABC1D", std::nullopt};
    return plan;
}

TEST(OfpChangeLines, OnlyChangedTextsInFieldOrder) {
    const OperationalFlightPlan before = sample_plan();
    const OfpSnapshot snapshot = ofp_snapshot(before);
    EXPECT_EQ(snapshot[0].label, "STD");
    EXPECT_EQ(snapshot[0].value, "2026-06-15 06:00Z");
    EXPECT_EQ(snapshot[3].value, "5230 kg");
    EXPECT_EQ(snapshot[13].value, "354");  // half to even
    EXPECT_EQ(snapshot[15].label, "STAR");
    EXPECT_TRUE(ofp_change_lines(snapshot, before).empty());

    OperationalFlightPlan after = before;
    after.fuel.trip.mass = 5230.2;  // still 5230 kg
    after.fuel.block.mass = 8100;
    after.times.eta = parse_rfc3339("2026-06-15T07:41:00Z")->utc;
    after.procedures.sid.reset();
    after.procedures.star = Procedure{"XYZ2A", std::nullopt};
    EXPECT_EQ(ofp_change_lines(snapshot, after),
              (Lines{"ETA: — → 2026-06-15 07:41Z", "Block fuel: 8000 kg → 8100 kg", "SID: ABC1D → —",
                     "STAR: — → XYZ2A"}));

    OperationalFlightPlan pounds = before;
    pounds.mass_unit = "lb";
    EXPECT_EQ(ofp_change_lines(snapshot, pounds),
              (Lines{"Trip fuel: 5230 kg → 5230 lb", "Block fuel: 8000 kg → 8000 lb", "ZFW: 58400 kg → 58400 lb"}));
    OperationalFlightPlan no_unit = before;
    no_unit.mass_unit.reset();
    EXPECT_EQ(ofp_change_lines(snapshot, no_unit).front(), "Trip fuel: 5230 kg → 5230");

    OperationalFlightPlan spaced = before;
    spaced.procedures.sid = Procedure{"ABC1D  X", std::nullopt};
    OperationalFlightPlan single = before;
    single.procedures.sid = Procedure{"ABC1D X", std::nullopt};
    EXPECT_EQ(ofp_change_lines(ofp_snapshot(spaced), single), Lines{"SID: ABC1D X → ABC1D X"});
}

}  // namespace
}  // namespace kelvra
