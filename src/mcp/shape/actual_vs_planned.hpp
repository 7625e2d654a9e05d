#pragma once
// The actual_vs_planned result: a flight's planned figures beside what was recorded before
// and after it flew, in kg and whole minutes.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

#include "values/utc_time.hpp"

namespace kelvra {
struct CanonicalFlightDetail;
struct OperationalFlightPlan;
struct PreFlightData;
struct PostFlightData;
}  // namespace kelvra

namespace kelvra::mcp {

// Halves away from zero; none when the result is not finite.
std::optional<double> round_one_decimal(double value);

// (to - from) in minutes, the fraction of a second included, cut toward zero.
std::int64_t whole_minutes_between(const UtcTime& from, const UtcTime& to);

// The factor to kg of a mass unit: "t" 1000, "kg" 1, "lb" 0.45359237 (exact, case counts);
// none for any other unit.
std::optional<double> kilogram_factor(std::string_view mass_unit);

// {actual, delta, planned} and, with `with_pct`, delta_pct; delta and delta_pct come from the
// unrounded figures.
nlohmann::json planned_actual_object(std::optional<double> planned, std::optional<double> actual, bool with_pct);

// The canonical planned figures are read in the flight's `weight_unit`, converted with
// `kilogram_factor`; a flight in another unit leaves them to the next source.
nlohmann::json shape_actual_vs_planned(const CanonicalFlightDetail& flight, const OperationalFlightPlan* ofp,
                                       const PreFlightData* pre_flight, const PostFlightData* post_flight);

}  // namespace kelvra::mcp
