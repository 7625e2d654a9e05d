#include "commands/canonical/route.hpp"

namespace kelvra {

cli::CommandSpec canonical_route_command() {
    using O = CanonicalRouteOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "route",
         .about = "Show the ordered route waypoints from the cached OFP",
         .args = {positional("id", "ID", K::Text, "Canonical flight UUID").required().to(&O::id)}},
        Need::tenant_key, &run_canonical_route);
}

void run_canonical_route(const CanonicalRouteOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
