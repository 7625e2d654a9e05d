/*
 * Resolves the given reference to a hub flight id, asks the hub to refresh that flight and reports
 * the outcome as JSON or text. The id comes first: for a flight the hub does not hold,
 * required_flight_id throws and no refresh is requested. Its note about a replaced plan goes to
 * standard error and so stays out of the JSON.
 */
#include "commands/flight/refresh.hpp"

#include <string>

#include "client/endpoints/weather_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/flight_arg.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/json_output.hpp"
#include "core/terminal_safe.hpp"

namespace kelvra {

// A recalculation changes the HALVO number but not the hub id, so that wording names the old
// number, the new one and the id.
std::string refresh_text(const RefreshOutcome& outcome) {
    std::string text;
    if (outcome.recalculated && outcome.previous_source_id)
        text = "✓ Refreshed and recalculated: HALVO flight " + terminal_safe_line(*outcome.previous_source_id) +
               " is now HALVO flight " + terminal_safe_line(outcome.source.id) + ".\n  The flight keeps its hub id " +
               outcome.flight_id.to_string() + "; both numbers work with kelvra.\n";
    else
        text = "✓ Refreshed HALVO flight " + terminal_safe_line(outcome.source.id) + " (no recalculation needed).\n";
    // An empty message counts as absent, so no bare label is printed.
    if (outcome.message && !outcome.message->empty()) text += "  Message: " + hub_line(*outcome.message) + "\n";
    return text;
}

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
