#pragma once
// The result of the list_flights tool: one row per flight of the hub's page, the hub's total
// and the departure window that was searched.
#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "models/flight/flight_list_response.hpp"
#include "values/utc_time.hpp"

namespace kelvra::mcp {

// The `flight_number` filter as read (trimmed): 1 to 10 ASCII letters or digits, else a
// Failure of kind Usage quoting its first 20 characters as they are.
void check_flight_number_filter(std::string_view number);

// One row: the flight's hub id, halvo number, schedule, aircraft, plan status, release flag,
// phase and open exception counts.
nlohmann::json flight_list_row(const CanonicalFlightListItem& item);

// {"flights", "total", "truncated", "window": {"from", "to"}}; rows in the hub's order.
nlohmann::json flight_list_rows(const FlightListResponse& answer, const UtcTime& from, const UtcTime& to);

}  // namespace kelvra::mcp
