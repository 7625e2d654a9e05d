/*
 * Checks how planned and actual flight figures are compared, first the rounding, minute and unit
 * helpers, then the whole result built from them. shape_actual_vs_planned takes the flight and
 * three pointers that may be null: the flight plan, the pre-flight data and the post-flight data.
 * Planned values fall back from one source to the next, masses are brought to kilograms, and
 * figures are rounded to a tenth. What no source gives stays null, so the result keeps its shape
 * and its fit to the schema.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>

#include "mcp/shape/actual_vs_planned.hpp"
#include "mcp/shape_support.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/flight/flight_data.hpp"
#include "models/flight/ofp.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using test::schema_breaks;
using test::schema_document;
using test::utc;

// Carries no registration, fuel or weights, so each test adds just what it is about. The schedule
// from 06:00 to 07:25 is what gives the planned block time of 85 minutes further down.
CanonicalFlightDetail canonical_4711() {
    CanonicalFlightDetail f;
    f.id = *Uuid::parse("9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13");
    f.flight_number = "ZZ123";
    f.dep = "EDDF";
    f.dest = "LOWW";
    f.aircraft_type = "A320";
    f.weight_unit = "kg";
    f.std = utc("2026-06-15T06:00:00Z");
    f.sta = utc("2026-06-15T07:25:00Z");
    return f;
}

TEST(ActualVsPlanned, RoundingAndComparisons) {
    struct Case { std::optional<double> planned, actual; const char* with_pct; const char* without_pct; };
    // The delta comes from the unrounded figures: 100.16 - 100.04 is 0.12 and gives 0.1, where the
    // rounded 100.2 and 100.0 would give 0.2. With a planned value of 0 the percentage is null, as
    // there is nothing to divide by, but the delta is still given.
    const Case cases[] = {
        {100.04, 100.16, R"({"actual":100.2,"delta":0.1,"delta_pct":0.1,"planned":100.0})",
         R"({"actual":100.2,"delta":0.1,"planned":100.0})"},
        {200, 205, R"({"actual":205.0,"delta":5.0,"delta_pct":2.5,"planned":200.0})", nullptr},
        {500, 487, R"({"actual":487.0,"delta":-13.0,"delta_pct":-2.6,"planned":500.0})", nullptr},
        {0, 12.34, R"({"actual":12.3,"delta":12.3,"delta_pct":null,"planned":0.0})", nullptr},
        {900, std::nullopt, R"({"actual":null,"delta":null,"delta_pct":null,"planned":900.0})",
         R"({"actual":null,"delta":null,"planned":900.0})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(planned_actual_object(c.planned, c.actual, true), json::parse(c.with_pct)) << c.with_pct;
        // A null without_pct means the case is checked only with the percentage, and json::parse
        // must not be handed a null pointer.
        if (c.without_pct) {
            EXPECT_EQ(planned_actual_object(c.planned, c.actual, false), json::parse(c.without_pct));
        }
    }
    // Halves go away from zero on both sides: 0.25 becomes 2.5 tenths, then 3, then 0.3, and the
    // negative value mirrors it.
    EXPECT_EQ(round_one_decimal(0.25), 0.3);
    EXPECT_EQ(round_one_decimal(-0.25), -0.3);
    // The product overflows to infinity, for which the function returns no value.
    EXPECT_FALSE(round_one_decimal(1e308 * 10));
    // Whole numbers stay floating-point numbers.
    EXPECT_TRUE(planned_actual_object(500, 487, false)["planned"].is_number_float());
}

// The program rounds without the maths library: every case as std::round rounds it, sign of
// zero included.
TEST(ActualVsPlanned, RoundsTenthsAsStdRoundDoes) {
    // The values sit where hand-written rounding tends to slip: exact halves, numbers just below a
    // half, and 4.5035996273704955e14, which times ten lies just under 2^52, where doubles stop
    // having fractions. The 1e300 cases would not fit an integer type, so a plain cast to one
    // cannot serve for them.
    const double cases[] = {0.25, -0.25, 0.05, -0.05, 0.15, 2.45, 1.04999999999999, 0.049999999999999996,
                            -0.04, -0.0, 0.0, 7.0, -12.35, 123456789.25, 4.5e14 + 0.05, 4.5035996273704955e14,
                            -4.5035996273704955e14, 1e300, -1e300, 5e-324};
    for (const double value : cases) {
        const double expected = std::round(value * 10.0) / 10.0;
        const std::optional<double> got = round_one_decimal(value);
        // Stops the test here if there is no value, because the next lines dereference it.
        ASSERT_TRUE(got.has_value()) << value;
        EXPECT_EQ(*got, expected) << std::setprecision(17) << value;
        // Needed as well as the equality, since -0.0 == 0.0 is true. Rounding -0.04 must give a
        // negative zero, as std::round does.
        EXPECT_EQ(std::signbit(*got), std::signbit(expected)) << value;
    }
    EXPECT_FALSE(round_one_decimal(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(round_one_decimal(-std::numeric_limits<double>::infinity()));
}

TEST(ActualVsPlanned, WholeMinutesCutTowardZero) {
    const UtcTime std_time = utc("2026-06-15T06:00:00Z");
    struct Case { const char* at; std::int64_t minutes; };
    // Cutting goes toward zero, not down: 59 seconds early is 0 minutes and 90 seconds early is
    // -1. Fractions of a second count too. 05:59:00.5 is 59.5 seconds early and gives 0, whereas
    // dropping the half second first would make it a full minute and give -1.
    const Case cases[] = {
        {"2026-06-15T05:58:30Z", -1}, {"2026-06-15T05:59:01Z", 0}, {"2026-06-15T06:05:59Z", 5},
        {"2026-06-15T06:00:59.9Z", 0}, {"2026-06-15T05:58:59.5Z", -1}, {"2026-06-15T05:59:00.5Z", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(whole_minutes_between(std_time, utc(c.at)), c.minutes) << c.at;
}

TEST(ActualVsPlanned, KilogramFactors) {
    struct Case { const char* unit; std::optional<double> factor; };
    // Units match by exact case and spelling, so LB and kgs have no factor. No value is returned
    // for them instead of 1, which would pass a foreign unit off as kilograms.
    for (const Case& c : {Case{"t", 1000.0}, Case{"kg", 1.0}, Case{"lb", 0.45359237}, Case{"LB", std::nullopt},
                          Case{"kgs", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(kilogram_factor(c.unit), c.factor) << c.unit;
    }
}

TEST(ActualVsPlanned, CanonicalFlightOnly) {
    CanonicalFlightDetail flight = canonical_4711();
    flight.planned_fuel.trip_kg = 4200;
    // All three further sources are null, so the actual side is null throughout, while the planned
    // side still has what the flight itself knows.
    const json result = shape_actual_vs_planned(flight, nullptr, nullptr, nullptr);
    EXPECT_EQ(result["flight"], json::parse(R"({"aircraft":"A320","flight_number":"ZZ123",
        "id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","route":"EDDF-LOWW"})"));
    EXPECT_EQ(result["times"]["block_min"], json::parse(R"({"actual":null,"delta":null,"planned":85})"));
    EXPECT_TRUE(result["times"]["aobt"].is_null());
    EXPECT_TRUE(result["times"]["off_block_delay_min"].is_null());
    EXPECT_EQ(result["fuel_kg"]["trip"]["planned"], 4200.0);
    EXPECT_TRUE(result["fuel_kg"]["trip"]["actual"].is_null());
    EXPECT_TRUE(result["fuel_kg"]["uplift"].is_null());
    EXPECT_TRUE(result["fuel_kg"]["extra_planned"].is_null());
    EXPECT_EQ(result["load"], json::parse(R"({"cargo_kg":null,"pax":null})"));
    EXPECT_EQ(result["delays"], json::parse(R"({"codes":[],"total_min":null})"));
    EXPECT_EQ(result["recorded"], json::parse(R"({"post_flight":false,"pre_flight":false,"sources":{}})"));
    // The report count is 0, not null, when there is no post-flight data.
    EXPECT_EQ(result["pireps"], 0);
    const auto breaks = schema_breaks(schema_document("actual_vs_planned"), result);
    EXPECT_TRUE(breaks.empty()) << (breaks.empty() ? "" : breaks.front());
}

TEST(ActualVsPlanned, PlannedSourcesAndUnits) {
    OperationalFlightPlan ofp;
    // With the plan in pounds, 120 becomes 54.4 kg and 1000 becomes 453.6 kg. The flight has no
    // trip fuel of its own here, so the plan's figure is used.
    ofp.mass_unit = "lb";
    ofp.fuel.trip.mass = 120;
    ofp.fuel.landing.mass = 2000;
    ofp.fuel.extra.mass = 1000;
    ofp.times.block_minutes = 90;
    CanonicalFlightDetail flight = canonical_4711();
    flight.planned_fuel.landing_kg = 1500;
    PreFlightData pre;
    pre.planned_landing_fuel_kg = 1400;

    const json lb = shape_actual_vs_planned(flight, &ofp, &pre, nullptr);
    EXPECT_EQ(lb["fuel_kg"]["trip"]["planned"], 54.4);
    EXPECT_EQ(lb["fuel_kg"]["extra_planned"], 453.6);
    // All three sources have a landing fuel, and the flight's 1500 wins. The steps below take them
    // away one at a time: next comes the pre-flight 1400, last the plan's 2000 lb as 907.2 kg.
    EXPECT_EQ(lb["fuel_kg"]["landing"]["planned"], 1500.0);
    // The plan's own block time goes before the 85 minutes between the scheduled times.
    EXPECT_EQ(lb["times"]["block_min"]["planned"], 90);

    flight.planned_fuel.landing_kg.reset();
    EXPECT_EQ(shape_actual_vs_planned(flight, &ofp, &pre, nullptr)["fuel_kg"]["landing"]["planned"], 1400.0);
    EXPECT_EQ(shape_actual_vs_planned(flight, &ofp, nullptr, nullptr)["fuel_kg"]["landing"]["planned"], 907.2);

    // A unit that is unknown or missing makes the plan's masses null. Passing them on unconverted
    // would put a wrong number under a kilogram name.
    for (const std::optional<std::string>& unit : {std::optional<std::string>("LB"), std::optional<std::string>("st"),
                                                   std::optional<std::string>()}) {
        ofp.mass_unit = unit;
        const json r = shape_actual_vs_planned(flight, &ofp, nullptr, nullptr);
        EXPECT_TRUE(r["fuel_kg"]["trip"]["planned"].is_null()) << unit.value_or("(none)");
        EXPECT_TRUE(r["fuel_kg"]["extra_planned"].is_null());
    }
}

TEST(ActualVsPlanned, CanonicalFiguresFollowTheFlightsWeightUnit) {
    OperationalFlightPlan ofp;
    ofp.mass_unit = "kg";
    ofp.fuel.trip.mass = 4100;
    ofp.weights.zero_fuel.planned = 61000;
    CanonicalFlightDetail flight = canonical_4711();
    // The flight's fields end in _kg, yet their values are in the flight's weight_unit: 9000 read
    // as lb gives 4082.3 kg, read as t 9000000. The plan holds different figures, 4100 and 61000,
    // so each result shows which source it came from. The plan has no takeoff mass, which is why
    // that one ends as null for the unknown unit.
    flight.planned_fuel.trip_kg = 9000;
    flight.planned_weights.zfw_kg = 134000;
    flight.planned_weights.tow_kg = 150000;
    struct Case { const char* unit; json trip, zfw, tow; };
    const Case cases[] = {
        {"kg", 9000.0, 134000.0, 150000.0},
        {"lb", 4082.3, 60781.4, 68038.9},
        {"t", 9000000.0, 134000000.0, 150000000.0},
        {"stone", 4100.0, 61000.0, nullptr},  // not a unit of the table: the OFP's figures, where it has them
    };
    for (const Case& c : cases) {
        flight.weight_unit = c.unit;
        const json r = shape_actual_vs_planned(flight, &ofp, nullptr, nullptr);
        EXPECT_EQ(r["fuel_kg"]["trip"]["planned"], c.trip) << c.unit;
        EXPECT_EQ(r["mass_kg"]["zfw"]["planned"], c.zfw) << c.unit;
        EXPECT_EQ(r["mass_kg"]["tow"]["planned"], c.tow) << c.unit;
    }
}

TEST(ActualVsPlanned, RecordedFlightTimesLoadDelaysAndSources) {
    CanonicalFlightDetail flight = canonical_4711();
    // A known registration takes the place of the aircraft type in the flight's aircraft member.
    flight.aircraft_reg = "D-AIZZ";
    flight.planned_fuel.trip_kg = 500;
    flight.planned_weights.zfw_kg = 60000;
    PreFlightData pre;
    pre.uplift_kg = 5123.45;
    pre.actual_zfw_kg = 60500;
    pre.actual_pax = 150;
    pre.actual_cargo_kg = 1234.56;
    pre.value_sources = {{"actual_pax", ValueSource{"crew"}}, {"uplift_kg", ValueSource{"tirna"}}};
    PostFlightData post;
    // Leaving 90 seconds early gives a delay of -1 minute, and arriving at 07:31 against 07:25
    // gives 6. The block time of 92.5 minutes is cut to 92, which is 7 more than the planned 85.
    post.aobt = utc("2026-06-15T05:58:30Z");
    post.aibt = utc("2026-06-15T07:31:00Z");
    post.fuel_burn_kg = 487;
    post.delay_codes = {DelayCode{"93", 12}, DelayCode{std::nullopt, std::nullopt}};
    // The recorded total of 30 is kept as it is, although the only delay code with minutes
    // accounts for just 12.
    post.total_delay_min = 30;
    post.pireps.count = 3;
    // The sources of both records are merged, and the post-flight entry wins where both name a
    // value: uplift_kg ends as crew, not tirna.
    post.value_sources = {{"uplift_kg", ValueSource{"crew"}}, {"aobt", ValueSource{"halvo"}}};

    const json r = shape_actual_vs_planned(flight, nullptr, &pre, &post);
    EXPECT_EQ(r["flight"]["aircraft"], "D-AIZZ");
    EXPECT_EQ(r["times"]["off_block_delay_min"], -1);
    EXPECT_EQ(r["times"]["in_block_delay_min"], 6);
    EXPECT_EQ(r["times"]["block_min"], json::parse(R"({"actual":92,"delta":7,"planned":85})"));
    EXPECT_EQ(r["fuel_kg"]["trip"], json::parse(R"({"actual":487.0,"delta":-13.0,"delta_pct":-2.6,"planned":500.0})"));
    EXPECT_EQ(r["fuel_kg"]["uplift"], 5123.5);
    EXPECT_EQ(r["mass_kg"]["zfw"], json::parse(R"({"actual":60500.0,"delta":500.0,"planned":60000.0})"));
    EXPECT_EQ(r["load"], json::parse(R"({"cargo_kg":1234.6,"pax":150})"));
    EXPECT_EQ(r["delays"], json::parse(R"({"codes":[{"code":"93","minutes":12},{"code":null,"minutes":null}],"total_min":30})"));
    EXPECT_EQ(r["recorded"]["sources"], json::parse(R"({"actual_pax":"crew","aobt":"halvo","uplift_kg":"crew"})"));
    EXPECT_EQ(r["pireps"], 3);
    EXPECT_TRUE(schema_breaks(schema_document("actual_vs_planned"), r).empty());

    // With only the in-block time the arrival delay can still be worked out, 07:20 against 07:25
    // being -5, but the actual block time needs both ends and stays null. The post_flight flag is
    // true although the record is mostly empty.
    PostFlightData in_block_only;
    in_block_only.aibt = utc("2026-06-15T07:20:00Z");
    const json partial = shape_actual_vs_planned(flight, nullptr, nullptr, &in_block_only);
    EXPECT_EQ(partial["times"]["in_block_delay_min"], -5);
    EXPECT_TRUE(partial["times"]["block_min"]["actual"].is_null());
    EXPECT_EQ(partial["recorded"]["post_flight"], true);
}

}  // namespace
}  // namespace kelvra::mcp
