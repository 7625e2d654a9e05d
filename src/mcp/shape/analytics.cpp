/*
 * Shapes three kinds of analytics answer into one layout: a kind, a period and one or more row
 * lists. Each shape_analytics overload starts from analytics_base and adds its lists through
 * analytics_list, which picks the analytics_row overload by the record's type. Lists are cut
 * separately, and each reports its full size next to the rows it shows.
 */
#include "mcp/shape/analytics.hpp"
#include "mcp/shape/value_rules.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mcp/shape/result_helpers.hpp"
#include "models/ops/analytics.hpp"

namespace kelvra::mcp {

using nlohmann::json;

namespace {

// Serves text and numbers alike. Only an absent value becomes null; a measured 0 stays 0.
template <class T>
json analytics_value(const std::optional<T>& value) {
    if (!value) return nullptr;
    return *value;
}

// Counts such as flights are plain fields and go in directly, while optional ones pass through
// analytics_value. The nested braces build an object because each pair starts with a string.
json analytics_row(const FuelRouteStatRow& r) {
    return json{{"avg_contingency", analytics_value(r.avg_contingency)}, {"avg_ramp_fuel", analytics_value(r.avg_ramp_fuel)},
                {"avg_tow", analytics_value(r.avg_tow)},                 {"avg_trip_fuel", analytics_value(r.avg_trip_fuel)},
                {"avg_zfw", analytics_value(r.avg_zfw)},                 {"dep", analytics_value(r.dep)},
                {"dest", analytics_value(r.dest)},                       {"flights", r.flights},
                {"weight_unit", analytics_value(r.weight_unit)}};
}

json analytics_row(const FirCostRow& r) {
    return json{{"currency", analytics_value(r.currency)}, {"fir", analytics_value(r.fir)},
                {"flights", r.flights}, {"total_cost", analytics_value(r.total_cost)}};
}

json analytics_row(const ActualVsPlannedRow& r) {
    return json{{"avg_actual_burn_kg", analytics_value(r.avg_actual_burn_kg)},
                {"avg_planned_ramp_kg", analytics_value(r.avg_planned_ramp_kg)},
                {"avg_planned_trip_kg", analytics_value(r.avg_planned_trip_kg)},
                {"avg_variance_kg", analytics_value(r.avg_variance_kg)},
                {"dep", analytics_value(r.dep)},
                {"dest", analytics_value(r.dest)},
                {"flights", r.flights}};
}

json analytics_row(const DelayCodeRow& r) {
    return json{{"avg_delay_min", analytics_value(r.avg_delay_min)}, {"code", analytics_value(r.code)},
                {"description", analytics_value(r.description)},     {"occurrences", r.occurrences},
                {"total_delay_min", analytics_value(r.total_delay_min)}};
}

json analytics_row(const RouteAnalyticsRow& r) {
    return json{{"avg_actual_fuel_kg", analytics_value(r.avg_actual_fuel_kg)},
                {"avg_delay_min", analytics_value(r.avg_delay_min)},
                {"avg_planned_fuel_kg", analytics_value(r.avg_planned_fuel_kg)},
                {"dep", analytics_value(r.dep)},
                {"dest", analytics_value(r.dest)},
                {"flight_count", r.flight_count},
                {"total_delay_min", analytics_value(r.total_delay_min)}};
}

// The analytics_row call is resolved from the overloads declared above this template, so one for a
// new record type belongs above it too.
template <class Row>
json analytics_list(const std::vector<Row>& records, std::uint64_t limit) {
    // The loop indexes records up to this count, so it must not exceed their number.
    const std::size_t count = rows_within(records.size(), limit);
    std::vector<json> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) rows.push_back(analytics_row(records[i]));
    // The total is the size before the cut: 50 records under a limit of 20 give 20 rows and a
    // total of 50.
    return list_envelope("rows", std::move(rows), records.size());
}

// Callers add their lists to the object returned here; kind tells the reader which list keys to
// expect.
json analytics_base(const char* kind, const AnalyticsPeriod& period) {
    json result = json::object();
    result["kind"] = kind;
    result["period"] = json{{"from", period.from}, {"to", period.to}};
    return result;
}

}  // namespace

// The limit holds for each list alone, so a limit of 10 can return up to 30 rows here.
json shape_analytics(const FuelAnalyticsResponse& answer, std::uint64_t limit) {
    json result = analytics_base("fuel", answer.period);
    result["route_stats"] = analytics_list(answer.route_stats, limit);
    result["fir_costs"] = analytics_list(answer.fir_costs, limit);
    result["actual_vs_planned"] = analytics_list(answer.actual_vs_planned, limit);
    return result;
}

json shape_analytics(const DelayAnalyticsResponse& answer, std::uint64_t limit) {
    json result = analytics_base("delays", answer.period);
    result["delay_codes"] = analytics_list(answer.delay_codes, limit);
    return result;
}

json shape_analytics(const RouteAnalyticsResponse& answer, std::uint64_t limit) {
    json result = analytics_base("routes", answer.period);
    result["routes"] = analytics_list(answer.routes, limit);
    return result;
}

}  // namespace kelvra::mcp
