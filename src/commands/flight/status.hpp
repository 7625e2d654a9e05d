#pragma once
// `status ID`: a flight's plan status and its history.
#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct StatusOptions {
    FlightRef id{Uuid()};  // bound from a required argument
};

cli::CommandSpec status_command();
void run_status(const StatusOptions& options, Io& io, const Session& session);

}  // namespace kelvra
