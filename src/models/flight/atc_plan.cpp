/*
 * Maps a filed ATC plan and its item 19 to JSON through two constant member tables, and pairs item
 * 19's values with labels for display. A plan holds its supplementary part by value, so the outer
 * table leads to the inner one. The label rows bypass both tables and point straight into the
 * struct, so a member added to item 19 has to be entered in the table and in the rows.
 */
#include "models/flight/atc_plan.hpp"

namespace kelvra {

using namespace jio;

const Table& AtcSupplementary::json_table() {
    using S = AtcSupplementary;
    static constexpr Member members[] = {
        optional<&S::endurance>("endurance"),
        optional<&S::persons_on_board>("persons_on_board"),
        optional<&S::emergency_radio>("emergency_radio"),
        optional<&S::survival_equipment>("survival_equipment"),
        optional<&S::life_jackets>("life_jackets"),
        optional<&S::dinghies>("dinghies"),
        optional<&S::dinghy_capacity>("dinghy_capacity"),
        optional<&S::dinghy_cover>("dinghy_cover"),
        optional<&S::dinghy_colour>("dinghy_colour"),
        optional<&S::aircraft_colour_and_markings>("aircraft_colour_and_markings"),
        optional<&S::remarks>("remarks"),
        optional<&S::pilot_in_command>("pilot_in_command"),
    };
    static constexpr auto table = lenient("AtcSupplementary", members);
    return table;
}

const Table& AtcFlightPlan::json_table() {
    using P = AtcFlightPlan;
    // The three required members are the ones that are not std::optional: `source`, `alternates`
    // and `supplementary`. A plan without alternates is therefore an empty vector, not an absent
    // value.
    static constexpr Member members[] = {
        optional<&P::flight_id>("flight_id"),
        required<&P::source>("source"),
        optional<&P::aircraft_identification>("aircraft_identification"),
        optional<&P::flight_rules>("flight_rules"),
        optional<&P::flight_type>("flight_type"),
        optional<&P::number_of_aircraft>("number_of_aircraft"),
        optional<&P::aircraft_type>("aircraft_type"),
        optional<&P::wake_turbulence_category>("wake_turbulence_category"),
        optional<&P::equipment>("equipment"),
        optional<&P::surveillance_equipment>("surveillance_equipment"),
        optional<&P::departure>("departure"),
        optional<&P::off_block_time>("off_block_time"),
        optional<&P::cruising_speed>("cruising_speed"),
        optional<&P::cruising_level>("cruising_level"),
        optional<&P::route>("route"),
        optional<&P::destination>("destination"),
        optional<&P::total_eet>("total_eet"),
        required<&P::alternates>("alternates"),
        optional<&P::other_information>("other_information"),
        required<&P::supplementary>("supplementary"),
        optional<&P::ctot>("ctot"),
        optional<&P::message>("message"),
    };
    static constexpr auto table = lenient("AtcFlightPlan", members);
    return table;
}

// The rows hold pointers into `s`, not copies, so `s` must outlive them. There are twelve rows
// even when nothing was filed: a value not filed gives a pointer to an empty optional, never a
// null pointer, so a caller tests `*row.value` and not `row.value`.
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
