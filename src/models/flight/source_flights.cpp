#include "models/flight/source_flights.hpp"

namespace kelvra {

using namespace jio;

const Table<SourceRef>& SourceRef::json_table() {
    static const auto table = lenient<SourceRef>("SourceRef", {
        required("name", &SourceRef::name),
        required("id", &SourceRef::id),
    });
    return table;
}

const Table<FlightSearchHit>& FlightSearchHit::json_table() {
    using H = FlightSearchHit;
    static const auto table = lenient<H>("FlightSearchHit", {
        required("source_id", &H::source_id),
        optional("flight_id", &H::flight_id),
        required("superseded", &H::superseded),
        optional("flight_number", &H::flight_number),
        optional("departure", &H::departure),
        optional("destination", &H::destination),
        optional("std", &H::std),
        optional("sta", &H::sta),
        optional("registration", &H::registration),
        optional("aircraft_type", &H::aircraft_type),
        required("released", &H::released),
        optional("last_edit", &H::last_edit),
    });
    return table;
}

const char* in_hub_text(const FlightSearchHit& hit) {
    if (!hit.flight_id) return "no";
    return hit.superseded ? "replaced" : "yes";
}

const Table<FlightSearchResult>& FlightSearchResult::json_table() {
    static const auto table = lenient<FlightSearchResult>("FlightSearchResult", {
        required("source", &FlightSearchResult::source),
        required("flights", &FlightSearchResult::flights),
    });
    return table;
}

const Table<SourceFlight>& SourceFlight::json_table() {
    static const auto table = lenient<SourceFlight>("SourceFlight", {
        required("id", &SourceFlight::id),
        required("source", &SourceFlight::source),
        required("superseded", &SourceFlight::superseded),
    });
    return table;
}

const Table<RefreshOutcome>& RefreshOutcome::json_table() {
    using O = RefreshOutcome;
    static const auto table = lenient<O>("RefreshOutcome", {
        required("flight_id", &O::flight_id),
        required("source", &O::source),
        required("recalculated", &O::recalculated),
        optional("previous_source_id", &O::previous_source_id),
        optional("message", &O::message),
    });
    return table;
}

const Table<FlightHistoryRow>& FlightHistoryRow::json_table() {
    using R = FlightHistoryRow;
    static const auto table = strict<R>("FlightHistoryRow", {
        required("halvo_id", &R::halvo_id),
        optional("dep", &R::dep),
        optional("dest", &R::dest),
        optional("std", &R::std),
        optional("sta", &R::sta),
        optional("released", &R::released),
        required("status", &R::status),
        optional("last_edit", &R::last_edit),
        required("fetched_at", &R::fetched_at),
    });
    return table;
}

const Table<HistoryPagination>& HistoryPagination::json_table() {
    static const auto table = strict<HistoryPagination>("HistoryPagination", {
        required("page", &HistoryPagination::page),
        required("total", &HistoryPagination::total),
        required("total_pages", &HistoryPagination::total_pages),
    });
    return table;
}

const Table<HistoryResponse>& HistoryResponse::json_table() {
    static const auto table = strict<HistoryResponse>("HistoryResponse", {
        required("flights", &HistoryResponse::flights),
        required("pagination", &HistoryResponse::pagination),
    });
    return table;
}

}  // namespace kelvra
