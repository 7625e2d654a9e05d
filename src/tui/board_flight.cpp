/*
 * Builds the board's flight rows from either of two sources, a window of the flight list or the
 * hits of a search. A window item brings phase, plan status and exception counts; a hit leaves
 * phase and counts at their defaults. Both paths drop a halvo id that does not fit 32 bits instead
 * of cutting it down, and neither sets eff_mark.
 */
#include "tui/board_flight.hpp"

#include <limits>

#include "client/endpoints/flight_endpoints.hpp"
#include "models/flight/flight_list.hpp"
#include "models/flight/source_flights.hpp"

namespace kelvra {

// A text that is present wins over the flag: "modified" with released true is Modified, and an
// unknown text is Planned even when released is true.
BoardPlanStatus board_plan_status(const std::optional<std::string>& plan_status, bool released) {
    if (!plan_status) return released ? BoardPlanStatus::Released : BoardPlanStatus::Planned;
    if (*plan_status == "released") return BoardPlanStatus::Released;
    if (*plan_status == "modified") return BoardPlanStatus::Modified;
    if (*plan_status == "recalculated") return BoardPlanStatus::Recalculated;
    return BoardPlanStatus::Planned;
}

BoardFlightRow board_row_from_item(const CanonicalFlightListItem& item) {
    BoardFlightRow row;
    row.id = item.id;
    // Checked before the cast: 2147483648 leaves the id unset, where a bare cast would turn it
    // into another number.
    if (item.halvo_id && *item.halvo_id >= std::numeric_limits<std::int32_t>::min() &&
        *item.halvo_id <= std::numeric_limits<std::int32_t>::max())
        row.halvo_id = static_cast<std::int32_t>(*item.halvo_id);
    row.flight_number = item.flight_number;
    row.dep = item.dep;
    row.dest = item.dest;
    row.std = item.std;
    row.aircraft_reg = item.aircraft_reg;
    row.aircraft_type = item.aircraft_type;
    row.phase = item.phase;
    row.plan_status = board_plan_status(item.plan_status, item.released);
    row.exceptions_critical = item.exceptions_critical;
    row.exceptions_warn = item.exceptions_warn;
    return row;
}

BoardFlightList board_list_from(const WindowFlights& window) {
    BoardFlightList result;
    result.total = window.total;
    result.truncated = window.truncated;
    result.rows.reserve(window.flights.size());
    for (const auto& item : window.flights) result.rows.push_back(board_row_from_item(item));
    return result;
}

std::optional<std::int32_t> halvo_number_of(std::string_view source_id) {
    bool negative = false;
    if (!source_id.empty() && (source_id.front() == '+' || source_id.front() == '-')) {
        negative = source_id.front() == '-';
        source_id.remove_prefix(1);
    }
    // Catches a lone sign as well as an empty id.
    if (source_id.empty()) return std::nullopt;
    // The largest magnitude allowed: 2147483648 after a minus, otherwise 2147483647. It is held in
    // 64 bits because the negated 32-bit minimum does not fit in 32.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (const char c : source_id) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value stays far below the 64-bit limit however long the text
        // is.
        if (value > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

// truncated keeps its default, false, for a search.
BoardFlightList board_list_from(const FlightSearchResult& search) {
    BoardFlightList result;
    result.total = static_cast<std::int64_t>(search.flights.size());
    result.rows.reserve(search.flights.size());
    for (const auto& hit : search.flights) {
        BoardFlightRow row;
        row.id = hit.flight_id;
        row.halvo_id = halvo_number_of(hit.source_id);
        row.flight_number = hit.flight_number;
        row.dep = hit.departure;
        row.dest = hit.destination;
        row.aircraft_reg = hit.registration;
        row.aircraft_type = hit.aircraft_type;
        row.plan_status = hit.released ? BoardPlanStatus::Released : BoardPlanStatus::Planned;
        row.std = hit.std;
        result.rows.push_back(std::move(row));
    }
    return result;
}

}  // namespace kelvra
