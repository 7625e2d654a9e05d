/*
 * Filters, sorts and cuts the flights of the exception board and renders the remaining ones as
 * rows. shape_exception_board does this on pointers into the caller's vector, in that order, so
 * the limit picks the soonest departures among the flights that passed the filter.
 * compare_board_rows gives the order and board_row the JSON.
 */
#include "mcp/shape/exception_board.hpp"
#include "mcp/shape/value_rules.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <utility>

#include "json-io/json_value.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "models/ops/exceptions.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra::mcp {

using nlohmann::json;

bool compare_board_rows(const FlightExceptionSummary& a, const FlightExceptionSummary& b) {
    // Two flights without STD compare as equal (false both ways), which keeps this the strict weak
    // ordering that std::stable_sort requires.
    if (!a.std || !b.std) return a.std.has_value() && !b.std;
    return *a.std < *b.std;
}

json board_row(const FlightExceptionSummary& flight) {
    json row = json::object();
    row["by_type"] = jio::read_json(flight.types);
    row["critical"] = flight.critical;
    row["dep"] = flight.dep ? json(*flight.dep) : json(nullptr);
    row["dest"] = flight.dest ? json(*flight.dest) : json(nullptr);
    row["flight_id"] = flight.canonical_id.to_string();
    row["flight_number"] = flight.flight_number ? json(*flight.flight_number) : json(nullptr);
    row["halvo_id"] = flight.halvo_id ? json(*flight.halvo_id) : json(nullptr);
    row["latest_detected_at"] = format_utc_instant(flight.latest_detected_at);
    row["std"] = utc_time_or_null(flight.std);
    row["warn"] = flight.warn;
    return row;
}

json shape_exception_board(const std::vector<FlightExceptionSummary>& flights,
                           std::optional<std::string_view> severity, std::uint64_t limit, std::int64_t board_total) {
    std::vector<const FlightExceptionSummary*> kept;
    kept.reserve(flights.size());
    for (const FlightExceptionSummary& flight : flights) {
        // A flight with critical 0 and warn 2 is dropped for "critical" and kept for "warn". Any
        // other word matches neither test and filters nothing.
        if (severity == "critical" && flight.critical < 1) continue;
        if (severity == "warn" && flight.warn < 1) continue;
        kept.push_back(&flight);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const FlightExceptionSummary* a, const FlightExceptionSummary* b) {
                         return compare_board_rows(*a, *b);
                     });
    const std::size_t count = rows_within(kept.size(), limit);
    std::vector<json> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) rows.push_back(board_row(*kept[i]));
    // The total passed on is the count after the filter but before the limit.
    json result = list_envelope("flights", std::move(rows), kept.size());
    // The sign is tested before the cast because -1 would turn into a huge unsigned number. The
    // comparison uses flights.size(), not kept.size(), so flights removed by the filter do not
    // trigger the note.
    if (board_total > 0 && static_cast<std::uint64_t>(board_total) > flights.size()) {
        result["note"] = "The board has " + std::to_string(board_total) + " flights; only the first " +
                         std::to_string(flights.size()) + " were looked at. Narrow the departure window.";
    }
    return result;
}

}  // namespace kelvra::mcp
