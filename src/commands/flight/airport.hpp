#pragma once
// `airport ICAO`: an airport's reference metadata.
#include <string>

#include "commands/command.hpp"
#include "commands/output/card.hpp"
#include "models/flight/airport.hpp"

namespace kelvra {

struct AirportOptions {
    std::string icao;
};

Card airport_card(const AirportResponse& airport);

cli::CommandSpec airport_command();
void run_airport(const AirportOptions& options, Io& io, const Session& session);

}  // namespace kelvra
