#pragma once
// The tools flight_notams and area_notams.
#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "mcp/tools/tool_table.hpp"

namespace kelvra::mcp {

// {type array of 4-character codes, 1 to 20}, described with `word`.
nlohmann::json icao_list_property(std::string_view word);
// An integer flight level 0 to 999.
nlohmann::json flight_level_property(std::string_view description);

nlohmann::json flight_notams_input_schema();
nlohmann::json area_notams_input_schema();

// One briefing request (revision current); the severity floor and limit applied by the shaping.
nlohmann::json call_flight_notams(const ToolContext& context, const nlohmann::json& arguments);
// Airports: one NOTAM request. FIRs: NOTAMs, then SIGMETs whose failure only explains their absence.
nlohmann::json call_area_notams(const ToolContext& context, const nlohmann::json& arguments);

extern const ToolSpec kFlightNotamsTool;
extern const ToolSpec kAreaNotamsTool;

}  // namespace kelvra::mcp
