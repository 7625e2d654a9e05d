#include "models/flight/atc_plan.hpp"

namespace kelvra {

using namespace jio;

const Table<AtcSupplementary>& AtcSupplementary::json_table() {
    using S = AtcSupplementary;
    static const auto table = lenient<S>("AtcSupplementary", {
        optional("endurance", &S::endurance),
        optional("persons_on_board", &S::persons_on_board),
        optional("emergency_radio", &S::emergency_radio),
        optional("survival_equipment", &S::survival_equipment),
        optional("life_jackets", &S::life_jackets),
        optional("dinghies", &S::dinghies),
        optional("dinghy_capacity", &S::dinghy_capacity),
        optional("dinghy_cover", &S::dinghy_cover),
        optional("dinghy_colour", &S::dinghy_colour),
        optional("aircraft_colour_and_markings", &S::aircraft_colour_and_markings),
        optional("remarks", &S::remarks),
        optional("pilot_in_command", &S::pilot_in_command),
    });
    return table;
}

const Table<AtcFlightPlan>& AtcFlightPlan::json_table() {
    using P = AtcFlightPlan;
    static const auto table = lenient<P>("AtcFlightPlan", {
        optional("flight_id", &P::flight_id),
        required("source", &P::source),
        optional("aircraft_identification", &P::aircraft_identification),
        optional("flight_rules", &P::flight_rules),
        optional("flight_type", &P::flight_type),
        optional("number_of_aircraft", &P::number_of_aircraft),
        optional("aircraft_type", &P::aircraft_type),
        optional("wake_turbulence_category", &P::wake_turbulence_category),
        optional("equipment", &P::equipment),
        optional("surveillance_equipment", &P::surveillance_equipment),
        optional("departure", &P::departure),
        optional("off_block_time", &P::off_block_time),
        optional("cruising_speed", &P::cruising_speed),
        optional("cruising_level", &P::cruising_level),
        optional("route", &P::route),
        optional("destination", &P::destination),
        optional("total_eet", &P::total_eet),
        required("alternates", &P::alternates),
        optional("other_information", &P::other_information),
        required("supplementary", &P::supplementary),
        optional("ctot", &P::ctot),
        optional("message", &P::message),
    });
    return table;
}

std::vector<AtcSupplementaryRow> atc_supplementary_rows(const AtcSupplementary& s) {
    return {
        {"Endurance", &s.endurance},
        {"Persons on board", &s.persons_on_board},
        {"Emergency radio", &s.emergency_radio},
        {"Survival equipment", &s.survival_equipment},
        {"Life jackets", &s.life_jackets},
        {"Dinghies", &s.dinghies},
        {"Dinghy capacity", &s.dinghy_capacity},
        {"Dinghy cover", &s.dinghy_cover},
        {"Dinghy colour", &s.dinghy_colour},
        {"Aircraft colour", &s.aircraft_colour_and_markings},
        {"Remarks", &s.remarks},
        {"Pilot in command", &s.pilot_in_command},
    };
}

}  // namespace kelvra
