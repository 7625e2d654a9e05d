/*
 * Binds the source's own view of flight plans to JSON member names: search hits, the look-up by
 * source number, the refresh outcome and the cached history. The search, look-up and refresh types
 * use lenient tables, the three history types strict ones. in_hub_text condenses two fields of a
 * search hit into one word for display.
 */
#include "models/flight/source_flights.hpp"

namespace kelvra {

using namespace jio;

const Table& SourceRef::json_table() {
    // Both are plain strings, so a default-constructed reference holds empty texts and not an
    // absent state.
    static constexpr Member members[] = {
        required<&SourceRef::name>("name"),
        required<&SourceRef::id>("id"),
    };
    static constexpr auto table = lenient("SourceRef", members);
    return table;
}

const Table& FlightSearchHit::json_table() {
    using H = FlightSearchHit;
    // Entries are bound by member pointer, so `std` can stand beside `sta` here although the
    // struct has to declare it last.
    static constexpr Member members[] = {
        required<&H::source_id>("source_id"),
        optional<&H::flight_id>("flight_id"),
        required<&H::superseded>("superseded"),
        optional<&H::flight_number>("flight_number"),
        optional<&H::departure>("departure"),
        optional<&H::destination>("destination"),
        optional<&H::std>("std"),
        optional<&H::sta>("sta"),
        optional<&H::registration>("registration"),
        optional<&H::aircraft_type>("aircraft_type"),
        required<&H::released>("released"),
        optional<&H::last_edit>("last_edit"),
    };
    static constexpr auto table = lenient("FlightSearchHit", members);
    return table;
}

const char* in_hub_text(const FlightSearchHit& hit) {
    // The missing flight is tested first, so a superseded plan that the hub does not hold reads
    // "no" and not "replaced". The results are string literals: the caller must not free them and
    // may keep them.
    if (!hit.flight_id) return "no";
    return hit.superseded ? "replaced" : "yes";
}

const Table& FlightSearchResult::json_table() {
    static constexpr Member members[] = {
        required<&FlightSearchResult::source>("source"),
        required<&FlightSearchResult::flights>("flights"),
    };
    static constexpr auto table = lenient("FlightSearchResult", members);
    return table;
}

const Table& SourceFlight::json_table() {
    // `id` is the hub's UUID, whereas the number at the source sits inside `source` as text; the
    // two must not be swapped.
    static constexpr Member members[] = {
        required<&SourceFlight::id>("id"),
        required<&SourceFlight::source>("source"),
        required<&SourceFlight::superseded>("superseded"),
    };
    static constexpr auto table = lenient("SourceFlight", members);
    return table;
}

const Table& RefreshOutcome::json_table() {
    using O = RefreshOutcome;
    // `previous_source_id` is separate from the `recalculated` flag, and nothing here ties one to
    // the other, so test the optional itself before reading it.
    static constexpr Member members[] = {
        required<&O::flight_id>("flight_id"),
        required<&O::source>("source"),
        required<&O::recalculated>("recalculated"),
        optional<&O::previous_source_id>("previous_source_id"),
        optional<&O::message>("message"),
    };
    static constexpr auto table = lenient("RefreshOutcome", members);
    return table;
}

const Table& FlightHistoryRow::json_table() {
    using R = FlightHistoryRow;
    // `released` is optional here, unlike in FlightSearchHit: an absent value means unknown and
    // must not be read as false. The number is an integer in this type, but text in SourceRef and
    // in search hits.
    static constexpr Member members[] = {
        required<&R::halvo_id>("halvo_id"),
        optional<&R::dep>("dep"),
        optional<&R::dest>("dest"),
        optional<&R::std>("std"),
        optional<&R::sta>("sta"),
        optional<&R::released>("released"),
        required<&R::status>("status"),
        optional<&R::last_edit>("last_edit"),
        required<&R::fetched_at>("fetched_at"),
    };
    static constexpr auto table = strict("FlightHistoryRow", members);
    return table;
}

const Table& HistoryPagination::json_table() {
    // The counts are 64-bit and start at zero, and `total_pages` is carried as its own value, not
    // worked out from `total`.
    static constexpr Member members[] = {
        required<&HistoryPagination::page>("page"),
        required<&HistoryPagination::total>("total"),
        required<&HistoryPagination::total_pages>("total_pages"),
    };
    static constexpr auto table = strict("HistoryPagination", members);
    return table;
}

const Table& HistoryResponse::json_table() {
    // The pagination is a nested object beside the rows, so an empty page still has its counts.
    static constexpr Member members[] = {
        required<&HistoryResponse::flights>("flights"),
        required<&HistoryResponse::pagination>("pagination"),
    };
    static constexpr auto table = strict("HistoryResponse", members);
    return table;
}

}  // namespace kelvra
