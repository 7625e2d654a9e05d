/*
 * Describes the fuel, delay and route analytics answers as static strict tables and turns a query
 * into name and value pairs. Each answer table joins lists of rows, which have tables of their
 * own, with the period they cover. The two free functions serve either end of an exchange: one
 * builds the request parameters, the other writes the period into an object being output. Nothing
 * here computes or converts figures.
 */
#include "models/ops/analytics.hpp"

namespace kelvra {

const jio::Table& AnalyticsPeriod::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&AnalyticsPeriod::from>("from"),
        jio::required<&AnalyticsPeriod::to>("to"),
    };
    static constexpr auto table = jio::strict("AnalyticsPeriod", members);
    return table;
}

const jio::Table& FuelRouteStatRow::json_table() {
    using R = FuelRouteStatRow;
    // The flight count is required but the averages are optional, so a row can count flights and
    // still lack a figure. Treat an empty average as unknown, not 0. The averages have no fixed
    // unit; read them with the row's own "weight_unit".
    static constexpr jio::Member members[] = {
        jio::optional<&R::dep>("dep"),
        jio::optional<&R::dest>("dest"),
        jio::required<&R::flights>("flights"),
        jio::optional<&R::avg_ramp_fuel>("avg_ramp_fuel"),
        jio::optional<&R::avg_trip_fuel>("avg_trip_fuel"),
        jio::optional<&R::avg_contingency>("avg_contingency"),
        jio::optional<&R::avg_tow>("avg_tow"),
        jio::optional<&R::avg_zfw>("avg_zfw"),
        jio::optional<&R::weight_unit>("weight_unit"),
    };
    static constexpr auto table = jio::strict("FuelRouteStatRow", members);
    return table;
}

const jio::Table& FirCostRow::json_table() {
    // The currency belongs to the row, so totals of two rows can be added only when their
    // currencies match. It may also be absent while a total is given.
    static constexpr jio::Member members[] = {
        jio::optional<&FirCostRow::fir>("fir"),
        jio::optional<&FirCostRow::total_cost>("total_cost"),
        jio::optional<&FirCostRow::currency>("currency"),
        jio::required<&FirCostRow::flights>("flights"),
    };
    static constexpr auto table = jio::strict("FirCostRow", members);
    return table;
}

const jio::Table& ActualVsPlannedRow::json_table() {
    using R = ActualVsPlannedRow;
    // Unlike FuelRouteStatRow, the unit is part of the member names and there is no unit member.
    // Figures from the two row types are comparable only after checking the other's "weight_unit".
    static constexpr jio::Member members[] = {
        jio::optional<&R::dep>("dep"),
        jio::optional<&R::dest>("dest"),
        jio::required<&R::flights>("flights"),
        jio::optional<&R::avg_planned_trip_kg>("avg_planned_trip_kg"),
        jio::optional<&R::avg_planned_ramp_kg>("avg_planned_ramp_kg"),
        jio::optional<&R::avg_actual_burn_kg>("avg_actual_burn_kg"),
        jio::optional<&R::avg_variance_kg>("avg_variance_kg"),
    };
    static constexpr auto table = jio::strict("ActualVsPlannedRow", members);
    return table;
}

const jio::Table& DelayCodeRow::json_table() {
    using R = DelayCodeRow;
    // The total is a whole number of minutes, while the average is a double and can hold a
    // fraction such as 16.5. Changing the average to an integer field would lose that.
    static constexpr jio::Member members[] = {
        jio::optional<&R::code>("code"),
        jio::optional<&R::description>("description"),
        jio::required<&R::occurrences>("occurrences"),
        jio::optional<&R::total_delay_min>("total_delay_min"),
        jio::optional<&R::avg_delay_min>("avg_delay_min"),
    };
    static constexpr auto table = jio::strict("DelayCodeRow", members);
    return table;
}

const jio::Table& RouteAnalyticsRow::json_table() {
    using R = RouteAnalyticsRow;
    // The count is named "flight_count" here, not "flights" as in the other route rows, so code or
    // queries moved from one row type to another must change the name.
    static constexpr jio::Member members[] = {
        jio::optional<&R::dep>("dep"),
        jio::optional<&R::dest>("dest"),
        jio::required<&R::flight_count>("flight_count"),
        jio::optional<&R::avg_planned_fuel_kg>("avg_planned_fuel_kg"),
        jio::optional<&R::avg_actual_fuel_kg>("avg_actual_fuel_kg"),
        jio::optional<&R::avg_delay_min>("avg_delay_min"),
        jio::optional<&R::total_delay_min>("total_delay_min"),
    };
    static constexpr auto table = jio::strict("RouteAnalyticsRow", members);
    return table;
}

const jio::Table& FuelAnalyticsResponse::json_table() {
    using A = FuelAnalyticsResponse;
    // All three lists are required. A window without flights is expressed by empty lists, not by
    // missing members.
    static constexpr jio::Member members[] = {
        jio::required<&A::route_stats>("route_stats"),
        jio::required<&A::fir_costs>("fir_costs"),
        jio::required<&A::actual_vs_planned>("actual_vs_planned"),
        jio::required<&A::period>("period"),
    };
    static constexpr auto table = jio::strict("FuelAnalyticsResponse", members);
    return table;
}

const jio::Table& DelayAnalyticsResponse::json_table() {
    using A = DelayAnalyticsResponse;
    static constexpr jio::Member members[] = {
        jio::required<&A::delay_codes>("delay_codes"),
        jio::required<&A::period>("period"),
    };
    static constexpr auto table = jio::strict("DelayAnalyticsResponse", members);
    return table;
}

const jio::Table& RouteAnalyticsResponse::json_table() {
    using A = RouteAnalyticsResponse;
    static constexpr jio::Member members[] = {
        jio::required<&A::routes>("routes"),
        jio::required<&A::period>("period"),
    };
    static constexpr auto table = jio::strict("RouteAnalyticsResponse", members);
    return table;
}

QueryPairs serialize_analytics_query(const AnalyticsQuery& query) {
    QueryPairs pairs;
    // The window goes in unconditionally, even when a text is empty. The std::string copies make
    // the pairs independent of the caller's buffers once this returns.
    pairs.emplace_back("from", std::string(query.from));
    pairs.emplace_back("to", std::string(query.to));
    // Tests whether the filter is set, not whether it has text. With from "A", to "B", no dep and
    // dest "EDDF", the result is ("from","A"), ("to","B"), ("dest","EDDF"). Values are neither
    // checked nor URL-encoded here.
    if (query.dep) pairs.emplace_back("dep", std::string(*query.dep));
    if (query.dest) pairs.emplace_back("dest", std::string(*query.dest));
    return pairs;
}

void serialize_period_field(jio::Writer& w, const AnalyticsPeriod& period) {
    // The key must be followed directly by its value; anything written between them would become
    // the value of "period". The value is an object with "from" and "to", and closing the outer
    // object stays with the caller.
    w.key("period");
    jio::write_value(w, period);
}

}  // namespace kelvra
