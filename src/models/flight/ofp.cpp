#include "models/flight/ofp.hpp"

namespace kelvra {

using namespace jio;

const Table<OfpRoute>& OfpRoute::json_table() {
    static const auto table = lenient<OfpRoute>("OfpRoute", {
        optional("cruise_level", &OfpRoute::cruise_level),
        optional("description", &OfpRoute::description),
        optional("cost_index", &OfpRoute::cost_index),
        optional("cruise_mach", &OfpRoute::cruise_mach),
        optional("distance_nm", &OfpRoute::distance_nm),
        required("firs", &OfpRoute::firs),
        optional("overflight_costs", &OfpRoute::overflight_costs),
        required("points", &OfpRoute::points),
    });
    return table;
}

const Table<OperationalFlightPlan>& OperationalFlightPlan::json_table() {
    using P = OperationalFlightPlan;
    static const auto table = lenient<P>("OperationalFlightPlan", {
        optional("flight_id", &P::flight_id),
        required("source", &P::source),
        optional("flight_number", &P::flight_number),
        optional("registration", &P::registration),
        optional("aircraft_type", &P::aircraft_type),
        optional("departure", &P::departure),
        optional("destination", &P::destination),
        required("alternates", &P::alternates),
        required("times", &P::times),
        optional("mass_unit", &P::mass_unit),
        required("fuel", &P::fuel),
        required("weights", &P::weights),
        required("load", &P::load),
        required("route", &P::route),
        required("procedures", &P::procedures),
        required("airports", &P::airports),
        required("crew", &P::crew),
    });
    return table;
}

}  // namespace kelvra
