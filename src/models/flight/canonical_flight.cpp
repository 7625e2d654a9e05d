#include "models/flight/canonical_flight.hpp"

#include "json-io/json_value.hpp"

namespace kelvra {

using namespace jio;

const Table<PlannedFuel>& PlannedFuel::json_table() {
    static const auto table = strict<PlannedFuel>("PlannedFuel", {
        optional("trip_kg", &PlannedFuel::trip_kg),
        optional("ramp_kg", &PlannedFuel::ramp_kg),
        optional("taxi_kg", &PlannedFuel::taxi_kg),
        optional("landing_kg", &PlannedFuel::landing_kg),
    });
    return table;
}

const Table<PlannedWeights>& PlannedWeights::json_table() {
    static const auto table = strict<PlannedWeights>("PlannedWeights", {
        optional("zfw_kg", &PlannedWeights::zfw_kg),
        optional("tow_kg", &PlannedWeights::tow_kg),
    });
    return table;
}

const Table<BlockTimeDurations>& BlockTimeDurations::json_table() {
    using B = BlockTimeDurations;
    static const auto table = strict<B>("BlockTimeDurations", {
        optional("taxi_out_min", &B::taxi_out_min),
        optional("trip_time_min", &B::trip_time_min),
        optional("taxi_in_min", &B::taxi_in_min),
        optional("block_time_min", &B::block_time_min),
    });
    return table;
}

const Table<FlightSource>& FlightSource::json_table() {
    static const auto table = strict<FlightSource>("FlightSource", {
        required("source_name", &FlightSource::source_name),
        required("source_id", &FlightSource::source_id),
        required("is_primary", &FlightSource::is_primary),
        required("last_synced_at", &FlightSource::last_synced_at),
    });
    return table;
}

const Table<CanonicalFlightDetail>& CanonicalFlightDetail::json_table() {
    using D = CanonicalFlightDetail;
    static const auto table = strict<D>("CanonicalFlightDetail", {
        required("id", &D::id),
        optional("dep", &D::dep),
        optional("dest", &D::dest),
        optional("std", &D::std),
        optional("sta", &D::sta),
        optional("eta", &D::eta),
        optional("callsign", &D::callsign),
        optional("flight_number", &D::flight_number),
        optional("airline_iata_code", &D::airline_iata_code),
        optional("aircraft_reg", &D::aircraft_reg),
        optional("aircraft_type", &D::aircraft_type),
        optional("gufi", &D::gufi),
        required("released", &D::released),
        required("phase", &D::phase),
        required("phase_updated_at", &D::phase_updated_at),
        required("crew", &D::crew),
        required("planned_fuel", &D::planned_fuel),
        required("planned_weights", &D::planned_weights),
        required("weight_unit", &D::weight_unit),
        optional("sid_name", &D::sid_name),
        optional("sid_info", &D::sid_info),
        optional("star_name", &D::star_name),
        optional("star_info", &D::star_info),
        optional("block_time_durations", &D::block_time_durations),
        // Older hubs leave it out, also at the end of the array form.
        optional_tail("plan_status", &D::plan_status),
        required("sources", &D::sources),
        required("created_at", &D::created_at),
        required("updated_at", &D::updated_at),
    });
    return table;
}

const Table<FlightPhaseResponse>& FlightPhaseResponse::json_table() {
    static const auto table = strict<FlightPhaseResponse>("FlightPhaseResponse", {
        required("id", &FlightPhaseResponse::id),
        required("phase", &FlightPhaseResponse::phase),
        required("phase_updated_at", &FlightPhaseResponse::phase_updated_at),
    });
    return table;
}

const Table<PlanStatusChange>& PlanStatusChange::json_table() {
    using C = PlanStatusChange;
    static const auto table = lenient<C>("PlanStatusChange", {
        required("source", &C::source),
        required("source_id", &C::source_id),
        required("event", &C::event),
        optional("old_status", &C::old_status),
        required("new_status", &C::new_status),
        optional("detected_at", &C::detected_at),
    });
    return table;
}

}  // namespace kelvra
