// What the analytics commands print, as golden texts, and the member order of their --json records.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/analytics/analytics_report.hpp"
#include "json-io/json_value.hpp"
#include "support/golden_file.hpp"

// A namespace of its own: the unity batch joins this file with its neighbours' helpers.
namespace kelvra::analytics_report_test {
namespace {

// Feeds hand-written analytics records to the report functions and compares their text, with no
// hub or process involved. The window test covers how typed options become query fields, and the
// others cover fuel, delay and route reports, including row limits and empty answers. The kFuel
// record serves both the fuel text test and the JSON test, so a changed row there affects the
// golden text, the rounding checks and the JSON checks together.
TEST(AnalyticsReport, QueryFromTheWindow) {
    struct Case {
        const char* from;
        std::optional<std::string> dep;
        const char* sent_from;
        std::optional<std::string> sent_dep;
    };
    // An offset at the end, + or -, keeps the time as typed; otherwise Z is appended, even to an
    // empty text. Upper-casing touches ASCII letters alone, so é stays. An empty dep is still a
    // given value and is sent as "", unlike nullopt.
    const Case cases[] = {
        {"2026-01-01T00:00:00", "omaa", "2026-01-01T00:00:00Z", "OMAA"},
        {"2026-01-01T00:00:00+04:00", "Ed-dF é", "2026-01-01T00:00:00+04:00", "ED-DF é"},
        {"2026-01-01T00:00:00-05:00", std::nullopt, "2026-01-01T00:00:00-05:00", std::nullopt},
        {"", "", "Z", ""},
    };
    for (const auto& c : cases) {
        const auto q = analytics_query_from_window(c.from, "2026-01-31T23:59:59Z", c.dep, "vtbs");
        EXPECT_EQ(q.from, c.sent_from);
        EXPECT_EQ(q.to, "2026-01-31T23:59:59Z");
        EXPECT_EQ(q.dep, c.sent_dep);
        EXPECT_EQ(q.dest, "VTBS");
        EXPECT_EQ(q.query().dep.has_value(), c.sent_dep.has_value());
    }
}

// Rows are addressed by index in the tests below, so their order matters. The variances run
// through positive, negative, zero, a small negative that rounds to zero, and null.
const char* kFuel = R"({
  "route_stats":[
    {"dep":"EDDF","dest":"LOWW","flights":14,"avg_ramp_fuel":6278.5,"avg_trip_fuel":3149.5,"avg_contingency":158.0,
     "avg_tow":64478.4,"avg_zfw":58400.0,"weight_unit":"kg"},
    {"dep":null,"dest":"LEPA","flights":-1,"avg_ramp_fuel":null,"avg_trip_fuel":null,"avg_contingency":null,
     "avg_tow":null,"avg_zfw":null,"weight_unit":null}],
  "fir_costs":[{"fir":"EDGG","total_cost":1234.5,"currency":"EUR","flights":14}],
  "actual_vs_planned":[
    {"dep":"EDDF","dest":"LOWW","flights":1,"avg_planned_trip_kg":3150,"avg_planned_ramp_kg":6278,"avg_actual_burn_kg":3098,"avg_variance_kg":12.4},
    {"dep":"","dest":"A","flights":2,"avg_planned_trip_kg":null,"avg_planned_ramp_kg":null,"avg_actual_burn_kg":null,"avg_variance_kg":-7.6},
    {"dep":"B","dest":"C","flights":3,"avg_planned_trip_kg":13.5,"avg_planned_ramp_kg":null,"avg_actual_burn_kg":12.5,"avg_variance_kg":0},
    {"dep":"D","dest":"E","flights":4,"avg_planned_trip_kg":null,"avg_planned_ramp_kg":null,"avg_actual_burn_kg":null,"avg_variance_kg":-0.3},
    {"dep":"F","dest":"G","flights":5,"avg_planned_trip_kg":null,"avg_planned_ramp_kg":null,"avg_actual_burn_kg":null,"avg_variance_kg":null}],
  "period":{"from":"2026-06-01T00:00:00Z","to":"2026-06-15T23:59:59Z"}})";

TEST(AnalyticsReport, FuelSectionsWithTopAndSignedVariance) {
    const auto fuel = jio::read_record<FuelAnalyticsResponse>(kFuel);
    test::expect_golden("commands/analytics", "analytics_fuel_top3.txt", fuel_report_text(fuel, 3));
    const std::vector<std::string> variance = {
        actual_vs_planned_table_row(fuel.actual_vs_planned[0]).variance,
        actual_vs_planned_table_row(fuel.actual_vs_planned[1]).variance,
        actual_vs_planned_table_row(fuel.actual_vs_planned[2]).variance,
        actual_vs_planned_table_row(fuel.actual_vs_planned[3]).variance,
        actual_vs_planned_table_row(fuel.actual_vs_planned[4]).variance};
    // The sign comes from the value before rounding: -0.3 prints as -0, while an exact 0 prints as
    // +0. Null becomes a dash, not a number.
    EXPECT_EQ(variance, (std::vector<std::string>{"+12", "-8", "+0", "-0", "—"}));
    // Ties go to the even neighbour.
    EXPECT_EQ(actual_vs_planned_table_row(fuel.actual_vs_planned[2]).plan_trip, "14");
    // 12.5 goes down to 12, whereas 13.5 above goes up to 14; rounding halves upwards would give
    // 13 here.
    EXPECT_EQ(actual_vs_planned_table_row(fuel.actual_vs_planned[2]).actual, "12");
    // An empty airport stays an empty cell, while the null one on the next line becomes a dash.
    EXPECT_EQ(actual_vs_planned_table_row(fuel.actual_vs_planned[1]).dep, "");
    EXPECT_EQ(fuel_route_table_row(fuel.route_stats[1]).dep, "—");

    // The longest section has five rows, so a limit of 50 cuts nothing and no "showing top" note
    // may appear.
    const std::string all = fuel_report_text(fuel, 50);
    EXPECT_EQ(all.find("(showing top"), std::string::npos);

    // The escape character in the period comes out as a space, which gives the two spaces before
    // the arrow. Control characters from the hub thus don't reach the terminal here.
    const FuelAnalyticsResponse empty{{}, {}, {}, {"a\x1b", "b"}};
    EXPECT_EQ(fuel_report_text(empty, 50),
              "Period: a  -> b\n\n"
              "Route stats: no data.\n\n"
              "Actual vs planned: no post-flight data submitted yet.\n\n"
              "FIR costs: no data.\n\n");
}

TEST(AnalyticsReport, DelaysAndRoutesWithTopZeroAndEmptyAnswers) {
    const auto delays = jio::read_record<DelayAnalyticsResponse>(R"({"delay_codes":[
        {"code":"81","description":"ATFM due to restriction at destination","occurrences":12,"total_delay_min":210,"avg_delay_min":7.25},
        {"code":"93","description":null,"occurrences":3,"total_delay_min":null,"avg_delay_min":7.26}],
        "period":{"from":"f","to":"t"}})");
    test::expect_golden("commands/analytics", "analytics_delays.txt", delay_report_text(delays, 50));
    const std::string top0 = delay_report_text(delays, 0);
    // Taking the text from the last "(showing" to the end also proves that the note closes the
    // report. With a limit of 0 the note still counts both rows that were held back.
    EXPECT_EQ(top0.substr(top0.rfind("\n(showing")), "\n(showing top 0 of 2 — use --top N for more)\n");
    EXPECT_EQ(delay_report_text({{}, {"f", "t"}}, 50), "Period: f -> t\n\nNo delay data in this period.\n");

    std::vector<RouteAnalyticsRow> routes;
    // Builds EDDA to EDDE with flights falling from 10 to 6, while the average delay climbs from
    // 8.5 to 12.5 and the total from 119 to 123.
    for (int i = 0; i < 5; ++i)
        routes.push_back({"EDD" + std::string(1, static_cast<char>('A' + i)), "LOWW", 10 - i, 6310.5, 3098.0,
                          8.5 + i, 119 + i});
    // The gaps are in the fifth row, so they show up in the full table below but not in the top 3.
    routes[4].dep.reset();
    routes[4].avg_delay_min.reset();
    routes[4].total_delay_min.reset();
    const RouteAnalyticsResponse answer{routes, {"2026-06-15T00:00:00Z", "2026-06-15T23:59:00Z"}};
    test::expect_golden("commands/analytics", "analytics_routes_top3.txt", route_report_text(answer, 3));
    // A limit equal to the row count is the boundary case next to the cut table above.
    test::expect_golden("commands/analytics", "analytics_routes_all.txt", route_report_text(answer, 5));
    EXPECT_EQ(route_report_text({{}, {"f", "t"}}, 50), "Period: f -> t\n\nNo route data in this period.\n");
}

TEST(AnalyticsReport, JsonKeepsEveryRowAndWritesNulls) {
    const auto fuel = jio::read_record<FuelAnalyticsResponse>(kFuel);
    const std::string json = jio::write_record(fuel, jio::Layout::compact);
    // rfind with position 0 matches at the very start or not at all, so this pins the first
    // members and their order. It also pins 158.0 and 58400.0 keeping their decimal.
    EXPECT_EQ(json.rfind(R"({"route_stats":[{"dep":"EDDF","dest":"LOWW","flights":14,"avg_ramp_fuel":6278.5,)"
                         R"("avg_trip_fuel":3149.5,"avg_contingency":158.0,"avg_tow":64478.4,"avg_zfw":58400.0,)"
                         R"("weight_unit":"kg"},)",
                         0),
              0u);
    // Missing values are written as null instead of being left out, and the count of -1 passes
    // through unchanged.
    EXPECT_NE(json.find(R"({"dep":null,"dest":"LEPA","flights":-1,"avg_ramp_fuel":null,)"), std::string::npos);
    EXPECT_NE(json.find(R"("fir_costs":[{"fir":"EDGG","total_cost":1234.5,"currency":"EUR","flights":14}],"actual_vs_planned":[)"),
              std::string::npos);
    // The last variance row is followed directly by the period and the closing brace, so period is
    // the final member.
    EXPECT_NE(json.find(R"("avg_variance_kg":null}],"period":{"from":"2026-06-01T00:00:00Z","to":"2026-06-15T23:59:59Z"}})"),
              std::string::npos);
}

}  // namespace
}  // namespace kelvra::analytics_report_test
