#pragma once
// The result of the flight_weather tool: METAR and TAF per airport of the flight, its FIRs
// and adequate airports, as the hub gave them.
#include <nlohmann/json_fwd.hpp>

#include "models/flight/weather.hpp"

namespace kelvra::mcp {

// Report times are passed on as texts; one without a zone gets "Z" (ensure_zone).
nlohmann::json shape_flight_weather(const FlightWeatherReport& report);

}  // namespace kelvra::mcp
