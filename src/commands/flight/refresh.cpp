#include "commands/flight/refresh.hpp"

#include "client/endpoints/weather_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/output/json_output.hpp"
#include "commands/flight_arg.hpp"
#include "commands/views/flight_query_views.hpp"

namespace kelvra {

cli::CommandSpec refresh_command() {
    using O = RefreshOptions;
    return leaf_command<O>(
        {.name = "refresh",
         .about = "Ask the flight's planning system to recompute its plan",
         .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_refresh);
}

void run_refresh(const RefreshOptions& options, Io& io, const Session& session) {
    const HubClient& hub = session.hub();
    const RefreshOutcome outcome = refresh_flight(hub, required_flight_id(hub, options.id, io));
    if (session.json)
        print_json(io, outcome);
    else
        io.out(refresh_text(outcome));
}

}  // namespace kelvra
