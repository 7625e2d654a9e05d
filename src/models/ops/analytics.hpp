#pragma once
// Analytics over a window of scheduled departures: the rows of the fuel, delay and route
// answers, the period they echo, and the query every analytics request carries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json-io/record.hpp"

namespace kelvra {

// Echoed as sent; never parsed.
struct AnalyticsPeriod {
    std::string from;
    std::string to;
    static const jio::Table& json_table();
};

struct FuelRouteStatRow {
    std::optional<std::string> dep;
    std::optional<std::string> dest;
    std::int64_t flights = 0;
    std::optional<double> avg_ramp_fuel;
    std::optional<double> avg_trip_fuel;
    std::optional<double> avg_contingency;
    std::optional<double> avg_tow;
    std::optional<double> avg_zfw;
    std::optional<std::string> weight_unit;  // of the five averages
    static const jio::Table& json_table();
};

struct FirCostRow {
    std::optional<std::string> fir;
    std::optional<double> total_cost;
    std::optional<std::string> currency;
    std::int64_t flights = 0;
    static const jio::Table& json_table();
};

struct ActualVsPlannedRow {
    std::optional<std::string> dep;
    std::optional<std::string> dest;
    std::int64_t flights = 0;
    std::optional<double> avg_planned_trip_kg;
    std::optional<double> avg_planned_ramp_kg;
    std::optional<double> avg_actual_burn_kg;
    std::optional<double> avg_variance_kg;
    static const jio::Table& json_table();
};

struct DelayCodeRow {
    std::optional<std::string> code;  // IATA delay code
    std::optional<std::string> description;
    std::int64_t occurrences = 0;
    std::optional<std::int64_t> total_delay_min;
    std::optional<double> avg_delay_min;
    static const jio::Table& json_table();
};

struct RouteAnalyticsRow {
    std::optional<std::string> dep;
    std::optional<std::string> dest;
    std::int64_t flight_count = 0;
    std::optional<double> avg_planned_fuel_kg;
    std::optional<double> avg_actual_fuel_kg;
    std::optional<double> avg_delay_min;
    std::optional<std::int64_t> total_delay_min;
    static const jio::Table& json_table();
};

// GET /v1/analytics/fuel
struct FuelAnalyticsResponse {
    std::vector<FuelRouteStatRow> route_stats;
    std::vector<FirCostRow> fir_costs;
    std::vector<ActualVsPlannedRow> actual_vs_planned;
    AnalyticsPeriod period;
    static const jio::Table& json_table();
};

// GET /v1/analytics/delays
struct DelayAnalyticsResponse {
    std::vector<DelayCodeRow> delay_codes;
    AnalyticsPeriod period;
    static const jio::Table& json_table();
};

// GET /v1/analytics/routes
struct RouteAnalyticsResponse {
    std::vector<RouteAnalyticsRow> routes;
    AnalyticsPeriod period;
    static const jio::Table& json_table();
};

// The window and filters of one analytics request; the texts are the caller's and must
// outlive the request.
struct AnalyticsQuery {
    std::string_view from;  // RFC 3339, sent unchanged
    std::string_view to;
    std::optional<std::string_view> dep{};
    std::optional<std::string_view> dest{};
};

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// ("from", from), ("to", to), then ("dep", dep) and ("dest", dest) when given (an empty
// given text is still sent).
QueryPairs serialize_analytics_query(const AnalyticsQuery& query);

// Writes the member "period" into an object the caller has open.
void serialize_period_field(jio::Writer& w, const AnalyticsPeriod& period);

}  // namespace kelvra
