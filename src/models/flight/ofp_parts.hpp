#pragma once
// The nested parts of an operational flight plan: times, fuel, masses, load, route points,
// overflight costs, procedures, airports and crew. Every mass is in the plan's `mass_unit`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

struct OfpTimes {
    std::optional<std::int64_t> block_minutes;
    // Declared last: a member named `std` hides the namespace for later declarations.
    std::optional<UtcTime> std, sta, eta;
    static const jio::Table& json_table();
};

struct FuelFigure {
    std::optional<double> mass;
    std::optional<std::int32_t> minutes;
    static const jio::Table& json_table();
};

struct AdditionalFuel {
    std::optional<std::string> reason;
    std::optional<double> mass;
    std::optional<std::int32_t> minutes;
    static const jio::Table& json_table();
};

struct OfpFuel {
    FuelFigure trip, contingency, alternate, final_reserve, holding, extra, taxi, minimum, block,
        takeoff, landing;
    std::vector<AdditionalFuel> additional;
    static const jio::Table& json_table();
};

struct MassFigure {
    std::optional<double> planned, limit, structural_limit;
    static const jio::Table& json_table();
};

struct OfpWeights {
    MassFigure zero_fuel, takeoff, landing, ramp;
    std::optional<double> dry_operating;
    static const jio::Table& json_table();
};

struct OfpLoad {
    std::optional<std::int32_t> passengers;
    std::optional<double> cargo, traffic_load, underload;
    static const jio::Table& json_table();
};

struct OfpRoutePoint {
    std::optional<std::string> ident;
    std::optional<std::int32_t> flight_level;
    std::optional<double> lat, lon, wind_component, fuel_remaining, leg_distance_nm;
    std::optional<std::int32_t> leg_minutes;
    std::optional<double> accumulated_distance_nm;
    std::optional<std::string> fir;
    std::optional<std::string> climb_descent;  // the point's phase as the planning system names it
    static const jio::Table& json_table();
};

struct FirCost {
    std::optional<std::string> fir;
    std::optional<double> distance_nm;
    std::optional<double> cost;  // in the currency of the enclosing OverflightCosts
    static const jio::Table& json_table();
};

struct OverflightCosts {
    std::optional<std::string> currency;
    std::optional<double> total_overflight, total_terminal;
    std::vector<FirCost> by_fir;
    static const jio::Table& json_table();
};

struct Procedure {
    std::optional<std::string> name, info;
    static const jio::Table& json_table();
};

// A missing or null `sid` differs from an empty Procedure: the first is written as null.
struct OfpProcedures {
    std::optional<Procedure> sid, star;
    static const jio::Table& json_table();
};

struct OfpAirport {
    std::optional<std::string> role, icao, iata, name;
    std::optional<double> distance_nm;
    std::optional<std::int32_t> minutes;
    std::optional<double> fuel;
    std::optional<std::int32_t> elevation_ft;
    std::optional<std::int32_t> runway_length;  // unit unknown: carried, never shown
    static const jio::Table& json_table();
};

struct OfpCrewMember {
    std::optional<std::string> role, name, initials;
    static const jio::Table& json_table();
};

}  // namespace kelvra
