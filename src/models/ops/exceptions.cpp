#include "models/ops/exceptions.hpp"

namespace kelvra {

const jio::Table<FlightExceptionRow>& FlightExceptionRow::json_table() {
    using R = FlightExceptionRow;
    static const auto table = jio::strict<R>("FlightExceptionRow", {
        jio::required("id", &R::id),
        jio::required("canonical_id", &R::canonical_id),
        jio::required("exception_type", &R::exception_type),
        jio::required("severity", &R::severity),
        jio::required("detail", &R::detail),
        jio::required("detected_at", &R::detected_at),
        jio::optional("acknowledged_at", &R::acknowledged_at),
        jio::optional("acknowledged_by", &R::acknowledged_by),
        jio::optional("flight_number", &R::flight_number),
        jio::optional("dep", &R::dep),
        jio::optional("dest", &R::dest),
        jio::optional("std", &R::std),
        jio::optional("halvo_id", &R::halvo_id),
    });
    return table;
}

const jio::Table<FlightExceptionSummary>& FlightExceptionSummary::json_table() {
    using S = FlightExceptionSummary;
    static const auto table = jio::strict<S>("FlightExceptionSummary", {
        jio::required("canonical_id", &S::canonical_id),
        jio::optional("flight_number", &S::flight_number),
        jio::optional("dep", &S::dep),
        jio::optional("dest", &S::dest),
        jio::optional("std", &S::std),
        jio::optional("halvo_id", &S::halvo_id),
        jio::required("critical", &S::critical),
        jio::required("warn", &S::warn),
        jio::required("total", &S::total),
        jio::required("types", &S::types),
        jio::required("latest_detected_at", &S::latest_detected_at),
    });
    return table;
}

const jio::Table<ExceptionListResponse>& ExceptionListResponse::json_table() {
    static const auto table = jio::strict<ExceptionListResponse>("ExceptionListResponse", {
        jio::required("exceptions", &ExceptionListResponse::exceptions),
        jio::required("pagination", &ExceptionListResponse::pagination),
    });
    return table;
}

const jio::Table<FlightSummaryResponse>& FlightSummaryResponse::json_table() {
    static const auto table = jio::strict<FlightSummaryResponse>("FlightSummaryResponse", {
        jio::required("flights", &FlightSummaryResponse::flights),
        jio::required("pagination", &FlightSummaryResponse::pagination),
    });
    return table;
}

void serialize_flight_exception(jio::Writer& w, const FlightExceptionRow& row) {
    jio::write_value(w, row);
}

std::string exception_flight_text(const FlightExceptionRow& row) {
    if (row.flight_number) return *row.flight_number;
    if (row.dep && row.dest) return *row.dep + "\u2192" + *row.dest;
    return row.canonical_id.to_string();
}

}  // namespace kelvra
