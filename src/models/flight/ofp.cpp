/*
 * Binds the operational flight plan and its route to their JSON member names. Both tables are
 * static constants returned by reference, so a caller may keep the reference for the whole run.
 * The nested parts have tables of their own in their own types.
 */
#include "models/flight/ofp.hpp"

namespace kelvra {

using namespace jio;

const Table& OfpRoute::json_table() {
    // The entries marked required are the two plain vectors, so a route without regions or points
    // holds empty lists. The std::optional fields are the ones marked optional.
    static constexpr Member members[] = {
        optional<&OfpRoute::cruise_level>("cruise_level"),
        optional<&OfpRoute::description>("description"),
        optional<&OfpRoute::cost_index>("cost_index"),
        optional<&OfpRoute::cruise_mach>("cruise_mach"),
        optional<&OfpRoute::distance_nm>("distance_nm"),
        required<&OfpRoute::firs>("firs"),
        optional<&OfpRoute::overflight_costs>("overflight_costs"),
        required<&OfpRoute::points>("points"),
    };
    static constexpr auto table = lenient("OfpRoute", members);
    return table;
}

const Table& OperationalFlightPlan::json_table() {
    using P = OperationalFlightPlan;
    // The nested parts are required although nearly all their own fields can be absent: a plan
    // without fuel data still holds an OfpFuel, with its figures empty. A field that becomes
    // std::optional, or stops being so, needs its marker here changed to match.
    static constexpr Member members[] = {
        optional<&P::flight_id>("flight_id"),
        required<&P::source>("source"),
        optional<&P::flight_number>("flight_number"),
        optional<&P::registration>("registration"),
        optional<&P::aircraft_type>("aircraft_type"),
        optional<&P::departure>("departure"),
        optional<&P::destination>("destination"),
        required<&P::alternates>("alternates"),
        required<&P::times>("times"),
        optional<&P::mass_unit>("mass_unit"),
        required<&P::fuel>("fuel"),
        required<&P::weights>("weights"),
        required<&P::load>("load"),
        required<&P::route>("route"),
        required<&P::procedures>("procedures"),
        required<&P::airports>("airports"),
        required<&P::crew>("crew"),
    };
    static constexpr auto table = lenient("OperationalFlightPlan", members);
    return table;
}

}  // namespace kelvra
