/*
 * Builds exception summaries and rows from small numbers and puts them straight into the app state
 * as loaded slots, without any message or job. Flights and rows draw their ids from one numbering,
 * so a test can name an expected id from a number. Load the flights before the detail, because the
 * detail loader reads the selected flight from that list to set whom the pane awaits.
 */
#pragma once
// Exception-board rows for the tests: flights with counts and exceptions with a type.
#include <memory>
#include <string>
#include <vector>

#include "models/ops/evidence.hpp"
#include "models/ops/exceptions.hpp"
#include "tui/board_fixture.hpp"

namespace kelvra::test {

// Flight n: canonical id flight_uuid(n), halvo n, "ZZ{n}", EDDF-LOWW, n warnings.
inline FlightExceptionSummary exception_flight(int n, const char* std_text = "2026-06-15T08:00:00Z") {
    FlightExceptionSummary f;
    f.canonical_id = flight_uuid(n);
    f.flight_number = "ZZ" + std::to_string(n);
    f.dep = "EDDF";
    f.dest = "LOWW";
    // A null std_text leaves std as the summary starts it.
    if (std_text) f.std = at(std_text);
    f.halvo_id = n;
    f.warn = n;
    f.total = n;
    return f;
}

inline FlightExceptionRow exception_row(int n, const std::string& type = "recalculated",
                                        const std::string& detail = "null", const char* severity = "warn",
                                        const char* detected = "2026-06-15T06:00:00Z") {
    FlightExceptionRow r;
    // Row ids begin at 1000, apart from the small flight numbers; the parent is flight 1 whatever
    // n is.
    r.id = flight_uuid(1000 + n);
    r.canonical_id = flight_uuid(1);
    r.exception_type = type;
    r.severity = severity;
    r.detail = jio::RawJson::from_text(detail);
    r.detected_at = at(detected);
    return r;
}

inline void load_exception_flights_into(AppState& s, std::vector<FlightExceptionSummary> flights) {
    s.exceptions.flights.state = SlotState::Loaded;
    // The total is the list's size here, while a hub answer may report more than it carries.
    s.exceptions.flights_total = static_cast<std::int64_t>(flights.size());
    s.exceptions.flights.value = std::make_shared<const std::vector<FlightExceptionSummary>>(std::move(flights));
}

inline void load_exception_detail_into(AppState& s, std::vector<FlightExceptionRow> rows) {
    s.exceptions.detail.state = SlotState::Loaded;
    // With no list, or a selection past its end, awaited keeps its earlier value.
    if (s.exceptions.flights.value && s.exceptions.selected < s.exceptions.flights.value->size())
        s.exceptions.detail.awaited = FlightTarget{(*s.exceptions.flights.value)[s.exceptions.selected].canonical_id};
    s.exceptions.detail.value = std::make_shared<const std::vector<FlightExceptionRow>>(std::move(rows));
}

inline std::vector<FlightExceptionRow> exception_rows(int count) {
    std::vector<FlightExceptionRow> rows;
    // Rows count from 0, so three rows have the ids of 1000, 1001 and 1002.
    for (int i = 0; i < count; ++i) rows.push_back(exception_row(i));
    return rows;
}

}  // namespace kelvra::test
