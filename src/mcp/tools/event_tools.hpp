#pragma once
// The tools recent_events, flight_changes and evidence_trail, and the lookup that names the
// flights events know only by id.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mcp/tools/tool_table.hpp"
#include "models/flight/canonical_flight.hpp"
#include "values/utc_time.hpp"

namespace kelvra::mcp {

// {type array of the given words, at least one}.
nlohmann::json types_property(std::span<const std::string_view> names);

// The numbers of the "halvo" sources whose source_id reads as a signed 64-bit decimal.
std::vector<std::int64_t> halvo_source_ids(const std::vector<FlightSource>& sources);

// The RFC 3339 `at` of each object row that has one.
std::vector<UtcTime> event_times(const nlohmann::json& rows);

// List pages around the rows' times first, then single fetches of what is still missing.
// Fills `flights` (hub id -> event_flight_info); a failure stops the lookup with a note.
std::optional<std::string> lookup_event_flights(const HubClient& hub, const std::vector<std::string>& ids,
                                                const UtcTime& earliest, const UtcTime& latest,
                                                nlohmann::json& flights);

nlohmann::json recent_events_input_schema();
nlohmann::json flight_changes_input_schema();
nlohmann::json evidence_trail_input_schema();

nlohmann::json call_recent_events(const ToolContext& context, const nlohmann::json& arguments);
nlohmann::json call_flight_changes(const ToolContext& context, const nlohmann::json& arguments);
nlohmann::json call_evidence_trail(const ToolContext& context, const nlohmann::json& arguments);

extern const ToolSpec kRecentEventsTool;
extern const ToolSpec kFlightChangesTool;
extern const ToolSpec kEvidenceTrailTool;

}  // namespace kelvra::mcp
