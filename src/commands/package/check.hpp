#pragma once
// `package check ID`: the readiness rules of one flight.
#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct PackageCheckOptions {
    FlightRef id{Uuid()};  // bound from a required argument
};

cli::CommandSpec package_check_command();
void run_package_check(const PackageCheckOptions& options, Io& io, const Session& session);

}  // namespace kelvra
