#pragma once
// The exception_board result: one row per flight on the board, soonest departure first.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvra {
struct FlightExceptionSummary;
}  // namespace kelvra

namespace kelvra::mcp {

// Whether `a` goes before `b`: by STD, earliest first, rows without STD last. For a stable sort.
bool compare_board_rows(const FlightExceptionSummary& a, const FlightExceptionSummary& b);

// {by_type, critical, dep, dest, flight_id, flight_number, halvo_id, latest_detected_at, std, warn}.
nlohmann::json board_row(const FlightExceptionSummary& flight);

// Keeps the flights with a "critical" or "warn" count above 0 (all without `severity`), sorts
// them, lists the first `limit`; `note` when the hub's board (`board_total`) held more flights
// than it sent.
nlohmann::json shape_exception_board(const std::vector<FlightExceptionSummary>& flights,
                                     std::optional<std::string_view> severity, std::uint64_t limit,
                                     std::int64_t board_total);

}  // namespace kelvra::mcp
