#include "commands/flight/atc.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec atc_command() {
    using O = AtcOptions;
    return leaf_command<O>(
        {.name = "atc",
         .about = "Print the ICAO ATC flight plan item by item",
         .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_atc);
}

void run_atc(const AtcOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
