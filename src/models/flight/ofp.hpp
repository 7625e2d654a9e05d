#pragma once
// The operational flight plan (OFP) of one flight, with its route.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "models/flight/document_source.hpp"
#include "models/flight/ofp_parts.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct OfpRoute {
    std::optional<std::int32_t> cruise_level;
    std::optional<std::string> description;
    std::optional<std::int32_t> cost_index;
    std::optional<double> cruise_mach, distance_nm;
    std::vector<std::string> firs;
    std::optional<OverflightCosts> overflight_costs;
    std::vector<OfpRoutePoint> points;
    static const jio::Table& json_table();
};

struct OperationalFlightPlan {
    std::optional<Uuid> flight_id;  // none for a plan read live from the source
    DocumentSource source;
    std::optional<std::string> flight_number, registration, aircraft_type, departure, destination;
    std::vector<std::string> alternates;
    OfpTimes times;
    std::optional<std::string> mass_unit;  // "kg", "lb" or "t": the unit of every mass
    OfpFuel fuel;
    OfpWeights weights;
    OfpLoad load;
    OfpRoute route;
    OfpProcedures procedures;
    std::vector<OfpAirport> airports;
    std::vector<OfpCrewMember> crew;
    static const jio::Table& json_table();
};

}  // namespace kelvra
