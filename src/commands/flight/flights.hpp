#pragma once
// `flights --from --to`: the hub's flights of a departure window as a table, or as JSON.
// Pages through the hub's list (200 a page, at most ten pages), then prints once.
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct FlightsOptions {
    std::string from, to;
};

cli::CommandSpec flights_command();
void run_flights(const FlightsOptions& options, Io& io, const Session& session);

}  // namespace kelvra
