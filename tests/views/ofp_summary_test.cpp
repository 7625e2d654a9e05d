// The summary's figures in the faces' order, present ones only, and the one mass text.
#include <string>
#include <vector>

#include "views/ofp_summary.hpp"

namespace kelvra {
namespace {

TEST(OfpSummary, FiguresInOrderWithoutTheAbsentOnes) {
    OperationalFlightPlan plan;
    plan.fuel.takeoff = {5000.0, std::nullopt};
    plan.fuel.block = {6000.0, 95};
    plan.fuel.trip = {std::nullopt, 80};  // minutes without a mass: no figure
    plan.fuel.contingency = {200.0, 5};
    plan.fuel.extra = {300.0, 7};  // not a summary figure
    plan.weights.ramp.planned = 70000.0;
    plan.weights.zero_fuel.planned = 61000.5;
    plan.weights.takeoff.limit = 79000.0;  // a limit is not a planned mass
    const OfpSummary summary = ofp_summary(plan);

    std::vector<SummaryFuel> fuels;
    for (const auto& f : summary.fuel) fuels.push_back(f.figure);
    EXPECT_EQ(fuels, (std::vector{SummaryFuel::Block, SummaryFuel::Contingency, SummaryFuel::Takeoff}));
    EXPECT_EQ(summary.fuel[0].mass, 6000.0);
    EXPECT_EQ(summary.fuel[0].minutes, 95);
    EXPECT_EQ(summary.fuel[2].minutes, std::nullopt);

    std::vector<SummaryMass> masses;
    for (const auto& m : summary.masses) masses.push_back(m.figure);
    EXPECT_EQ(masses, (std::vector{SummaryMass::ZeroFuel, SummaryMass::Ramp}));
    EXPECT_EQ(summary.masses[0].planned, 61000.5);
}

TEST(OfpSummary, EmptyPlanHasNoFigures) {
    const OfpSummary summary = ofp_summary(OperationalFlightPlan{});
    EXPECT_TRUE(summary.fuel.empty());
    EXPECT_TRUE(summary.masses.empty());
}

// Whole numbers, an exact tie to the even one, the sign of a negative zero kept.
TEST(MassText, RoundsHalfToEvenOnTheBinaryValue) {
    const std::vector<std::pair<double, std::string>> cases = {
        {12345.0, "12345 kg"}, {5234.6, "5235 kg"}, {5234.5, "5234 kg"}, {5235.5, "5236 kg"},
        {0.5, "0 kg"},         {-0.4, "-0 kg"},     {61000.49, "61000 kg"}};
    for (const auto& [mass, text] : cases) EXPECT_EQ(mass_text(mass, "kg"), text) << mass;
    EXPECT_EQ(mass_text(12345.0, "—"), "12345 —");
    EXPECT_EQ(mass_text(7.0, ""), "7 ");
}

}  // namespace
}  // namespace kelvra
