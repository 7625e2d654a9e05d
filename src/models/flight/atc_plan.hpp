#pragma once
// The ICAO ATC flight plan of one flight as filed: items 7 to 19, the slot and the message.
// Every value is a text as filed; nothing is checked against ICAO's value sets.
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "models/flight/document_source.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// Item 19, the supplementary information.
struct AtcSupplementary {
    std::optional<std::string> endurance;  // HHMM
    std::optional<std::string> persons_on_board, emergency_radio, survival_equipment,
        life_jackets, dinghies, dinghy_capacity, dinghy_cover, dinghy_colour,
        aircraft_colour_and_markings, remarks, pilot_in_command;
    static const jio::Table& json_table();
};

struct AtcFlightPlan {
    std::optional<Uuid> flight_id;
    DocumentSource source;
    std::optional<std::string> aircraft_identification;                    // item 7
    std::optional<std::string> flight_rules, flight_type;                  // item 8
    std::optional<std::string> number_of_aircraft, aircraft_type,
        wake_turbulence_category;                                           // item 9
    std::optional<std::string> equipment, surveillance_equipment;          // item 10
    std::optional<std::string> departure, off_block_time;                  // item 13
    std::optional<std::string> cruising_speed, cruising_level, route;      // item 15
    std::optional<std::string> destination, total_eet;                     // item 16
    std::vector<std::string> alternates;                                   // item 16
    std::optional<std::string> other_information;                          // item 18
    AtcSupplementary supplementary;                                        // item 19
    std::optional<UtcTime> ctot;  // slot take-off time, when the flight has a slot
    std::optional<std::string> message;  // the filed message whole
    static const jio::Table& json_table();
};

// Labels of item 19's members, in declared order, as the plan's displays show them.
struct AtcSupplementaryRow {
    const char* label;
    const std::optional<std::string>* value;
};
std::vector<AtcSupplementaryRow> atc_supplementary_rows(const AtcSupplementary& s);

}  // namespace kelvra
