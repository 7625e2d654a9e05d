#pragma once
// `refresh ID`: asks the flight's planning system to recompute its plan.
#include <string>

#include "commands/command.hpp"
#include "core/flight_ref.hpp"
#include "models/flight/source_flights.hpp"

namespace kelvra {

struct RefreshOptions {
    FlightRef id{Uuid()};  // bound from a required argument
};

std::string refresh_text(const RefreshOutcome& outcome);

cli::CommandSpec refresh_command();
void run_refresh(const RefreshOptions& options, Io& io, const Session& session);

}  // namespace kelvra
