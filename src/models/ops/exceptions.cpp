/*
 * Describes dispatch exceptions to the JSON layer, both as single rows and as per-flight counts,
 * and picks the text that names an exception's flight. Each of the two list answers pairs its rows
 * with the shared page counters, whose table lives with `Pagination`. Rows can also be written one
 * at a time into output the caller already has open.
 */
#include "models/ops/exceptions.hpp"

namespace kelvra {

// The acknowledgement and flight members may be absent, so a row for a flight without number,
// route or time still reads; `canonical_id` is the identity that is required.
const jio::Table& FlightExceptionRow::json_table() {
    using R = FlightExceptionRow;
    static constexpr jio::Member members[] = {
        jio::required<&R::id>("id"),
        jio::required<&R::canonical_id>("canonical_id"),
        jio::required<&R::exception_type>("exception_type"),
        jio::required<&R::severity>("severity"),
        jio::required<&R::detail>("detail"),
        jio::required<&R::detected_at>("detected_at"),
        jio::optional<&R::acknowledged_at>("acknowledged_at"),
        jio::optional<&R::acknowledged_by>("acknowledged_by"),
        jio::optional<&R::flight_number>("flight_number"),
        jio::optional<&R::dep>("dep"),
        jio::optional<&R::dest>("dest"),
        jio::optional<&R::std>("std"),
        jio::optional<&R::halvo_id>("halvo_id"),
    };
    static constexpr auto table = jio::strict("FlightExceptionRow", members);
    return table;
}

// Nothing ties `total` to `critical` plus `warn`. Unknown severities are accepted on rows, so do
// not replace the sent total with that sum.
const jio::Table& FlightExceptionSummary::json_table() {
    using S = FlightExceptionSummary;
    static constexpr jio::Member members[] = {
        jio::required<&S::canonical_id>("canonical_id"),
        jio::optional<&S::flight_number>("flight_number"),
        jio::optional<&S::dep>("dep"),
        jio::optional<&S::dest>("dest"),
        jio::optional<&S::std>("std"),
        jio::optional<&S::halvo_id>("halvo_id"),
        jio::required<&S::critical>("critical"),
        jio::required<&S::warn>("warn"),
        jio::required<&S::total>("total"),
        jio::required<&S::types>("types"),
        jio::required<&S::latest_detected_at>("latest_detected_at"),
    };
    static constexpr auto table = jio::strict("FlightExceptionSummary", members);
    return table;
}

const jio::Table& ExceptionListResponse::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&ExceptionListResponse::exceptions>("exceptions"),
        jio::required<&ExceptionListResponse::pagination>("pagination"),
    };
    static constexpr auto table = jio::strict("ExceptionListResponse", members);
    return table;
}

const jio::Table& FlightSummaryResponse::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&FlightSummaryResponse::flights>("flights"),
        jio::required<&FlightSummaryResponse::pagination>("pagination"),
    };
    static constexpr auto table = jio::strict("FlightSummaryResponse", members);
    return table;
}

void serialize_flight_exception(jio::Writer& w, const FlightExceptionRow& row) {
    jio::write_value(w, row);
}

// Tests presence, not content: a flight number that is present but empty is returned as it is.
// Without a number, dep "EHAM" and dest "KJFK" give "EHAM→KJFK"; with only one of the two, half a
// route is not shown and the id is used.
std::string exception_flight_text(const FlightExceptionRow& row) {
    if (row.flight_number) return *row.flight_number;
    if (row.dep && row.dest) return *row.dep + "\u2192" + *row.dest;
    return row.canonical_id.to_string();
}

}  // namespace kelvra
