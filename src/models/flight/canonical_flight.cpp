/*
 * Ties the flight detail, the phase answer and the plan status changes to JSON by constant member
 * tables, and reads a list of status changes so that one bad element does not lose the rest. The
 * detail's table reaches the fuel, weight, block time and source tables through its members of
 * those types. The status list is read in two passes: the body is first cut into the spans of its
 * elements, then the spans are read one by one as PlanStatusChange records.
 */
#include "models/flight/canonical_flight.hpp"

#include "json-io/json_value.hpp"

namespace kelvra {

using namespace jio;

const Table& PlannedFuel::json_table() {
    static constexpr Member members[] = {
        optional<&PlannedFuel::trip_kg>("trip_kg"),
        optional<&PlannedFuel::ramp_kg>("ramp_kg"),
        optional<&PlannedFuel::taxi_kg>("taxi_kg"),
        optional<&PlannedFuel::landing_kg>("landing_kg"),
    };
    static constexpr auto table = strict("PlannedFuel", members);
    return table;
}

const Table& PlannedWeights::json_table() {
    static constexpr Member members[] = {
        optional<&PlannedWeights::zfw_kg>("zfw_kg"),
        optional<&PlannedWeights::tow_kg>("tow_kg"),
    };
    static constexpr auto table = strict("PlannedWeights", members);
    return table;
}

const Table& BlockTimeDurations::json_table() {
    using B = BlockTimeDurations;
    static constexpr Member members[] = {
        optional<&B::taxi_out_min>("taxi_out_min"),
        optional<&B::trip_time_min>("trip_time_min"),
        optional<&B::taxi_in_min>("taxi_in_min"),
        optional<&B::block_time_min>("block_time_min"),
    };
    static constexpr auto table = strict("BlockTimeDurations", members);
    return table;
}

const Table& FlightSource::json_table() {
    static constexpr Member members[] = {
        required<&FlightSource::source_name>("source_name"),
        required<&FlightSource::source_id>("source_id"),
        required<&FlightSource::is_primary>("is_primary"),
        required<&FlightSource::last_synced_at>("last_synced_at"),
    };
    static constexpr auto table = strict("FlightSource", members);
    return table;
}

// `planned_fuel` and `planned_weights` are required as objects, but their own members are all
// optional, so a flight without planned figures still carries both. `block_time_durations` is
// optional as a whole, so its figures need two tests: first the struct, then the value in it.
const Table& CanonicalFlightDetail::json_table() {
    using D = CanonicalFlightDetail;
    // The order differs from the struct: `std`, `sta` and `eta` stand after `dest` here but are
    // declared last there. Entries name their members by pointer, so moving a declaration does not
    // change this table.
    static constexpr Member members[] = {
        required<&D::id>("id"),
        optional<&D::dep>("dep"),
        optional<&D::dest>("dest"),
        optional<&D::std>("std"),
        optional<&D::sta>("sta"),
        optional<&D::eta>("eta"),
        optional<&D::callsign>("callsign"),
        optional<&D::flight_number>("flight_number"),
        optional<&D::airline_iata_code>("airline_iata_code"),
        optional<&D::aircraft_reg>("aircraft_reg"),
        optional<&D::aircraft_type>("aircraft_type"),
        optional<&D::gufi>("gufi"),
        required<&D::released>("released"),
        required<&D::phase>("phase"),
        required<&D::phase_updated_at>("phase_updated_at"),
        required<&D::crew>("crew"),
        required<&D::planned_fuel>("planned_fuel"),
        required<&D::planned_weights>("planned_weights"),
        required<&D::weight_unit>("weight_unit"),
        optional<&D::sid_name>("sid_name"),
        optional<&D::sid_info>("sid_info"),
        optional<&D::star_name>("star_name"),
        optional<&D::star_info>("star_info"),
        optional<&D::block_time_durations>("block_time_durations"),
        // Older hubs leave it out, also at the end of the array form.
        optional_tail<&D::plan_status>("plan_status"),
        required<&D::sources>("sources"),
        required<&D::created_at>("created_at"),
        required<&D::updated_at>("updated_at"),
    };
    static constexpr auto table = strict("CanonicalFlightDetail", members);
    return table;
}

const Table& FlightPhaseResponse::json_table() {
    static constexpr Member members[] = {
        required<&FlightPhaseResponse::id>("id"),
        required<&FlightPhaseResponse::phase>("phase"),
        required<&FlightPhaseResponse::phase_updated_at>("phase_updated_at"),
    };
    static constexpr auto table = strict("FlightPhaseResponse", members);
    return table;
}

const Table& PlanStatusChange::json_table() {
    using C = PlanStatusChange;
    static constexpr Member members[] = {
        required<&C::source>("source"),
        required<&C::source_id>("source_id"),
        required<&C::event>("event"),
        optional<&C::old_status>("old_status"),
        required<&C::new_status>("new_status"),
        optional<&C::detected_at>("detected_at"),
    };
    static constexpr auto table = lenient("PlanStatusChange", members);
    return table;
}

StatusChangeList read_status_change_list(std::string_view body) {
    // First pass: finds where the elements lie without reading them as changes. An error here is
    // not caught, so a body that is not an array fails the whole call.
    const auto spans = read_record<std::vector<ValueSpan>>(body);
    StatusChangeList out;
    out.changes.reserve(spans.size());
    // Second pass. read_record finishes before push_back runs, so an element that fails leaves
    // nothing half-read in `changes`. Of three elements whose second cannot be read, `changes`
    // gets the first and the third and `skipped` gets one entry. The last callback is asked for an
    // element's id and answers with an empty optional.
    out.skipped = read_each_element(
        body, spans, [&](std::string_view element) { out.changes.push_back(read_record<PlanStatusChange>(element)); },
        [](std::string_view) { return std::optional<std::int64_t>(); });
    return out;
}

}  // namespace kelvra
