/*
 * Turns airport records into JSON rows with a fixed set of keys and pairs them with the codes that
 * were not found.
 */
#include "mcp/shape/airport.hpp"

#include <nlohmann/json.hpp>

#include "mcp/shape/value_rules.hpp"

namespace kelvra::mcp {

using nlohmann::json;

json airport_object(const AirportResponse& airport) {
    json out = json::object();
    out["country"] = text_or_null(airport.country);
    out["elevation_ft"] = integer_or_null(airport.elevation_ft);
    out["iata"] = text_or_null(airport.iata);
    // Written without a null case, unlike the other members, so a row can be matched to its code.
    out["icao"] = airport.icao;
    out["lat"] = number_or_null(airport.lat);
    out["lon"] = number_or_null(airport.lon);
    out["name"] = text_or_null(airport.name);
    out["timezone"] = text_or_null(airport.timezone);
    return out;
}

json shape_airports(const std::vector<AirportResponse>& airports, const std::vector<std::string>& not_found) {
    json rows = json::array();
    for (const auto& airport : airports) rows.push_back(airport_object(airport));
    // A braced list of pairs that start with strings becomes a JSON object, not an array.
    return json{{"airports", std::move(rows)}, {"not_found", text_array(not_found)}};
}

}  // namespace kelvra::mcp
