// The flight documents (OFP, loadsheet, ATC plan) and their parts: JSON in, JSON written
// back (compact), or the reading error.
#include <gtest/gtest.h>

#include "models/flight/atc_plan.hpp"
#include "models/flight/ofp.hpp"
#include "models/flight/weight_and_balance.hpp"
#include "round_trip.hpp"

namespace kelvra {
namespace {

using test::Case;
using test::rt;

// A times record with nothing set. It serves the part on its own and the expected start of the
// empty plan, so a change to the record has to be made only here.
constexpr const char* kTimesEmpty = R"({"std":null,"sta":null,"eta":null,"block_minutes":null})";
// An unset figure is written as an object of nulls, not as null. The empty plan's fuel section
// starts with one.
constexpr const char* kFigureEmpty = R"({"mass":null,"minutes":null})";

// Where a member is itself a record or a list, such as `trip`, `ramp`, `additional` or `by_fir`,
// null is refused although the member may be absent. Several parts also show that an array may
// stop early: `["CPT"]` is a crew member with a role and two nulls.
TEST(FlightDocuments, OfpParts) {
    // The i32 range is tried on both sides of its upper end: 2147483647 feet is taken, 2147483648
    // minutes is refused. A whole number spelled `95.0` is refused as well, while negative numbers
    // pass. The time `2026-03-01 06:45` has no seconds, so its parser runs out of text, and the
    // error stands at the closing quote, column 25.
    const Case cases[] = {
        // Times: an array may stop early; an offset is held in UTC.
        {rt<OfpTimes>, "{}", kTimesEmpty},
        {rt<OfpTimes>, R"(["2026-03-01T07:45:00+01:00"])",
         R"({"std":"2026-03-01T06:45:00Z","sta":null,"eta":null,"block_minutes":null})"},
        {rt<OfpTimes>, "[null,null,null,null,null]", "error: trailing characters at line 1 column 22"},
        {rt<OfpTimes>, R"({"std":"2026-03-01 06:45"})",
         "error: premature end of input at line 1 column 25"},
        // Route points: integers stay integers, floats take whole numbers.
        {rt<OfpRoutePoint>, R"({"ident":"ANEKI","lat":50,"elev":[1,{"x":2}]})",
         R"({"ident":"ANEKI","flight_level":null,"lat":50.0,"lon":null,"wind_component":null,)"
         R"("fuel_remaining":null,"leg_distance_nm":null,"leg_minutes":null,)"
         R"("accumulated_distance_nm":null,"fir":null,"climb_descent":null})"},
        {rt<OfpRoutePoint>, R"({"flight_level":350.5})",
         "error: invalid type: floating point `350.5`, expected i32 at line 1 column 21"},
        {rt<OfpRoutePoint>, R"({"leg_minutes":2147483648})",
         "error: invalid value: integer `2147483648`, expected i32 at line 1 column 25"},
        // Fuel: figures are plain records (null refused), their members optional.
        {rt<FuelFigure>, "[5400]", R"({"mass":5400.0,"minutes":null})"},
        {rt<FuelFigure>, "[1,2,3]", "error: trailing characters at line 1 column 6"},
        {rt<FuelFigure>, R"({"minutes":95.0})",
         "error: invalid type: floating point `95.0`, expected i32 at line 1 column 15"},
        {rt<OfpFuel>, R"({"trip":null})",
         "error: invalid type: null, expected struct FuelFigure at line 1 column 12"},
        {rt<OfpFuel>, R"({"additional":null})",
         "error: invalid type: null, expected a sequence at line 1 column 18"},
        {rt<OfpFuel>, R"({"additional":[{"reason":"WX"},5]})",
         "error: invalid type: integer `5`, expected struct AdditionalFuel at line 1 column 32"},
        {rt<AdditionalFuel>, "{}", R"({"reason":null,"mass":null,"minutes":null})"},
        // Masses and load.
        {rt<MassFigure>, R"({"planned":61000})",
         R"({"planned":61000.0,"limit":null,"structural_limit":null})"},
        {rt<OfpWeights>, R"({"ramp":null})",
         "error: invalid type: null, expected struct MassFigure at line 1 column 12"},
        {rt<OfpLoad>, R"({"passengers":-1})",
         R"({"passengers":-1,"cargo":null,"traffic_load":null,"underload":null})"},
        {rt<OfpLoad>, R"({"passengers":3000000000})",
         "error: invalid value: integer `3000000000`, expected i32 at line 1 column 24"},
        // Procedures: an absent SID is null, an empty one an object of nulls.
        {rt<OfpProcedures>, "{}", R"({"sid":null,"star":null})"},
        {rt<OfpProcedures>, R"({"sid":{}})", R"({"sid":{"name":null,"info":null},"star":null})"},
        {rt<OfpProcedures>, R"([["ANEKI1L"]])", R"({"sid":{"name":"ANEKI1L","info":null},"star":null})"},
        {rt<OfpProcedures>, R"({"star":"KOPUL2P"})",
         "error: invalid type: string \"KOPUL2P\", expected struct Procedure at line 1 column 17"},
        // Airports and crew.
        {rt<OfpAirport>, R"({"distance_nm":120,"minutes":-5,"elevation_ft":2147483647,"lat":1})",
         R"({"role":null,"icao":null,"iata":null,"name":null,"distance_nm":120.0,"minutes":-5,)"
         R"("fuel":null,"elevation_ft":2147483647,"runway_length":null})"},
        {rt<OfpAirport>, R"({"minutes":95.5})",
         "error: invalid type: floating point `95.5`, expected i32 at line 1 column 15"},
        {rt<OfpCrewMember>, R"(["CPT"])", R"({"role":"CPT","name":null,"initials":null})"},
        {rt<OfpCrewMember>, R"(["a","b","c","d"])", "error: trailing characters at line 1 column 14"},
        // Overflight costs: optional in the route, their list not.
        {rt<OverflightCosts>, R"({"currency":"EUR"})",
         R"({"currency":"EUR","total_overflight":null,"total_terminal":null,"by_fir":[]})"},
        {rt<OverflightCosts>, R"({"by_fir":null})",
         "error: invalid type: null, expected a sequence at line 1 column 14"},
        {rt<FirCost>, R"(["LSAS",118.5])", R"({"fir":"LSAS","distance_nm":118.5,"cost":null})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

// An empty array is a complete route, with `firs` and `points` as empty lists and
// `overflight_costs` as null. The route has eight places; of the nine elements sent in one case,
// the last begins at column 38 and is refused there. A null inside `points` fails because each
// element has to be a record.
TEST(FlightDocuments, OfpRouteAndPlan) {
    // A second `route` is refused even though the first was an empty object, so a member counts as
    // given by its name and not by its content. Names are matched by case: `Name` is unknown and
    // dropped, which leaves `name` empty. The fraction `.25` is written with three digits, `.250`,
    // after the move from +02:00 to UTC.
    const Case cases[] = {
        {rt<OfpRoute>, "[]",
         R"({"cruise_level":null,"description":null,"cost_index":null,"cruise_mach":null,)"
         R"("distance_nm":null,"firs":[],"overflight_costs":null,"points":[]})"},
        {rt<OfpRoute>, R"([360,"R",25,0.78,741,["EDGG"]])",
         R"({"cruise_level":360,"description":"R","cost_index":25,"cruise_mach":0.78,)"
         R"("distance_nm":741.0,"firs":["EDGG"],"overflight_costs":null,"points":[]})"},
        {rt<OfpRoute>, R"({"cruise_level":350.0})",
         "error: invalid type: floating point `350.0`, expected i32 at line 1 column 21"},
        {rt<OfpRoute>, R"({"overflight_costs":5})",
         "error: invalid type: integer `5`, expected struct OverflightCosts at line 1 column 21"},
        {rt<OfpRoute>, R"({"points":null})",
         "error: invalid type: null, expected a sequence at line 1 column 14"},
        {rt<OfpRoute>, R"({"points":[null]})",
         "error: invalid type: null, expected struct OfpRoutePoint at line 1 column 15"},
        {rt<OfpRoute>, "[null,null,null,null,null,[],null,[],null]",
         "error: trailing characters at line 1 column 38"},
        // The plan: nested documents may be missing but not null.
        {rt<OperationalFlightPlan>, R"({"times":null})",
         "error: invalid type: null, expected struct OfpTimes at line 1 column 13"},
        {rt<OperationalFlightPlan>, R"({"alternates":null})",
         "error: invalid type: null, expected a sequence at line 1 column 18"},
        {rt<OperationalFlightPlan>, R"({"procedures":null})",
         "error: invalid type: null, expected struct OfpProcedures at line 1 column 18"},
        {rt<OperationalFlightPlan>, R"({"crew":null})",
         "error: invalid type: null, expected a sequence at line 1 column 12"},
        {rt<OperationalFlightPlan>, R"({"route":{},"route":{}})",
         "error: duplicate field `route` at line 1 column 19"},
        {rt<OperationalFlightPlan>, "5",
         "error: invalid type: integer `5`, expected struct OperationalFlightPlan at line 1 column 1"},
        {rt<DocumentSource>, "[]", R"({"name":"","id":"","revision":null,"version":null})"},
        {rt<DocumentSource>, R"({"revision":"2026-03-01T08:45:00.25+02:00","Name":"x"})",
         R"({"name":"","id":"","revision":"2026-03-01T06:45:00.250Z","version":null})"},
        {rt<DocumentSource>, R"({"name":null})",
         "error: invalid type: null, expected a string at line 1 column 12"},
        {rt<DocumentSource>, R"({"version":3})",
         "error: invalid type: integer `3`, expected a string at line 1 column 12"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

// `{}` and `[]` must lead to the same plan, as both leave every member at its default. Of the long
// text only the start, the end and one seam in the middle are compared with fixed fragments.
TEST(FlightDocuments, EmptyPlanWritesEveryMember) {
    const auto written = test::round_trip<OperationalFlightPlan>("{}");
    EXPECT_EQ(written, test::round_trip<OperationalFlightPlan>("[]"));
    // A literal and a character pointer cannot be joined with `+`. Turning the first constant into
    // a `std::string` makes the whole chain string addition.
    const std::string expected_start =
        R"({"flight_id":null,"source":{"name":"","id":"","revision":null,"version":null},)"
        R"("flight_number":null,"registration":null,"aircraft_type":null,"departure":null,)"
        R"("destination":null,"alternates":[],"times":)" + std::string(kTimesEmpty) +
        R"(,"mass_unit":null,"fuel":{"trip":)" + kFigureEmpty;
    EXPECT_EQ(written.substr(0, expected_start.size()), expected_start);
    const std::string expected_end =
        R"("route":{"cruise_level":null,"description":null,"cost_index":null,"cruise_mach":null,)"
        R"("distance_nm":null,"firs":[],"overflight_costs":null,"points":[]},)"
        R"("procedures":{"sid":null,"star":null},"airports":[],"crew":[]})";
    // The sizes are unsigned, so for a shorter text the subtraction below would wrap to a huge
    // position and `substr` would throw. The ASSERT ends the test before that.
    ASSERT_GE(written.size(), expected_end.size());
    EXPECT_EQ(written.substr(written.size() - expected_end.size()), expected_end);
    // The seam between two sections: an empty `additional` list closes the fuel, and the weights
    // open with `zero_fuel`, itself a record of nulls. Neither the start nor the end fragment
    // reaches this far.
    EXPECT_NE(written.find(R"("additional":[]},"weights":{"zero_fuel":{"planned":null,)"),
              std::string::npos);
}

// The braces and capitals of the input are a spelling only: the id is held as a value and its text
// is made anew. An id from another source thus compares equal as text once it has passed through
// here.
TEST(FlightDocuments, PlanIdIsWrittenInLowerCase) {
    const auto plan = jio::read_record<OperationalFlightPlan>(
        R"({"flight_id":"{3F2B8C1E-7D4A-4E2B-9C1D-0A5E6F7B8C9D}","mass_unit":"st"})");
    // The id is optional, and using `->` on an empty one is undefined, so the test has to stop
    // here if it was not read.
    ASSERT_TRUE(plan.flight_id);
    EXPECT_EQ(plan.flight_id->to_string(), "3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d");
    // `st` comes back unchanged, neither converted nor rejected.
    EXPECT_EQ(plan.mass_unit, "st");
}

// `cg` is a text in `DryOperating` and a number in `CenteredMass`, so `"24.1"` and `24.1` each
// pass in one record and fail in the other. The two are not interchangeable, though both pair a
// mass with a `cg`.
TEST(FlightDocuments, Loadsheet) {
    // `edition` is an unsigned 32-bit number: -1 is below its range, 4294967296 is one above its
    // largest value, and both are an `invalid value`, while `3.0` is an `invalid type`. Figures
    // are not checked against each other: a cabin crew of 4 with 3 male and 3 female is written
    // back as sent.
    const Case cases[] = {
        {rt<DryOperating>, R"({"mass":41250.5,"cg":"24.1"})", R"({"mass":41250.5,"cg":"24.1"})"},
        {rt<DryOperating>, R"({"cg":24.1})",
         "error: invalid type: floating point `24.1`, expected a string at line 1 column 10"},
        {rt<CenteredMass>, R"({"cg":24.1})", R"({"mass":null,"cg":24.1})"},
        {rt<CenteredMass>, R"({"cg":"24.1"})",
         "error: invalid type: string \"24.1\", expected f64 at line 1 column 12"},
        {rt<WbFuel>, "[10742,200,6850]",
         R"({"on_board":10742.0,"taxi":200.0,"trip":6850.0,"density":null})"},
        {rt<WbFuel>, "[1,2,3,4,5]", "error: trailing characters at line 1 column 10"},
        {rt<WbPayload>, R"({"passengers":180,"extra":{"a":1}})",
         R"({"passengers":180,"passenger_mass":null,"cargo_mass":null,"traffic_load":null})"},
        {rt<WbPayload>, R"({"passengers":150.0})",
         "error: invalid type: floating point `150.0`, expected i32 at line 1 column 19"},
        {rt<CrewCount>, R"({"cockpit":2,"cabin":4,"cabin_male":3,"cabin_female":3})",
         R"({"cockpit":2,"cabin":4,"cabin_male":3,"cabin_female":3})"},
        {rt<WeightAndBalance>, R"({"dry_operating":null})",
         "error: invalid type: null, expected struct DryOperating at line 1 column 21"},
        {rt<WeightAndBalance>, R"({"edition":-1})",
         "error: invalid value: integer `-1`, expected u32 at line 1 column 13"},
        {rt<WeightAndBalance>, R"({"edition":4294967296})",
         "error: invalid value: integer `4294967296`, expected u32 at line 1 column 21"},
        {rt<WeightAndBalance>, R"({"edition":3.0})",
         "error: invalid type: floating point `3.0`, expected u32 at line 1 column 14"},
        {rt<WeightAndBalance>, R"({"crew":{"cabin":1},"crew":{}})",
         "error: duplicate field `crew` at line 1 column 26"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

// The array stops after the fifth place, `scheduled_departure`, so `edition` and what follows keep
// their defaults. The nested source stops early too, after its name and id.
TEST(FlightDocuments, LoadsheetArrayAndDefaults) {
    const auto sheet = jio::read_record<WeightAndBalance>(
        R"([null,["halvo","4711"],"kg","D-AKVA","2026-03-01T12:00:00+02:00"])");
    EXPECT_EQ(sheet.source.id, "4711");
    ASSERT_TRUE(sheet.scheduled_departure);
    // The offset is taken off: 12:00 at +02:00 is written as 10:00 in UTC.
    EXPECT_EQ(sheet.scheduled_departure->to_rfc3339(), "2026-03-01T10:00:00Z");
    // Not given means unset, which is not the same as an edition 0.
    EXPECT_FALSE(sheet.edition);
    // The capital M makes this an unknown name, so the unit is dropped and the result is the
    // loadsheet with nothing set. Its nested records are written as objects of nulls.
    const auto empty = test::round_trip<WeightAndBalance>(R"({"Mass_unit":"kg"})");
    EXPECT_EQ(empty,
              R"({"flight_id":null,"source":{"name":"","id":"","revision":null,"version":null},)"
              R"("mass_unit":null,"registration":null,"scheduled_departure":null,"edition":null,)"
              R"("checked_by":null,"dry_operating":{"mass":null,"cg":null},)"
              R"("zero_fuel":{"mass":null,"cg":null},"takeoff":{"mass":null,"cg":null},)"
              R"("fuel":{"on_board":null,"taxi":null,"trip":null,"density":null},)"
              R"("payload":{"passengers":null,"passenger_mass":null,"cargo_mass":null,)"
              R"("traffic_load":null},"crew":{"cockpit":null,"cabin":null,"cabin_male":null,)"
              R"("cabin_female":null},"cg_unit":null,"volume_unit":null,"balance_seating":null,)"
              R"("additional_info":null,"loadsheet_text":null})");
}

// All twelve members, unset, in the order in which they are written. It is expected for an empty
// array and also for a plan that came without `supplementary`.
constexpr const char* kSupplementaryEmpty =
    R"({"endurance":null,"persons_on_board":null,"emergency_radio":null,)"
    R"("survival_equipment":null,"life_jackets":null,"dinghies":null,"dinghy_capacity":null,)"
    R"("dinghy_cover":null,"dinghy_colour":null,"aircraft_colour_and_markings":null,)"
    R"("remarks":null,"pilot_in_command":null})";

// Numbers on the form are texts, so `"0342"` keeps its leading zero and a bare 150 or 1 is
// refused. An array of thirteen is one too long: twelve are read, and the thirteenth begins at
// column 50. A repeated `route` is refused although both values are the same.
TEST(FlightDocuments, AtcPlan) {
    const Case cases[] = {
        {rt<AtcSupplementary>, "[]", kSupplementaryEmpty},
        {rt<AtcSupplementary>, R"(["0342","168"])",
         R"({"endurance":"0342","persons_on_board":"168","emergency_radio":null,)"
         R"("survival_equipment":null,"life_jackets":null,"dinghies":null,"dinghy_capacity":null,)"
         R"("dinghy_cover":null,"dinghy_colour":null,"aircraft_colour_and_markings":null,)"
         R"("remarks":null,"pilot_in_command":null})"},
        {rt<AtcSupplementary>, R"({"persons_on_board":150})",
         "error: invalid type: integer `150`, expected a string at line 1 column 23"},
        {rt<AtcSupplementary>, R"(["a","b","c","d","e","f","g","h","i","j","k","l","m"])",
         "error: trailing characters at line 1 column 50"},
        {rt<AtcFlightPlan>, R"({"supplementary":null})",
         "error: invalid type: null, expected struct AtcSupplementary at line 1 column 21"},
        {rt<AtcFlightPlan>, R"({"alternates":["LEVC",null]})",
         "error: invalid type: null, expected a string at line 1 column 26"},
        {rt<AtcFlightPlan>, R"({"number_of_aircraft":1})",
         "error: invalid type: integer `1`, expected a string at line 1 column 23"},
        {rt<AtcFlightPlan>, R"({"route":"A","route":"A"})",
         "error: duplicate field `route` at line 1 column 20"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;

    // `ctot` is a full time with an offset, while `eobt` has to be accepted as the bare text
    // `0645`. The flight rules are kept as sent, here `Q`, without a check against a list of
    // letters.
    const auto plan = jio::read_record<AtcFlightPlan>(
        R"({"ctot":"2026-03-01T06:58:00+00:00","eobt":"0645","flight_rules":"Q"})");
    EXPECT_EQ(plan.ctot->to_rfc3339(), "2026-03-01T06:58:00Z");
    EXPECT_EQ(plan.flight_rules, "Q");
    // The input had no `supplementary`, yet the member is a record and is written as an object of
    // nulls. Null itself would be refused on reading.
    EXPECT_EQ(jio::write_record(plan.supplementary, jio::Layout::compact), kSupplementaryEmpty);
}

// The rows keep the order of the written record: `remarks` is the eleventh member in the empty
// text above and the eleventh row here, at index 10. A member added or moved in one place has to
// follow in the other.
TEST(FlightDocuments, SupplementaryRowsFollowTheDeclaredOrder) {
    AtcSupplementary s;
    s.remarks = "TCAS";
    const auto rows = atc_supplementary_rows(s);
    // Unset members get a row as well, so the count is 12 with only one text filled in. The ASSERT
    // also guards the indexes up to 11 used below.
    ASSERT_EQ(rows.size(), 12u);
    // The label is shorter than the member's name, `aircraft_colour_and_markings`; the row is
    // found by its place.
    EXPECT_STREQ(rows[9].label, "Aircraft colour");
    EXPECT_STREQ(rows[10].label, "Remarks");
    EXPECT_EQ(*rows[10].value, "TCAS");
    // `value` leads to an optional text, so one `*` reaches the optional. The check is that it is
    // empty, not that the row is lacking.
    EXPECT_FALSE(*rows[11].value);
}

}  // namespace
}  // namespace kelvra
