/*
 * Copies a weather report into JSON, airport by airport in the report's order. Absent reports and
 * times become null instead of being left out, so the members of an airport entry stay the same.
 * Report times are handled as texts and are never parsed into a time value here.
 */
#include "mcp/shape/flight_weather.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "mcp/shape/value_rules.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

json zoned_time_or_null(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    return ensure_zone(*text);
}

// A null object means there is no METAR at all; a METAR without an observation time still gives an
// object, with observed_at null.
json metar_object(const std::optional<Metar>& metar) {
    if (!metar) return nullptr;
    return json{{"observed_at", zoned_time_or_null(metar->observed_at)}, {"text", metar->text}};
}

json taf_object(const std::optional<Taf>& taf) {
    if (!taf) return nullptr;
    return json{{"issued_at", zoned_time_or_null(taf->issued_at)},
                {"text", taf->text},
                {"valid_from", zoned_time_or_null(taf->valid_from)},
                {"valid_to", zoned_time_or_null(taf->valid_to)}};
}

}  // namespace

json shape_flight_weather(const FlightWeatherReport& report) {
    json airports = json::array();
    // An airport with neither METAR nor TAF keeps its entry, with both members null, so it stays
    // visible that the flight uses it.
    for (const auto& airport : report.airports)
        airports.push_back(json{{"icao", airport.icao},
                                {"metar", metar_object(airport.metar)},
                                {"role", airport.role},
                                {"taf", taf_object(airport.taf)}});
    json out = json::object();
    out["adequate_airports"] = text_array(report.adequate_airports);
    out["airports"] = std::move(airports);
    out["firs"] = text_array(report.firs);
    out["flight_id"] = uuid_or_null(report.flight_id);
    return out;
}

}  // namespace kelvra::mcp
