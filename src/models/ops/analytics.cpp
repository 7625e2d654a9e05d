#include "models/ops/analytics.hpp"

namespace kelvra {

const jio::Table<AnalyticsPeriod>& AnalyticsPeriod::json_table() {
    static const auto table = jio::strict<AnalyticsPeriod>("AnalyticsPeriod", {
        jio::required("from", &AnalyticsPeriod::from),
        jio::required("to", &AnalyticsPeriod::to),
    });
    return table;
}

const jio::Table<FuelRouteStatRow>& FuelRouteStatRow::json_table() {
    using R = FuelRouteStatRow;
    static const auto table = jio::strict<R>("FuelRouteStatRow", {
        jio::optional("dep", &R::dep),
        jio::optional("dest", &R::dest),
        jio::required("flights", &R::flights),
        jio::optional("avg_ramp_fuel", &R::avg_ramp_fuel),
        jio::optional("avg_trip_fuel", &R::avg_trip_fuel),
        jio::optional("avg_contingency", &R::avg_contingency),
        jio::optional("avg_tow", &R::avg_tow),
        jio::optional("avg_zfw", &R::avg_zfw),
        jio::optional("weight_unit", &R::weight_unit),
    });
    return table;
}

const jio::Table<FirCostRow>& FirCostRow::json_table() {
    static const auto table = jio::strict<FirCostRow>("FirCostRow", {
        jio::optional("fir", &FirCostRow::fir),
        jio::optional("total_cost", &FirCostRow::total_cost),
        jio::optional("currency", &FirCostRow::currency),
        jio::required("flights", &FirCostRow::flights),
    });
    return table;
}

const jio::Table<ActualVsPlannedRow>& ActualVsPlannedRow::json_table() {
    using R = ActualVsPlannedRow;
    static const auto table = jio::strict<R>("ActualVsPlannedRow", {
        jio::optional("dep", &R::dep),
        jio::optional("dest", &R::dest),
        jio::required("flights", &R::flights),
        jio::optional("avg_planned_trip_kg", &R::avg_planned_trip_kg),
        jio::optional("avg_planned_ramp_kg", &R::avg_planned_ramp_kg),
        jio::optional("avg_actual_burn_kg", &R::avg_actual_burn_kg),
        jio::optional("avg_variance_kg", &R::avg_variance_kg),
    });
    return table;
}

const jio::Table<DelayCodeRow>& DelayCodeRow::json_table() {
    using R = DelayCodeRow;
    static const auto table = jio::strict<R>("DelayCodeRow", {
        jio::optional("code", &R::code),
        jio::optional("description", &R::description),
        jio::required("occurrences", &R::occurrences),
        jio::optional("total_delay_min", &R::total_delay_min),
        jio::optional("avg_delay_min", &R::avg_delay_min),
    });
    return table;
}

const jio::Table<RouteAnalyticsRow>& RouteAnalyticsRow::json_table() {
    using R = RouteAnalyticsRow;
    static const auto table = jio::strict<R>("RouteAnalyticsRow", {
        jio::optional("dep", &R::dep),
        jio::optional("dest", &R::dest),
        jio::required("flight_count", &R::flight_count),
        jio::optional("avg_planned_fuel_kg", &R::avg_planned_fuel_kg),
        jio::optional("avg_actual_fuel_kg", &R::avg_actual_fuel_kg),
        jio::optional("avg_delay_min", &R::avg_delay_min),
        jio::optional("total_delay_min", &R::total_delay_min),
    });
    return table;
}

const jio::Table<FuelAnalyticsResponse>& FuelAnalyticsResponse::json_table() {
    using A = FuelAnalyticsResponse;
    static const auto table = jio::strict<A>("FuelAnalyticsResponse", {
        jio::required("route_stats", &A::route_stats),
        jio::required("fir_costs", &A::fir_costs),
        jio::required("actual_vs_planned", &A::actual_vs_planned),
        jio::required("period", &A::period),
    });
    return table;
}

const jio::Table<DelayAnalyticsResponse>& DelayAnalyticsResponse::json_table() {
    using A = DelayAnalyticsResponse;
    static const auto table = jio::strict<A>("DelayAnalyticsResponse", {
        jio::required("delay_codes", &A::delay_codes),
        jio::required("period", &A::period),
    });
    return table;
}

const jio::Table<RouteAnalyticsResponse>& RouteAnalyticsResponse::json_table() {
    using A = RouteAnalyticsResponse;
    static const auto table = jio::strict<A>("RouteAnalyticsResponse", {
        jio::required("routes", &A::routes),
        jio::required("period", &A::period),
    });
    return table;
}

QueryPairs serialize_analytics_query(const AnalyticsQuery& query) {
    QueryPairs pairs;
    pairs.emplace_back("from", std::string(query.from));
    pairs.emplace_back("to", std::string(query.to));
    if (query.dep) pairs.emplace_back("dep", std::string(*query.dep));
    if (query.dest) pairs.emplace_back("dest", std::string(*query.dest));
    return pairs;
}

void serialize_period_field(jio::Writer& w, const AnalyticsPeriod& period) {
    w.key("period");
    jio::write_value(w, period);
}

}  // namespace kelvra
