/*
 * Declares constant tool specs and the schema and call functions whose addresses they hold. A
 * schema function takes nothing and describes the arguments; the matching call function receives
 * those arguments as JSON, together with the context that carries the hub client and the clock,
 * and returns the result as JSON.
 */
#pragma once
// The per-flight tools and the flight list: list_flights, get_flight, get_ofp,
// weight_and_balance, atc_plan, airport and flight_weather.
#include <nlohmann/json_fwd.hpp>

#include "mcp/tools/tool_table.hpp"

namespace kelvra::mcp {

// These extern declarations give the const definitions external linkage; without them a
// namespace-scope const would be private to its source file.
extern const ToolSpec kListFlightsTool;
extern const ToolSpec kGetFlightTool;
extern const ToolSpec kGetOfpTool;
extern const ToolSpec kWeightAndBalanceTool;
extern const ToolSpec kAtcPlanTool;
extern const ToolSpec kAirportTool;
extern const ToolSpec kFlightWeatherTool;

nlohmann::json list_flights_input_schema();
nlohmann::json get_flight_input_schema();
nlohmann::json get_ofp_input_schema();
nlohmann::json weight_and_balance_input_schema();
nlohmann::json atc_plan_input_schema();
nlohmann::json airport_input_schema();
nlohmann::json flight_weather_input_schema();

// Failures that a call does not absorb reach the caller as exceptions, not as JSON.
nlohmann::json call_list_flights(const ToolContext& context, const nlohmann::json& arguments);
nlohmann::json call_get_flight(const ToolContext& context, const nlohmann::json& arguments);
nlohmann::json call_get_ofp(const ToolContext& context, const nlohmann::json& arguments);
nlohmann::json call_weight_and_balance(const ToolContext& context, const nlohmann::json& arguments);
nlohmann::json call_atc_plan(const ToolContext& context, const nlohmann::json& arguments);
nlohmann::json call_airport(const ToolContext& context, const nlohmann::json& arguments);
nlohmann::json call_flight_weather(const ToolContext& context, const nlohmann::json& arguments);

}  // namespace kelvra::mcp
