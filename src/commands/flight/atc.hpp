#pragma once
// `atc ID`: the ICAO ATC flight plan item by item.
#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct AtcOptions {
    FlightRef id{Uuid()};  // bound from a required argument
};

cli::CommandSpec atc_command();
void run_atc(const AtcOptions& options, Io& io, const Session& session);

}  // namespace kelvra
