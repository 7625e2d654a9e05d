#include "commands/canonical/flight.hpp"

namespace kelvra {

cli::CommandSpec canonical_flight_command() {
    using O = CanonicalFlightOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "flight",
         .about = "Show full canonical flight detail by UUID",
         .args = {positional("id", "ID", K::Text, "Canonical flight UUID (from `canonical list`)").required().to(&O::id)}},
        Need::tenant_key, &run_canonical_flight);
}

void run_canonical_flight(const CanonicalFlightOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
