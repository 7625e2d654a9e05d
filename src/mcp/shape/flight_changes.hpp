#pragma once
// The flight_changes result: the flight header, the newest release, and the plan status
// changes, exceptions and handover notes as list sections.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "values/utc_time.hpp"

namespace kelvra {
struct CanonicalFlightDetail;
struct PlanStatusChange;
struct FlightExceptionRow;
struct FlightNoteRow;
}  // namespace kelvra

namespace kelvra::mcp {

// `notam_changes_reason` when the flight has no briefed plan revision.
inline constexpr std::string_view kNoBriefedPlanReason =
    "The flight has no briefed plan: it was never released, or its source keeps no plan "
    "revisions (a Tirna package). flight_notams has its NOTAMs.";

// {flight_number, id, plan_status, route, std}.
nlohmann::json change_flight_header(const CanonicalFlightDetail& flight);

// The latest `detected_at` of the changes to exactly "released"; none when there is none.
std::optional<UtcTime> released_at_member(const std::vector<PlanStatusChange>& changes);

// Newest first (untimed ones last, hub order among equals), cut to `limit`, under "rows".
nlohmann::json status_change_rows(const std::vector<PlanStatusChange>& changes, std::uint64_t limit);
// Newest first by `detected_at`, hub order among equals.
nlohmann::json change_exception_rows(const std::vector<FlightExceptionRow>& exceptions, std::uint64_t limit);
// In the hub's order (newest first already).
nlohmann::json handover_note_rows(const std::vector<FlightNoteRow>& notes, std::uint64_t limit);

}  // namespace kelvra::mcp
