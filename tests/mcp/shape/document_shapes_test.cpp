// The get_ofp, weight_and_balance, atc_plan, flight_weather and airport results from the
// hub's documents, and their fit to the announced output schemas.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/failure.hpp"
#include "mcp/shape/airport.hpp"
#include "mcp/shape/atc_plan.hpp"
#include "mcp/shape/flight_weather.hpp"
#include "mcp/shape/get_ofp.hpp"
#include "mcp/shape/weight_and_balance.hpp"
#include "mcp/shape_test_support.hpp"
#include "support/sample_flight.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using test::expect_fits_schema;
using test::fixture_record;
using test::schema_document;

// The parse result is dereferenced without a check while the test program starts, so kFlight4711
// must be a well-formed UUID.
const Uuid kId = *Uuid::parse(test::kFlight4711);
// Names route outright, because the default that read_ofp_sections gives for a missing argument
// leaves it out.
const std::vector<std::string> kAllSections = {"times", "fuel", "weights", "alternates", "route"};

// Returned by value, so a test such as the long-route one can alter its own plan without changing
// what another test gets.
OperationalFlightPlan ofp_4711() { return fixture_record<OperationalFlightPlan>("flights/4711-ofp.json"); }

// nlohmann::json keeps object members sorted by key by default, so the names come back in
// alphabetical order whatever order the code under test added them in. Callers have to compare
// against a sorted list.
std::vector<std::string> member_names(const json& object) {
    std::vector<std::string> names;
    for (const auto& item : object.items()) names.push_back(item.key());
    return names;
}

// The identity members are there whatever is asked for, and each known section adds one member
// under its own name. An empty list therefore leaves only the identity, and that bare result must
// still fit the schema. An unknown name is passed over silently here; read_ofp_sections is the
// place where it is refused.
TEST(OfpResult, SectionsGiveTheirMembersAndNothingElse) {
    const std::vector<std::string> identity = {"aircraft_type", "departure",     "destination",  "flight_id",
                                               "flight_number", "mass_unit",     "registration", "source"};
    const struct {
        std::vector<std::string> sections;
        std::vector<std::string> extra;
    } cases[] = {
        {{}, {}},
        {{"times", "fuel", "weights", "alternates"}, {"alternates", "fuel", "times", "weights"}},
        {{"route"}, {"route"}},
        {{"route", "nonsense"}, {"route"}},
    };
    for (const auto& c : cases) {
        const json result = ofp_sections(ofp_4711(), c.sections);
        std::vector<std::string> expected = identity;
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        // The extra names were appended at the end, while member_names gives sorted ones: route,
        // for example, has to move between registration and source before the lists can match.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(member_names(result), expected);
        expect_fits_schema(result, schema_document("get_ofp"));
    }
}

TEST(OfpResult, SampleFlightPlan) {
    const json r = ofp_sections(ofp_4711(), kAllSections);
    EXPECT_EQ(r["flight_id"], test::kFlight4711);
    EXPECT_EQ(r["source"], json::parse(R"({"id":"4711","name":"halvo","revision":"2026-06-15T04:52:00Z"})"));
    EXPECT_EQ(r["times"], json::parse(R"({"block_minutes":90,"eta":"2026-06-15T07:58:00Z",
        "sta":"2026-06-15T08:00:00Z","std":"2026-06-15T06:30:00Z"})"));
    EXPECT_EQ(r["fuel"]["trip"], json::parse(R"({"mass":3150.0,"minutes":68})"));
    // A fuel item without figures stays an object with null members, so a reader can look up mass
    // and minutes without first testing the item itself.
    EXPECT_EQ(r["fuel"]["holding"], json::parse(R"({"mass":null,"minutes":null})"));
    EXPECT_EQ(r["fuel"]["additional"],
              json::parse(R"([{"mass":300.0,"minutes":7,"reason":"Thunderstorms forecast at LOWW"}])"));
    // Only three items are compared by value above. The count catches an item that is added or
    // dropped elsewhere in the section.
    EXPECT_EQ(r["fuel"].size(), 12u);
    // The masses agree with each other: 42300 dry operating plus 16100 traffic load is 58400 zero
    // fuel, and takeoff 64478 less 3150 trip fuel is landing 61328. The underload of 3172 is the
    // smallest margin, here that of landing (64500 - 61328), against 4100 for zero fuel and 9022
    // for takeoff. Changing one figure in the fixture means checking the others.
    EXPECT_EQ(r["weights"], json::parse(R"({"cargo":1350.0,"dry_operating":42300.0,
        "landing":{"limit":64500.0,"planned":61328.0},"passengers":152,"ramp":{"limit":78400.0,"planned":64678.0},
        "takeoff":{"limit":73500.0,"planned":64478.0},"traffic_load":16100.0,"underload":3172.0,
        "zero_fuel":{"limit":62500.0,"planned":58400.0}})"));
    EXPECT_EQ(r["alternates"]["alternates"], json::parse(R"(["LKPR"])"));
    // The airports list is wider than the alternates list: it starts with the departure, whose
    // distance, fuel and minutes are null, and has three entries against one alternate code.
    EXPECT_EQ(r["alternates"]["airports"][0], json::parse(R"({"distance_nm":null,"fuel":null,"icao":"EDDF",
        "minutes":null,"name":"Frankfurt/Main","role":"departure"})"));
    EXPECT_EQ(r["alternates"]["airports"].size(), 3u);
    const json& route = r["route"];
    EXPECT_EQ(route["sid"], "SOBRA1W");
    EXPECT_EQ(route["star"], "BAGSI2W");
    EXPECT_EQ(route["firs"], json::parse(R"(["EDGG","EDMM","LOVV"])"));
    EXPECT_EQ(route["cruise_mach"], 0.78);
    // Asked with contains because the result is const: operator[] on a const json object needs the
    // key to exist and cannot be used to test for an absent one.
    EXPECT_FALSE(route.contains("overflight_costs"));
    // The point's distance is the accumulated one, never the leg's.
    EXPECT_EQ(route["points"][1], json::parse(R"({"climb_descent":null,"distance_nm":120.0,"fir":"EDGG",
        "flight_level":360,"fuel_remaining":5110.0,"ident":"DKB","leg_minutes":17})"));
}

TEST(OfpResult, MissingAndNonFiniteValuesAreNull) {
    OperationalFlightPlan plan;  // a plan read live from the source: nothing but defaults
    // Zero is a real figure and must come out as 0, unlike the mass beside it, which was never set
    // and comes out as null.
    plan.fuel.taxi.minutes = 0;
    // JSON has no NaN or infinity. The library would hold such a value as a number and write it as
    // null only when dumping, so the comparisons with null below pass only if the shaping code
    // itself turns it into null.
    plan.fuel.trip.mass = std::numeric_limits<double>::quiet_NaN();
    plan.weights.zero_fuel.planned = 61000.5;
    // Only the structural limit is set, and the limit expected below is still null: the structural
    // figure does not stand in for the missing one.
    plan.weights.zero_fuel.structural_limit = 62000.0;
    // A procedure that is present but empty must give null, just like the star, which is not set
    // at all.
    plan.procedures.sid = Procedure{};
    plan.route.cruise_mach = std::numeric_limits<double>::infinity();
    const json r = ofp_sections(plan, kAllSections);
    EXPECT_TRUE(r["flight_id"].is_null());
    // The source stays an object even for a default plan: id and name are empty strings, and only
    // the revision is null.
    EXPECT_EQ(r["source"], json::parse(R"({"id":"","name":"","revision":null})"));
    EXPECT_EQ(r["fuel"]["taxi"], json::parse(R"({"mass":null,"minutes":0})"));
    EXPECT_EQ(r["fuel"]["trip"], json::parse(R"({"mass":null,"minutes":null})"));
    EXPECT_EQ(r["fuel"]["additional"], json::array());
    EXPECT_EQ(r["weights"]["zero_fuel"], json::parse(R"({"limit":null,"planned":61000.5})"));
    EXPECT_TRUE(r["route"]["sid"].is_null());
    EXPECT_TRUE(r["route"]["star"].is_null());
    EXPECT_TRUE(r["route"]["cruise_mach"].is_null());
    EXPECT_EQ(r["route"]["points"], json::array());
    expect_fits_schema(r, schema_document("get_ofp"));
}

// ofp_sections sets no cap of its own on the route: 5000 points go in and 5000 come out, with the
// last index checked too. A limit added there would shorten the list before the budget is applied.
TEST(OfpResult, ALongRouteIsGivenWholeForTheBudgetToCut) {
    auto plan = ofp_4711();
    plan.route.points.assign(5000, plan.route.points.front());
    const json r = ofp_sections(plan, {"route"});
    EXPECT_EQ(r["route"]["points"].size(), 5000u);
    EXPECT_EQ(r["route"]["points"][4999]["ident"], "SOBRA");
}

// A missing argument and an explicit null both mean the default four sections, while an empty list
// means no sections at all. Duplicates are dropped at their later places, so route, times, route
// becomes route, times in the order asked.
TEST(OfpResult, SectionsArgument) {
    const struct {
        const char* arguments;
        std::vector<std::string> sections;
    } good[] = {
        {R"({})", {"times", "fuel", "weights", "alternates"}},
        {R"({"sections":null})", {"times", "fuel", "weights", "alternates"}},
        {R"({"sections":[]})", {}},
        {R"({"sections":["route","times","route"]})", {"route", "times"}},
    };
    for (const auto& c : good) EXPECT_EQ(read_ofp_sections(json::parse(c.arguments)), c.sections) << c.arguments;
    // Names are matched by exact case, hence the refusal of ROUTE, and one wrong element such as
    // the null after times rejects the whole list instead of being skipped.
    for (const char* bad : {R"({"sections":"route"})", R"({"sections":[1]})", R"({"sections":["ROUTE"]})",
                            R"({"sections":{}})", R"({"sections":["times",null]})"}) {
        try {
            read_ofp_sections(json::parse(bad));
            // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining bad arguments are still tried.
            ADD_FAILURE() << bad;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::Usage);
            EXPECT_EQ(failure.message(), "sections must be a list out of times, fuel, weights, alternates, route");
        }
    }
}

TEST(WeightAndBalanceResult, SampleLoadsheet) {
    const auto sheet = fixture_record<WeightAndBalance>("flights/4711-weight-and-balance.json");
    // The sheet states its own unit, kg, which wins over the lb passed in; the third argument is
    // only a fallback. The masses are therefore given as they are, not converted.
    const json r = shape_weight_and_balance(sheet, kId, "lb");
    // The figures add up: 14550 passengers plus 1540 cargo is 16090 traffic load, with 42300 dry
    // operating that makes 58390 zero fuel, and 6278 on board less 200 taxi brings takeoff to
    // 64468. The dry operating cg is text, unlike the other two, which are numbers.
    EXPECT_EQ(r, json::parse(R"({"cg_unit":"%MAC","crew":{"cabin":2,"cockpit":2},
        "dry_operating":{"cg":"24.1","mass":42300.0},"edition":2,"flight_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13",
        "fuel":{"density":0.785,"on_board":6278.0,"taxi":200.0,"trip":3150.0},"mass_unit":"kg",
        "payload":{"cargo_mass":1540.0,"passenger_mass":14550.0,"passengers":150,"traffic_load":16090.0},
        "registration":"D-AZZA","revision":"2026-06-15T05:40:00Z","takeoff":{"cg":28.1,"mass":64468.0},
        "zero_fuel":{"cg":27.3,"mass":58390.0}})"));
    expect_fits_schema(r, schema_document("weight_and_balance"));
}

// With no unit in the sheet the asked one is reported. The mass of 64000 passes through unchanged,
// so the unit is a label here and not a conversion.
TEST(WeightAndBalanceResult, EmptyLoadsheetTakesTheAskedUnit) {
    WeightAndBalance sheet;
    sheet.takeoff.mass = 64000.0;
    sheet.zero_fuel.cg = std::numeric_limits<double>::quiet_NaN();
    const json r = shape_weight_and_balance(sheet, kId, "t");
    EXPECT_EQ(r["mass_unit"], "t");
    EXPECT_EQ(r["takeoff"], json::parse(R"({"cg":null,"mass":64000.0})"));
    EXPECT_EQ(r["zero_fuel"], json::parse(R"({"cg":null,"mass":null})"));
    EXPECT_TRUE(r["revision"].is_null());
    EXPECT_TRUE(r["edition"].is_null());
    // The same twelve members as in the sample loadsheet: absent values turn null, and no member
    // is dropped.
    EXPECT_EQ(r.size(), 12u);
    expect_fits_schema(r, schema_document("weight_and_balance"));
}

TEST(AtcPlanResult, SampleFlightPlanWithAndWithoutTheMessage) {
    const auto plan = fixture_record<AtcFlightPlan>("flights/4711-atc-plan.json");
    // The message is left out on request by setting it to null, not by removing the member, so the
    // result has the same shape either way.
    json r = shape_atc_plan(plan, kId, false);
    EXPECT_EQ(r, json::parse(R"({"aircraft_type":"A320","alternates":["LKPR"],"callsign":"ZZX123",
        "ctot":"2026-06-15T06:43:00Z","departure":"EDDF","destination":"LOWW","endurance":"0218","eobt":"0630",
        "equipment":"SDE2E3FGHIJ1RWXY","flight_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","flight_rules":"I",
        "flight_type":"S","level":"F360","message":null,
        "other_information":"PBN/A1B1C1D1O1S2 DOF/260615 REG/DAZZA EET/EDMM0023 LOVV0045 OPR/ZZX",
        "persons_on_board":"154","route":"SOBRA Y180 DKB Z650 TENLO T161 LNZ L856 BAGSI","source":"halvo",
        "speed":"N0447","surveillance":"LB1","total_eet":"0108","wake_category":"M"})"));
    expect_fits_schema(r, schema_document("atc_plan"));
    // Dereferencing the message relies on the fixture having one. That also proves the null above
    // came from the flag and not from missing data.
    EXPECT_EQ(shape_atc_plan(plan, kId, true)["message"], *plan.message);
}

TEST(AtcPlanResult, EmptyPlan) {
    // The message is asked for but the plan has none, so it must come out as null like the other
    // unset members.
    const json r = shape_atc_plan(AtcFlightPlan{}, kId, true);
    EXPECT_EQ(r["alternates"], json::array());
    EXPECT_EQ(r.size(), 22u);
    for (const auto& [name, value] : r.items()) {
        // These two are never null: alternates becomes an empty list, and flight_id comes from the
        // kId argument instead of the plan.
        if (name == "alternates" || name == "flight_id") continue;
        EXPECT_TRUE(value.is_null()) << name;
    }
    expect_fits_schema(r, schema_document("atc_plan"));
}

TEST(FlightWeatherResult, SampleWeather) {
    const auto report = fixture_record<FlightWeatherReport>("flights/4711-weather.json");
    const json r = shape_flight_weather(report);
    EXPECT_EQ(r["flight_id"], test::kFlight4711);
    EXPECT_EQ(r["firs"], json::parse(R"(["EDGG","EDMM","LOVV"])"));
    EXPECT_EQ(r["adequate_airports"], json::parse(R"(["EDDN","EDDM","LOWL"])"));
    // An airport with a METAR but no TAF keeps the taf member as null, so both members can be read
    // for each entry.
    EXPECT_EQ(r["airports"][2], json::parse(R"({"icao":"LKPR","metar":{"observed_at":"2026-06-15T06:00:00Z",
        "text":"LKPR 150600Z 27008KT 9999 SCT025 16/10 Q1017 NOSIG"},"role":"alternate_1","taf":null})"));
    EXPECT_EQ(r["airports"][0]["taf"]["valid_to"], "2026-06-16T12:00:00Z");
    EXPECT_FALSE(r["airports"][0]["taf"].contains("kind"));
    expect_fits_schema(r, schema_document("flight_weather"));
}

TEST(FlightWeatherResult, TimesGetAZoneAndAbsentPartsAreNull) {
    // The issue time has no zone and gets a Z, with no seconds added. The other two already carry
    // an offset and must pass unchanged, neither converted to UTC nor given a second zone. The
    // negative offset is worth its own case because its minus sign is the same character as the
    // hyphens in the date.
    const auto report = jio::read_record<FlightWeatherReport>(R"({"airports":[
        {"role":"departure","icao":"EDDF","metar":{"text":"M"},"taf":{"text":"T","issued_at":"2026-06-15T05:00",
         "valid_from":"2026-06-15T06:00:00+02:00","valid_to":"2026-06-16T12:00:00-05:00"}},
        {"role":"destination","icao":"LOWW"}]})");
    const json r = shape_flight_weather(report);
    EXPECT_TRUE(r["flight_id"].is_null());
    EXPECT_EQ(r["airports"][0]["metar"], json::parse(R"({"observed_at":null,"text":"M"})"));
    EXPECT_EQ(r["airports"][0]["taf"], json::parse(R"({"issued_at":"2026-06-15T05:00Z","text":"T",
        "valid_from":"2026-06-15T06:00:00+02:00","valid_to":"2026-06-16T12:00:00-05:00"})"));
    // The destination has neither report, so both members are null. The FIR and airport lists
    // below, missing from the record altogether, become empty lists instead.
    EXPECT_TRUE(r["airports"][1]["metar"].is_null());
    EXPECT_TRUE(r["airports"][1]["taf"].is_null());
    EXPECT_EQ(r["firs"], json::array());
    EXPECT_EQ(r["adequate_airports"], json::array());
    expect_fits_schema(r, schema_document("flight_weather"));
}

TEST(AirportResult, KnownAirportsInOrderAndTheCodesNotFound) {
    auto lkpr = fixture_record<AirportResponse>("airports/LKPR.json");
    AirportResponse bare;
    bare.icao = "EDDB";
    // An infinite latitude must come out as null, the same as the longitude that was never set.
    bare.lat = std::numeric_limits<double>::infinity();
    const json r = shape_airports({fixture_record<AirportResponse>("airports/EDDF.json"), bare}, {"XXXX"});
    EXPECT_EQ(r["not_found"], json::parse(R"(["XXXX"])"));
    EXPECT_EQ(r["airports"][0]["icao"], "EDDF");
    EXPECT_EQ(r["airports"][1], json::parse(R"({"country":null,"elevation_ft":null,"iata":null,"icao":"EDDB",
        "lat":null,"lon":null,"name":null,"timezone":null})"));
    expect_fits_schema(r, schema_document("airport"));
    // airport_object shapes a single airport, without the list and not_found around it. The
    // dereference needs the fixture to have a latitude.
    EXPECT_EQ(airport_object(lkpr)["lat"], *lkpr.lat);
    // With nothing found and nothing missing, both members are still there as empty lists.
    EXPECT_EQ(shape_airports({}, {}), json::parse(R"({"airports":[],"not_found":[]})"));
}

}  // namespace
}  // namespace kelvra::mcp
