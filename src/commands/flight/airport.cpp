#include "commands/flight/airport.hpp"

#include "client/endpoints/airport_endpoints.hpp"
#include "commands/output/card.hpp"
#include "commands/output/json_output.hpp"
#include "commands/views/flight_query_views.hpp"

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

void run_airport(const AirportOptions& options, Io& io, const Session& session) {
    const AirportResponse airport = get_airport(session.hub(), options.icao);
    if (session.json)
        print_json(io, airport);
    else
        print_card(io, "", airport_card(airport));
}

}  // namespace kelvra
