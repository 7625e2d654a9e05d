#include "models/flight/flight_list.hpp"

namespace kelvra {

using namespace jio;

const Table<CanonicalFlightListItem>& CanonicalFlightListItem::json_table() {
    using I = CanonicalFlightListItem;
    static const auto table = strict<I>("CanonicalFlightListItem", {
        required("id", &I::id),
        optional("dep", &I::dep),
        optional("dest", &I::dest),
        optional("std", &I::std),
        optional("sta", &I::sta),
        optional("flight_number", &I::flight_number),
        optional("aircraft_reg", &I::aircraft_reg),
        required("released", &I::released),
        required("phase", &I::phase),
        optional_tail("aircraft_type", &I::aircraft_type),
        optional_tail("halvo_id", &I::halvo_id),
        optional_tail("plan_status", &I::plan_status),
        defaulted("exceptions_critical", &I::exceptions_critical),
        defaulted("exceptions_warn", &I::exceptions_warn),
    });
    return table;
}

void serialize_canonical_flight_list(Writer& w, const std::vector<CanonicalFlightListItem>& items) {
    write_value(w, items);
}

const Table<RoutePointRow>& RoutePointRow::json_table() {
    using R = RoutePointRow;
    static const auto table = strict<R>("RoutePointRow", {
        required("sequence", &R::sequence),
        optional("ident", &R::ident),
        optional("lat", &R::lat),
        optional("lon", &R::lon),
        optional("fl", &R::fl),
        optional("fir", &R::fir),
        optional("leg_dist_nm", &R::leg_dist_nm),
        optional("leg_time_min", &R::leg_time_min),
        optional("fuel_remaining_kg", &R::fuel_remaining_kg),
        optional("fuel_flow_kgh", &R::fuel_flow_kgh),
        optional("leg_fuel_kg", &R::leg_fuel_kg),
        optional("wind_comp", &R::wind_comp),
        optional("mora", &R::mora),
    });
    return table;
}

const Table<RouteResponse>& RouteResponse::json_table() {
    static const auto table = strict<RouteResponse>("RouteResponse", {
        required("canonical_id", &RouteResponse::canonical_id),
        required("points", &RouteResponse::points),
    });
    return table;
}

}  // namespace kelvra
