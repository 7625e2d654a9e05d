#pragma once
// The hub's canonical flight in full, its phase answer and its plan status changes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json-io/record.hpp"
#include "models/skipped_element.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// Planned figures in the detail's `weight_unit`, whatever the member names say.
struct PlannedFuel {
    std::optional<double> trip_kg, ramp_kg, taxi_kg, landing_kg;
    static const jio::Table& json_table();
};

struct PlannedWeights {
    std::optional<double> zfw_kg, tow_kg;
    static const jio::Table& json_table();
};

// Minutes recorded after the flight: AOBT-ATOT, ATOT-ALDT, ALDT-AIBT, AOBT-AIBT.
struct BlockTimeDurations {
    std::optional<std::int64_t> taxi_out_min, trip_time_min, taxi_in_min, block_time_min;
    static const jio::Table& json_table();
};

struct FlightSource {
    std::string source_name;  // "halvo", "tirna"
    std::string source_id;
    bool is_primary = false;
    UtcTime last_synced_at;
    static const jio::Table& json_table();
};

struct CanonicalFlightDetail {
    Uuid id;
    std::optional<std::string> dep, dest;
    std::optional<std::string> callsign, flight_number, airline_iata_code, aircraft_reg,
        aircraft_type;
    std::optional<Uuid> gufi;
    bool released = false;
    std::string phase;  // "scheduled", "pre_flight", "airborne", "landed", "completed", "cancelled"
    UtcTime phase_updated_at;
    jio::SortedJson crew;
    PlannedFuel planned_fuel;
    PlannedWeights planned_weights;
    std::string weight_unit;
    std::optional<std::string> sid_name, sid_info, star_name, star_info;
    std::optional<BlockTimeDurations> block_time_durations;
    std::optional<std::string> plan_status;  // "planned", "released", "modified", "recalculated"
    std::vector<FlightSource> sources;
    UtcTime created_at, updated_at;
    // Declared last: a member named `std` hides the namespace for later declarations.
    std::optional<UtcTime> std, sta, eta;
    static const jio::Table& json_table();
};

// The answer of the phase request.
struct FlightPhaseResponse {
    Uuid id;
    std::string phase;
    UtcTime phase_updated_at;
    static const jio::Table& json_table();
};

// One plan status change; the hub answers a bare array of them, newest first.
struct PlanStatusChange {
    std::string source, source_id;
    std::string event;  // "appeared", "released", "unreleased", "modified", "recalculated"
    std::optional<std::string> old_status;
    std::string new_status;
    std::optional<UtcTime> detected_at;
    static const jio::Table& json_table();
};

// The hub's list of status changes read change by change: one that cannot be read is set
// aside instead of failing the list. The list itself must be an array.
struct StatusChangeList {
    std::vector<PlanStatusChange> changes;  // in the order sent
    std::vector<SkippedElement> skipped;    // named by place: a change has no id
};
StatusChangeList read_status_change_list(std::string_view body);

}  // namespace kelvra
