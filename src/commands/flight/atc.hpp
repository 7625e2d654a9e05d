#pragma once
// `atc ID`: the ICAO ATC flight plan item by item.
#include <string>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"
#include "models/flight/atc_plan.hpp"

namespace kelvra {

struct AtcOptions {
    FlightRef id{Uuid()};  // bound from a required argument
};

// The item table (header alone when no item is filled), then the filed message.
std::string atc_text(const AtcFlightPlan& plan);

cli::CommandSpec atc_command();
void run_atc(const AtcOptions& options, Io& io, const Session& session);

}  // namespace kelvra
