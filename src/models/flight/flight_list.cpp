/*
 * Maps flight list rows and route points to JSON through constant member tables, and writes flight
 * rows either as a whole array or as elements of one already open. The whole-array function is the
 * other one put between brackets, so both give the same rows.
 */
#include "models/flight/flight_list.hpp"

namespace kelvra {

using namespace jio;

const Table& CanonicalFlightListItem::json_table() {
    using I = CanonicalFlightListItem;
    // The exception counts are plain integers that start at 0, so a row cannot tell "no open
    // exceptions" from "not given". The std::optional members do keep that difference.
    static constexpr Member members[] = {
        required<&I::id>("id"),
        optional<&I::dep>("dep"),
        optional<&I::dest>("dest"),
        optional<&I::std>("std"),
        optional<&I::sta>("sta"),
        optional<&I::flight_number>("flight_number"),
        optional<&I::aircraft_reg>("aircraft_reg"),
        required<&I::released>("released"),
        required<&I::phase>("phase"),
        optional_tail<&I::aircraft_type>("aircraft_type"),
        optional_tail<&I::halvo_id>("halvo_id"),
        optional_tail<&I::plan_status>("plan_status"),
        defaulted<&I::exceptions_critical>("exceptions_critical"),
        defaulted<&I::exceptions_warn>("exceptions_warn"),
    };
    static constexpr auto table = strict("CanonicalFlightListItem", members);
    return table;
}

void serialize_canonical_flight_list(Writer& w, const std::vector<CanonicalFlightListItem>& items) {
    w.begin_array();
    append_canonical_flight_rows(w, items);
    w.end_array();
}

// Writes no brackets, so the writer must already be inside an array; empty `items` adds nothing.
// Pages of 50 and 20 rows appended between one begin_array and one end_array make a single array
// of 70.
void append_canonical_flight_rows(Writer& w, const std::vector<CanonicalFlightListItem>& items) {
    for (const auto& item : items) write_value(w, item);
}

const Table& RoutePointRow::json_table() {
    using R = RoutePointRow;
    // Only `sequence` is required. A point without a position keeps `lat` and `lon` empty, which
    // sets it apart from one at 0, 0.
    static constexpr Member members[] = {
        required<&R::sequence>("sequence"),
        optional<&R::ident>("ident"),
        optional<&R::lat>("lat"),
        optional<&R::lon>("lon"),
        optional<&R::fl>("fl"),
        optional<&R::fir>("fir"),
        optional<&R::leg_dist_nm>("leg_dist_nm"),
        optional<&R::leg_time_min>("leg_time_min"),
        optional<&R::fuel_remaining_kg>("fuel_remaining_kg"),
        optional<&R::fuel_flow_kgh>("fuel_flow_kgh"),
        optional<&R::leg_fuel_kg>("leg_fuel_kg"),
        optional<&R::wind_comp>("wind_comp"),
        optional<&R::mora>("mora"),
    };
    static constexpr auto table = strict("RoutePointRow", members);
    return table;
}

const Table& RouteResponse::json_table() {
    static constexpr Member members[] = {
        required<&RouteResponse::canonical_id>("canonical_id"),
        required<&RouteResponse::points>("points"),
    };
    static constexpr auto table = strict("RouteResponse", members);
    return table;
}

}  // namespace kelvra
