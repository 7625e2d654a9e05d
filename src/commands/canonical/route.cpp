#include "commands/canonical/route.hpp"

#include "client/endpoints/canonical_endpoints.hpp"
#include "commands/output/json_output.hpp"
#include "commands/views/flight_query_views.hpp"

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

void run_canonical_route(const CanonicalRouteOptions& options, Io& io, const Session& session) {
    const RouteResponse route = get_flight_route(session.hub(), options.id);
    if (session.json)
        print_json(io, route);
    else
        io.out(route_text(route));
}

}  // namespace kelvra
