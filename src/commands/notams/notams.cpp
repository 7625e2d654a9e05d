/*
 * Groups the flight, airports and FIR specs under `notams`; the parent sets no arguments of its
 * own, so options are declared by the subcommands.
 */
#include "commands/notams/notams.hpp"

#include "commands/notams/airports.hpp"
#include "commands/notams/firs.hpp"
#include "commands/notams/flight.hpp"

namespace kelvra {

cli::CommandSpec notams_command() {
    using cli::option;
    return {.name = "notams",
            .about = "Fetch active NOTAMs for airports or FIRs",
            .subcommands = {
                notams_flight_command(),
                notams_airports_command(),
                notams_firs_command(),
            }};
}

}  // namespace kelvra
