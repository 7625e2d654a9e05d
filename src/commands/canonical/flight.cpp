#include "commands/canonical/flight.hpp"

#include "client/endpoints/flight_endpoints.hpp"
#include "commands/output/json_output.hpp"
#include "commands/views/flight_query_views.hpp"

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

void run_canonical_flight(const CanonicalFlightOptions& options, Io& io, const Session& session) {
    const CanonicalFlightDetail detail = get_flight(session.hub(), options.id);
    if (session.json)
        print_json(io, detail);
    else
        io.out(canonical_detail_text(detail));
}

}  // namespace kelvra
