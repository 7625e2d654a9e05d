/*
 * Picks the fuel and mass figures that have a value out of a plan and lists them in a fixed order.
 */
#include "views/ofp_summary.hpp"

#include <utility>

#include "text-fmt/number_text.hpp"

namespace kelvra {

OfpSummary ofp_summary(const OperationalFlightPlan& plan) {
    const OfpFuel& f = plan.fuel;
    // The order of this table and the next is the order of the output. The entries point into
    // plan, which avoids copying the figures and is sound because both tables end with the call.
    const std::pair<SummaryFuel, const FuelFigure*> fuels[] = {
        {SummaryFuel::Block, &f.block},       {SummaryFuel::Trip, &f.trip},
        {SummaryFuel::Taxi, &f.taxi},         {SummaryFuel::Minimum, &f.minimum},
        {SummaryFuel::Contingency, &f.contingency}, {SummaryFuel::Alternate, &f.alternate},
        {SummaryFuel::Takeoff, &f.takeoff}};
    const std::pair<SummaryMass, const MassFigure*> masses[] = {{SummaryMass::ZeroFuel, &plan.weights.zero_fuel},
                                                                {SummaryMass::Takeoff, &plan.weights.takeoff},
                                                                {SummaryMass::Ramp, &plan.weights.ramp}};
    OfpSummary summary;
    for (const auto& [figure, fuel] : fuels)
        if (fuel->mass) summary.fuel.push_back({figure, *fuel->mass, fuel->minutes});
    for (const auto& [figure, mass] : masses)
        if (mass->planned) summary.masses.push_back({figure, *mass->planned});
    return summary;
}

std::string mass_text(double mass, std::string_view unit) { return whole_text(mass) + " " + std::string(unit); }

}  // namespace kelvra
