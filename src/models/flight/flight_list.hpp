#pragma once
// Rows of the hub's flight list and of a canonical flight's route.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct CanonicalFlightListItem {
    Uuid id;
    std::optional<std::string> dep, dest;
    std::optional<std::string> flight_number, aircraft_reg;
    bool released = false;
    std::string phase;
    std::optional<std::string> aircraft_type;
    std::optional<std::int64_t> halvo_id;  // changes when halvo recalculates; `id` stays
    std::optional<std::string> plan_status;
    std::int64_t exceptions_critical = 0;  // open exceptions by severity
    std::int64_t exceptions_warn = 0;
    // Declared last: a member named `std` hides the namespace for later declarations.
    std::optional<UtcTime> std, sta;
    static const jio::Table& json_table();
};

// Appends the list as one JSON array (the `flights --json` output, and the `flights` member
// of `canonical list --json`).
void serialize_canonical_flight_list(jio::Writer& w, const std::vector<CanonicalFlightListItem>& items);
// Appends the rows as elements of an array the writer has begun (a list written page by page).
void append_canonical_flight_rows(jio::Writer& w, const std::vector<CanonicalFlightListItem>& items);

// One point of a canonical flight's route, taken from its cached OFP.
struct RoutePointRow {
    std::int32_t sequence = 0;
    std::optional<std::string> ident;
    std::optional<double> lat, lon;
    std::optional<std::int32_t> fl;
    std::optional<std::string> fir;
    std::optional<double> leg_dist_nm;
    std::optional<std::int32_t> leg_time_min;
    std::optional<double> fuel_remaining_kg, fuel_flow_kgh, leg_fuel_kg, wind_comp;
    std::optional<std::int32_t> mora;
    static const jio::Table& json_table();
};

struct RouteResponse {
    Uuid canonical_id;
    std::vector<RoutePointRow> points;
    static const jio::Table& json_table();
};

}  // namespace kelvra
