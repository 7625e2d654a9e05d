#pragma once
// The flight <ID> positional that every command about one flight takes.
#include "cli/command_spec.hpp"

namespace kelvra {

inline cli::ArgSpec flight_id_arg() {
    return cli::positional("id", "ID", cli::ValueKind::FlightRef, cli::kFlightHelp).required();
}

}  // namespace kelvra
