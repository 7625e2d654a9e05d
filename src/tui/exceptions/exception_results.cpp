/*
 * Stores the answers of the exception board's jobs, after dropping those the board no longer waits
 * for. A new flights answer sets off the next step itself by loading the selected flight's detail.
 */
#include "tui/exceptions/exception_results.hpp"

#include <fmt/format.h>

#include "core/error_chain.hpp"
#include "tui/exceptions/exception_loaders.hpp"
#include "tui/jobs.hpp"
#include "tui/messages.hpp"

namespace kelvra {
void apply_exception_message(AppState& s, ExceptionFlightsLoaded& m) {
    // The answer for a horizon or a view left since is no longer what the board shows, nor is
    // the answer to an earlier reload.
    if (!(m.view == exception_view(s)) || !s.exceptions.flights.requests.answers_newest(m.request)) return;
    std::size_t rows = 0;
    if (m.result.value) {
        // The hub's total can exceed the rows received, as only one page is fetched.
        s.exceptions.flights_total = m.result.value->pagination.total;
        rows = m.result.value->flights.size();
        Outcome<std::vector<FlightExceptionSummary>> flights{std::move(m.result.value->flights), nullptr};
        store_slot_outcome(s.exceptions.flights, std::move(flights), false);
    } else {
        store_slot_outcome(s.exceptions.flights,
                           Outcome<std::vector<FlightExceptionSummary>>{std::nullopt, m.result.error}, false);
    }
    // With 5 rows a selection of 7 becomes 4; a failed or empty list gives 0.
    s.exceptions.selected = rows == 0 ? 0 : std::min(s.exceptions.selected, rows - 1);
    // Cleared before the load below, which starts nothing for a flight the slot still awaits.
    s.exceptions.detail.clear();
    s.exceptions.history.clear();
    load_exception_detail(s);
}

void apply_exception_message(AppState& s, ExceptionDetailLoaded& m) {
    // The target names only the flight, so the view asked for is compared separately.
    if (m.all != s.exceptions.show_all) return;
    store_flight_result(s.exceptions.detail, FlightTarget{m.flight}, m.request, std::move(m.result), false);
}

void apply_exception_message(AppState& s, ExceptionHistoryLoaded& m) {
    store_flight_result(s.exceptions.history, FlightTarget{m.exception}, m.request, std::move(m.result), false);
}

void apply_exception_message(AppState& s, FlightAcknowledged& m) {
    if (!m.result.value) {
        s.exceptions.status = "Could not acknowledge: " + error_outer_message(m.result.error);
        return;
    }
    s.exceptions.status = fmt::format("Acknowledged {} exception(s)", *m.result.value);
    // The list still shows the acknowledged exceptions until it is fetched again.
    load_exception_flights(s);
    start_header_info(s);
}

}  // namespace kelvra
