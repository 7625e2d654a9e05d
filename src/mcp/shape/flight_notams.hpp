#pragma once
// NOTAMs as the MCP tools show them: the row shared by flight_notams and area_notams, the
// severity floor of `min_severity`, and the flight_notams result.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvra {
struct Notam;
struct AssessedNotam;
struct FlightNotams;
}  // namespace kelvra

namespace kelvra::mcp {

// The nine members every NOTAM row has; absent values are null.
nlohmann::json notam_rows(const Notam& notam);

// The row of one assessed NOTAM: `notam_rows` with the hub's category, severity, relevance
// status and new_today.
nlohmann::json flight_notam_row(const AssessedNotam& notam);

// Whether a NOTAM of `severity` clears the floor `min_severity` ("critical", "warn", "all").
// Words are compared exactly: only "critical" and "warn" rank.
bool passes_min_severity(std::string_view min_severity, std::optional<std::string_view> severity);

// The flight_notams result: the chosen sections (all, or those of `phase`), NOTAMs below the
// floor counted apart, rows shown while the running total is within `limit`.
nlohmann::json shape_flight_notams(const FlightNotams& briefing, std::optional<std::string_view> phase,
                                   std::string_view min_severity, std::uint64_t limit);

}  // namespace kelvra::mcp
