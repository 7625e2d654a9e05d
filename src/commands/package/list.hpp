#pragma once
// `package list ID`: a flight's built packages.
#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct PackageListOptions {
    FlightRef id{Uuid()};  // bound from a required argument
};

cli::CommandSpec package_list_command();
void run_package_list(const PackageListOptions& options, Io& io, const Session& session);

}  // namespace kelvra
