#include "commands/flight/airport.hpp"

namespace kelvra {

cli::CommandSpec airport_command() {
    using O = AirportOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "airport", .about = "Get airport reference metadata by ICAO code",
         .args = {positional("icao", "ICAO", K::Text, "4-letter ICAO airport code (e.g. EPWA)").required().to(&O::icao)}},
        Need::tenant_key, &run_airport);
}

void run_airport(const AirportOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
