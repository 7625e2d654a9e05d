#include "commands/flight/atc.hpp"

#include "client/endpoints/document_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/output/json_output.hpp"
#include "commands/flight_arg.hpp"
#include "commands/views/flight_query_views.hpp"

namespace kelvra {

cli::CommandSpec atc_command() {
    using O = AtcOptions;
    return leaf_command<O>(
        {.name = "atc",
         .about = "Print the ICAO ATC flight plan item by item",
         .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_atc);
}

void run_atc(const AtcOptions& options, Io& io, const Session& session) {
    const HubClient& hub = session.hub();
    const AtcFlightPlan plan = get_atc_plan(hub, required_flight_id(hub, options.id, io));
    if (session.json)
        print_json(io, plan);
    else
        io.out(atc_text(plan));
}

}  // namespace kelvra
