#pragma once
// `airport ICAO`: an airport's reference metadata.
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct AirportOptions {
    std::string icao;
};

cli::CommandSpec airport_command();
void run_airport(const AirportOptions& options, Io& io, const Session& session);

}  // namespace kelvra
