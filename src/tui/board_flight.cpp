#include "tui/board_flight.hpp"

#include <limits>

#include "client/endpoints/flight_endpoints.hpp"
#include "models/flight/flight_list.hpp"

namespace kelvra {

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

}  // namespace kelvra
