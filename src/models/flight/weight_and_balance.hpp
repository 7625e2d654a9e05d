#pragma once
// The loadsheet (weight and balance) of one flight. Masses are in `mass_unit`, numeric
// centres of gravity in `cg_unit`.
#include <cstdint>
#include <optional>
#include <string>

#include "json-io/record.hpp"
#include "models/flight/document_source.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// The dry operating centre of gravity is carried as text, unlike CenteredMass's number.
struct DryOperating {
    std::optional<double> mass;
    std::optional<std::string> cg;
    static const jio::Table& json_table();
};

struct CenteredMass {
    std::optional<double> mass;
    std::optional<double> cg;
    static const jio::Table& json_table();
};

struct WbFuel {
    std::optional<double> on_board, taxi, trip, density;
    static const jio::Table& json_table();
};

struct WbPayload {
    std::optional<std::int32_t> passengers;
    std::optional<double> passenger_mass, cargo_mass, traffic_load;
    static const jio::Table& json_table();
};

struct CrewCount {
    std::optional<std::int32_t> cockpit, cabin, cabin_male, cabin_female;
    static const jio::Table& json_table();
};

struct WeightAndBalance {
    std::optional<Uuid> flight_id;
    DocumentSource source;  // its `revision` is the issue time
    std::optional<std::string> mass_unit, registration;
    std::optional<UtcTime> scheduled_departure;
    std::optional<std::uint32_t> edition;
    std::optional<std::string> checked_by;
    DryOperating dry_operating;
    CenteredMass zero_fuel, takeoff;
    WbFuel fuel;
    WbPayload payload;
    CrewCount crew;
    std::optional<std::string> cg_unit, volume_unit, balance_seating, additional_info,
        loadsheet_text;
    static const jio::Table& json_table();
};

}  // namespace kelvra
