/*
 * Looks up one airport by its code and prints it as JSON or as a card. The run function fetches
 * the record, and airport_card turns it into labelled text without touching the hub or the output,
 * so it can be called on its own.
 */
#include "commands/flight/airport.hpp"

#include <string>

#include "client/endpoints/airport_endpoints.hpp"
#include "commands/output/card.hpp"
#include "commands/output/hub_text.hpp"
#include "commands/output/json_output.hpp"
#include "text-fmt/number_text.hpp"

namespace kelvra {

Card airport_card(const AirportResponse& a) {
    const auto text = [](const std::optional<std::string>& value) {
        return value ? as_received(*value) : std::string(kAbsent);
    };
    // Tests for presence, not for zero: a latitude of 0.0 on the equator is shown as a number, and
    // only a missing one gets the absent mark.
    const auto degrees = [](const std::optional<double>& value) {
        return value ? four_decimals_text(*value) : std::string(kAbsent);
    };
    Card card;
    card.add("ICAO", as_received(a.icao));
    card.add("IATA", text(a.iata));
    card.add("Name", text(a.name));
    card.add("Country", text(a.country));
    card.add("Latitude", degrees(a.lat));
    card.add("Longitude", degrees(a.lon));
    // The same rule applies here, so an airport at 0 ft shows its elevation.
    card.add("Elevation ft", a.elevation_ft ? integer_text(*a.elevation_ft) : std::string(kAbsent));
    card.add("Timezone", text(a.timezone));
    return card;
}

cli::CommandSpec airport_command() {
    using O = AirportOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "airport", .about = "Get airport reference metadata by ICAO code",
         .args = {positional("icao", "ICAO", K::Text, "4-letter ICAO airport code (e.g. EPWA)").non_empty().required().to(&O::icao)}},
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
