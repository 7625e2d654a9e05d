#pragma once
// Dispatch exceptions: single exceptions, per-flight counts for the board, and their pages.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "models/ops/paging.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// Types and severities are kept as sent; unknown ones are not errors.
struct FlightExceptionRow {
    Uuid id;
    Uuid canonical_id;
    std::string exception_type;  // "unreleased", "recalculated", "atc_rejected", ...
    std::string severity;        // "critical" or "warn"
    jio::SortedJson detail;       // null is a value
    UtcTime detected_at;
    std::optional<UtcTime> acknowledged_at;
    std::optional<std::string> acknowledged_by;
    std::optional<std::string> flight_number;
    std::optional<std::string> dep;
    std::optional<std::string> dest;
    std::optional<UtcTime> std;
    std::optional<std::int64_t> halvo_id;
    static const jio::Table& json_table();
};

// One flight of the exception board with its exceptions counted.
struct FlightExceptionSummary {
    Uuid canonical_id;
    std::optional<std::string> flight_number;
    std::optional<std::string> dep;
    std::optional<std::string> dest;
    std::optional<UtcTime> std;
    std::optional<std::int64_t> halvo_id;
    std::int64_t critical = 0;
    std::int64_t warn = 0;
    std::int64_t total = 0;
    jio::SortedJson types;  // exception type -> count
    UtcTime latest_detected_at;
    static const jio::Table& json_table();
};

// The answer of GET /v1/dispatch/exceptions.
struct ExceptionListResponse {
    std::vector<FlightExceptionRow> exceptions;
    Pagination pagination;
    static const jio::Table& json_table();
};

// The answer of GET /v1/dispatch/exceptions/flights.
struct FlightSummaryResponse {
    std::vector<FlightExceptionSummary> flights;
    Pagination pagination;
    static const jio::Table& json_table();
};

// Writes one row as an object (its 13 members, absent ones as null).
void serialize_flight_exception(jio::Writer& w, const FlightExceptionRow& row);

// How the commands name an exception's flight: the flight number, else "DEP→DEST", else
// the hub's flight id.
std::string exception_flight_text(const FlightExceptionRow& row);
inline std::string route_text(const FlightExceptionRow& row) { return exception_flight_text(row); }

}  // namespace kelvra
