#pragma once
// What was recorded about a flight before and after it flew, and where each value came from.
// Masses in kg, durations in whole minutes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

struct ValueSource {
    std::string source;  // "crew", or the source whose package carried the value
    static const jio::Table& json_table();
};

// By the recorded value's field name; no order is relied on.
using ValueSources = std::map<std::string, ValueSource>;

struct DelayCode {
    std::optional<std::string> code;  // IATA delay code
    std::optional<std::int64_t> duration_min;
    static const jio::Table& json_table();
};

// Only the number of pilot reports is kept: read from an array whose elements, of any kind,
// are skipped; written as that number.
struct PirepCount {
    std::int64_t count = 0;
    static void json_read(jio::Reader& r, PirepCount& out);
    static void json_write(jio::Writer& w, const PirepCount& v);
};

struct PostFlightData {
    std::optional<UtcTime> aobt, atot, aldt, aibt;
    std::optional<double> fuel_burn_kg;         // actual trip fuel
    std::optional<double> fuel_remaining_kg;    // actual landing fuel
    std::optional<double> actual_taxi_fuel_kg;
    std::vector<DelayCode> delay_codes;
    std::optional<std::int32_t> total_delay_min;
    PirepCount pireps;
    ValueSources value_sources;
    static const jio::Table& json_table();
};

struct PreFlightData {
    std::optional<double> uplift_kg, planned_landing_fuel_kg, actual_zfw_kg, actual_tow_kg;
    std::optional<std::int32_t> actual_pax;
    std::optional<double> actual_cargo_kg;
    ValueSources value_sources;
    static const jio::Table& json_table();
};

}  // namespace kelvra
