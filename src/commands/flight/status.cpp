#include "commands/flight/status.hpp"

#include <cstdint>
#include <vector>

#include "client/endpoints/flight_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/output/json_output.hpp"
#include "commands/flight_arg.hpp"
#include "commands/views/flight_query_views.hpp"

namespace kelvra {
namespace {

// One request: the newest 50 changes are all the card shows.
constexpr std::uint32_t kStatusChangesPageSize = 50;

}  // namespace

cli::CommandSpec status_command() {
    using O = StatusOptions;
    return leaf_command<O>(
        {.name = "status",
         .about = "Show a flight's plan status and its history",
         .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_status);
}

void run_status(const StatusOptions& options, Io& io, const Session& session) {
    const HubClient& hub = session.hub();
    const Uuid id = required_flight_id(hub, options.id, io);
    const CanonicalFlightDetail flight = get_flight(hub, id.to_string());
    const std::vector<PlanStatusChange> changes = list_status_changes(hub, id, kStatusChangesPageSize);
    if (session.json)
        print_json_document(io, status_json(flight, changes));
    else
        io.out(status_text(flight, changes));
}

}  // namespace kelvra
