#pragma once
// The figures of a plan's summary, in the order every face shows them: the fuel figures that
// have a mass, then the planned masses. Each face gives them its own labels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/flight/ofp.hpp"

namespace kelvra {

enum class SummaryFuel : std::uint8_t { Block, Trip, Taxi, Minimum, Contingency, Alternate, Takeoff };
enum class SummaryMass : std::uint8_t { ZeroFuel, Takeoff, Ramp };

struct OfpSummary {
    struct Fuel {
        SummaryFuel figure;
        double mass;
        std::optional<std::int32_t> minutes;
    };
    struct Mass {
        SummaryMass figure;
        double planned;
    };
    std::vector<Fuel> fuel;      // figures without a mass left out
    std::vector<Mass> masses;    // masses without a planned value left out
};

OfpSummary ofp_summary(const OperationalFlightPlan& plan);

// A mass as a whole number (an exact tie to the even one), a space and the unit: "12345 kg".
std::string mass_text(double mass, std::string_view unit);

}  // namespace kelvra
