/*
 * Turns an airport answer into a card whose rows are always the same eight, with the absent mark
 * standing in for a missing value.
 */
#include "commands/views/flight_query_views.hpp"

#include <string>

#include "client/endpoints/airport_endpoints.hpp"
#include "commands/output/card.hpp"
#include "commands/output/hub_text.hpp"
#include "text-fmt/number_text.hpp"

namespace kelvra {

Card airport_card(const AirportResponse& a) {
    const auto text = [](const std::optional<std::string>& value) {
        return value ? as_received(*value) : std::string(kAbsent);
    };
    // The test is on presence, not on the number: a latitude of 0 is printed as a coordinate. The
    // elevation below follows the same rule, so 0 ft is shown.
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
    card.add("Elevation ft", a.elevation_ft ? integer_text(*a.elevation_ft) : std::string(kAbsent));
    card.add("Timezone", text(a.timezone));
    return card;
}

}  // namespace kelvra
