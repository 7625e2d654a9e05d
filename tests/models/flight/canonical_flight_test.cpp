// The canonical flight in full, the flight list rows, route rows and status changes.
#include <gtest/gtest.h>

#include <string>

#include "models/flight/canonical_flight.hpp"
#include "models/flight/flight_list.hpp"
#include "models/flight/flight_list_response.hpp"
#include "round_trip.hpp"

namespace kelvra {
namespace {

using test::Case;
using test::rt;

// The required members of a canonical flight detail; `extra` is spliced in front of them.
std::string detail(const std::string& extra = "", const std::string& crew = "[]") {
    // `extra` has to be empty or end in a comma, because the `id` member follows it directly.
    // `crew` is pasted in as raw JSON. A member given in `extra` that the fixed text also holds
    // makes a duplicate, which one case in DetailMembers relies on.
    return "{" + extra +
           R"("id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","released":true,"phase":"landed",)"
           R"("phase_updated_at":"2026-03-01T08:50:00Z","crew":)" + crew + R"(,"planned_fuel":{},)"
           R"("planned_weights":{},"weight_unit":"kg","sources":[],)"
           R"("created_at":"2026-02-27T18:00:04Z","updated_at":"2026-03-01T09:05:12Z"})";
}

// Gives the record as written back, or a text starting with `error: ` when reading fails, so a
// case can compare either outcome as a plain string.
std::string read_detail(const std::string& json) {
    return test::round_trip<CanonicalFlightDetail>(json);
}

// The input adds one unknown member with nested content, which must be read over and left out.
// Absent optional members come back as explicit nulls, and the empty fuel and weight objects are
// filled out with their own. The whole text is compared, so a changed order of members fails here
// even where no value changes.
TEST(CanonicalFlight, MinimalDetailWritesAllMembersInOrder) {
    EXPECT_EQ(read_detail(detail(R"("newer_hub_field":{"x":[1]},)")),
              R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","dep":null,"dest":null,"std":null,)"
              R"("sta":null,"eta":null,"callsign":null,"flight_number":null,)"
              R"("airline_iata_code":null,"aircraft_reg":null,"aircraft_type":null,"gufi":null,)"
              R"("released":true,"phase":"landed","phase_updated_at":"2026-03-01T08:50:00Z",)"
              R"("crew":[],"planned_fuel":{"trip_kg":null,"ramp_kg":null,"taxi_kg":null,)"
              R"("landing_kg":null},"planned_weights":{"zfw_kg":null,"tow_kg":null},)"
              R"("weight_unit":"kg","sid_name":null,"sid_info":null,"star_name":null,)"
              R"("star_info":null,"block_time_durations":null,"plan_status":null,"sources":[],)"
              R"("created_at":"2026-02-27T18:00:04Z","updated_at":"2026-03-01T09:05:12Z"})");
}

// The column in an error is the character the reader had reached. With `"crew":null,` in front,
// the second `crew` key closes at column 138 and is refused there, before its value is read. A
// missing member shows only when its object closes: column 72 is the brace that ends the inner
// source object, not the end of the record.
TEST(CanonicalFlight, DetailMembers) {
    // `crew` may be null but not absent, `planned_fuel` refuses null, and `block_time_durations`
    // may be either. Nested records are also taken as arrays by position, so `[null,null,null,95]`
    // puts 95 in `block_time_min`, the fourth member. A time is moved to UTC: 08:45 at +02:00 is
    // written as 06:45Z.
    const struct {
        std::string in;
        std::string expect;  // a fragment of the written record, or the error
    } cases[] = {
        {detail(R"("std":"2026-03-01T08:45:00+02:00",)"), R"("std":"2026-03-01T06:45:00Z")"},
        {detail(R"("plan_status":"frozen",)"), R"("plan_status":"frozen")"},
        {detail(R"("block_time_durations":null,)"), R"("block_time_durations":null)"},
        {detail(R"("block_time_durations":[null,null,null,95],)"),
         R"("block_time_durations":{"taxi_out_min":null,"trip_time_min":null,"taxi_in_min":null,"block_time_min":95})"},
        {R"({"crew":null,"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","released":false,"phase":"x",)"
         R"("phase_updated_at":"2026-03-01T08:50:00Z","planned_fuel":[1,2,3,4],)"
         R"("planned_weights":[null,null],"weight_unit":"t","created_at":"2026-02-27T18:00:04Z",)"
         R"("updated_at":"2026-02-27T18:00:04Z","sources":[["halvo","4711",true,"2026-03-01T05:10:00Z"]]})",
         R"("crew":null,"planned_fuel":{"trip_kg":1.0,"ramp_kg":2.0,"taxi_kg":3.0,"landing_kg":4.0})"},
        // crew is written as read, its objects sorted by name, a repeated name keeping the last.
        {detail("", R"([{"initials":"JEB","crew_type":"CPT","crew_name":"J","crew_name":"Jonas Ebner"},7])"),
         R"("crew":[{"crew_name":"Jonas Ebner","crew_type":"CPT","initials":"JEB"},7],)"},
        {detail(R"("crew":null,)"), "error: duplicate field `crew` at line 1 column 138"},
        {R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","released":true,"phase":"x",)"
         R"("phase_updated_at":"2026-03-01T08:50:00Z","planned_fuel":{},"planned_weights":{},)"
         R"("weight_unit":"kg","sources":[],"created_at":"2026-02-27T18:00:04Z",)"
         R"("updated_at":"2026-02-27T18:00:04Z"})",
         "error: missing field `crew` at line 1 column 258"},
        {R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","planned_fuel":null})",
         "error: invalid type: null, expected struct PlannedFuel at line 1 column 64"},
        {detail(R"("sources":[{"source_name":"halvo","source_id":"4711","is_primary":true}],)"),
         "error: missing field `last_synced_at` at line 1 column 72"},
    };
    for (const auto& c : cases) {
        const auto out = read_detail(c.in);
        // `rfind` with position 0 matches only at the start, so this asks whether the expectation
        // begins with `error:`. Errors are compared whole, column included; for a written record
        // it is enough that the fragment occurs.
        if (c.expect.rfind("error:", 0) == 0)
            EXPECT_EQ(out, c.expect) << c.in;
        else
            EXPECT_NE(out.find(c.expect), std::string::npos) << c.in << "\n" << out;
    }
}

TEST(CanonicalFlight, BadIdNamesTheUuidParser) {
    const auto out = read_detail(R"({"id":"3f2b8c1e"})");
    // Only the fixed start and the position are checked, so another wording of the parser's own
    // reason does not fail the test. Column 16 is the closing quote of the short id: the text is
    // read in full before it is parsed.
    EXPECT_EQ(out.rfind("error: UUID parsing failed: ", 0), 0u) << out;
    EXPECT_NE(out.find(" at line 1 column 16"), std::string::npos) << out;
}

// In array form members are matched by position. The number in `invalid length` counts the places
// before the one reported, not the elements sent: 24 are sent, place 25 (`plan_status`) may be
// absent, place 26 (`sources`) is needed, so 25 is named.
TEST(CanonicalFlight, DetailArrayForm) {
    // 24 elements: plan_status is passed over, the missing `sources` is reported.
    std::string a = R"(["3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d")";
    // Eleven nulls stand for `dep` to `gufi`; with the id they fill the first 12 of 28 places. The
    // seven values and five nulls appended next bring the count to 24.
    for (int i = 1; i < 12; ++i) a += ",null";
    a += R"(,true,"landed","2026-03-01T08:50:00Z",[],{},{},"kg",null,null,null,null,null])";
    EXPECT_EQ(read_detail(a),
              "error: invalid length 25, expected struct CanonicalFlightDetail with 28 elements "
              "at line 1 column " + std::to_string(a.size()));
    // Dropping the closing bracket lets the same text be continued. The four values added are
    // `plan_status`, `sources` and the two times, which makes 28.
    a.pop_back();
    a += R"(,"released",[],"2026-02-27T18:00:04Z","2026-02-27T18:00:04Z"])";
    EXPECT_NE(read_detail(a).find(R"("plan_status":"released","sources":[])"), std::string::npos);
}

// Object and array form differ in what may be missing. `{}` is a full `PlannedFuel` of nulls, but
// `[1]` is refused for `PlannedWeights`, whose array must give both places. `PlanStatusChange` is
// looser: its array may stop after three of six. A surplus element is reported where it begins:
// the 3 in `[1,2,3]` is column 6.
TEST(CanonicalFlight, NestedRecords) {
    const Case cases[] = {
        {rt<PlannedWeights>, R"({"zfw_kg":61000,"extra":true})", R"({"zfw_kg":61000.0,"tow_kg":null})"},
        {rt<PlannedWeights>, "[1]",
         "error: invalid length 1, expected struct PlannedWeights with 2 elements at line 1 column 3"},
        {rt<PlannedWeights>, "[1,2,3]", "error: trailing characters at line 1 column 6"},
        {rt<PlannedWeights>, "null",
         "error: invalid type: null, expected struct PlannedWeights at line 1 column 4"},
        {rt<PlannedFuel>, "{}", R"({"trip_kg":null,"ramp_kg":null,"taxi_kg":null,"landing_kg":null})"},
        {rt<BlockTimeDurations>, "[14,119,6]",
         "error: invalid length 3, expected struct BlockTimeDurations with 4 elements at line 1 column 10"},
        {rt<FlightSource>, R"(["tirna","KV1402",false,"2026-03-01T09:05:12.250+00:00"])",
         R"({"source_name":"tirna","source_id":"KV1402","is_primary":false,)"
         R"("last_synced_at":"2026-03-01T09:05:12.250Z"})"},
        {rt<FlightPhaseResponse>, R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","phase":"airborne"})",
         "error: missing field `phase_updated_at` at line 1 column 64"},
        {rt<FlightPhaseResponse>, R"(["3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","airborne"])",
         "error: invalid length 2, expected struct FlightPhaseResponse with 3 elements at line 1 column 51"},
        // Status changes: every member may be missing, texts refuse null.
        {rt<PlanStatusChange>, "{}",
         R"({"source":"","source_id":"","event":"","old_status":null,"new_status":"","detected_at":null})"},
        {rt<PlanStatusChange>, R"(["halvo","4711","released"])",
         R"({"source":"halvo","source_id":"4711","event":"released","old_status":null,"new_status":"","detected_at":null})"},
        {rt<PlanStatusChange>, R"({"old_status":null,"event":null})",
         "error: invalid type: null, expected a string at line 1 column 31"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

// A status change that cannot be read is set aside in its place; the list itself must still
// be a list.
TEST(CanonicalFlight, StatusChangeListSetsAsideWhatCannotBeRead) {
    const StatusChangeList list =
        read_status_change_list(R"([{"event":"released"},{"event":null},["halvo"],"x",{"event":"a\u00e9"}])");
    // An ASSERT, here and for `skipped`, because the indexing that follows would run past the end
    // of a shorter list.
    ASSERT_EQ(list.changes.size(), 3u);
    // The index counts only the changes that were read, so 2 is the fifth element sent. Its last
    // letter must come out as two UTF-8 bytes.
    EXPECT_EQ(list.changes[2].event, "a\xC3\xA9");
    ASSERT_EQ(list.skipped.size(), 2u);
    // `place` counts from one over the list as sent, unlike the indexes into `changes`.
    EXPECT_EQ(list.skipped[0].place, 2u);
    EXPECT_EQ(list.skipped[1].place, 4u);
    std::string sent;
    // Rebuilds the sent order from the two lists. The first callback gets an index from zero into
    // `changes`, the second the skipped element itself. With places 2 and 4 skipped, the changes
    // read fill places 1, 3 and 5, so index 1 falls between the two skipped ones.
    in_sent_order(
        list.changes.size(), list.skipped, [&](std::size_t i) { sent += "read " + std::to_string(i) + ", "; },
        [&](const SkippedElement& element) { sent += "skipped " + std::to_string(element.place) + ", "; });
    EXPECT_EQ(sent, "read 0, skipped 2, read 1, skipped 4, read 2, ");
    // Faults of the list as a whole throw, even after good elements: `[{},` holds one and still
    // gives no list. For a map the column is 0, because the type is refused before its brace is
    // consumed.
    for (const auto& [body, message] :
         {std::pair<std::string, std::string>{R"({"event":"x"})", "invalid type: map, expected a sequence at line 1 column 0"},
          {"[{}] x", "trailing characters at line 1 column 6"},
          {"[{},", "EOF while parsing a value at line 1 column 4"}}) {
        try {
            (void)read_status_change_list(body);
            // Reached only if nothing was thrown; without it a body that is wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << body;
        } catch (const jio::ReadError& e) {
            EXPECT_EQ(e.what(), message) << body;
        }
    }
}

// In an array the places up to `phase`, the ninth, must be filled, while the five behind it may be
// absent: nine elements are enough, eight give `invalid length 8`. A repeated `phase` is refused
// as soon as the second key is read, before the missing `id` would be noticed.
TEST(FlightList, ListItems) {
    // The exception counts fall back to 0 when absent, yet `exceptions_warn` refuses null. The
    // refused `halvo_id` is one above the largest signed 64-bit value and must fail rather than
    // wrap. `gufi` belongs to the detail record, so the list item drops it.
    const Case cases[] = {
        {rt<CanonicalFlightListItem>,
         R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","released":true,"phase":"boarding","gufi":"x"})",
         R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","dep":null,"dest":null,"std":null,"sta":null,)"
         R"("flight_number":null,"aircraft_reg":null,"released":true,"phase":"boarding",)"
         R"("aircraft_type":null,"halvo_id":null,"plan_status":null,"exceptions_critical":0,)"
         R"("exceptions_warn":0})"},
        {rt<CanonicalFlightListItem>,
         R"(["3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","EDDF","LEPA","2026-03-01T12:00:00+02:00",null,"KV 1402","D-AKVA",false,"scheduled"])",
         R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","dep":"EDDF","dest":"LEPA",)"
         R"("std":"2026-03-01T10:00:00Z","sta":null,"flight_number":"KV 1402","aircraft_reg":"D-AKVA",)"
         R"("released":false,"phase":"scheduled","aircraft_type":null,"halvo_id":null,)"
         R"("plan_status":null,"exceptions_critical":0,"exceptions_warn":0})"},
        {rt<CanonicalFlightListItem>,
         R"(["3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d",null,null,null,null,null,null,false])",
         "error: invalid length 8, expected struct CanonicalFlightListItem with 14 elements at line 1 column 76"},
        {rt<CanonicalFlightListItem>,
         R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","released":true,"phase":"x","exceptions_warn":null})",
         "error: invalid type: null, expected i64 at line 1 column 95"},
        {rt<CanonicalFlightListItem>,
         R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","released":true,"phase":"x","halvo_id":9223372036854775808})",
         "error: invalid value: integer `9223372036854775808`, expected i64 at line 1 column 103"},
        {rt<CanonicalFlightListItem>, R"({"phase":"x","phase":"x"})",
         "error: duplicate field `phase` at line 1 column 20"},
        {rt<CanonicalFlightListItem>, R"({"id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","phase":"x"})",
         "error: missing field `released` at line 1 column 57"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

TEST(FlightList, ListIsWrittenPretty) {
    std::string out;
    jio::Writer empty(out, jio::Layout::pretty);
    // An empty list stays `[]` on one line even in the pretty layout.
    serialize_canonical_flight_list(empty, {});
    EXPECT_EQ(out, "[]");

    // Members left unset must still be written: the id as zeros, `released` as false,
    // `exceptions_warn` as 0. Giving only `exceptions_critical` a value shows that the two counts
    // are not mixed up.
    CanonicalFlightListItem item;
    item.halvo_id = -5;
    item.phase = "scheduled";
    item.exceptions_critical = 2;
    // Both writers share `out`; emptying it leaves only the second list for the comparison.
    out.clear();
    jio::Writer w(out, jio::Layout::pretty);
    serialize_canonical_flight_list(w, {item});
    EXPECT_EQ(out,
              "[\n  {\n    \"id\": \"00000000-0000-0000-0000-000000000000\",\n"
              "    \"dep\": null,\n    \"dest\": null,\n    \"std\": null,\n    \"sta\": null,\n"
              "    \"flight_number\": null,\n    \"aircraft_reg\": null,\n"
              "    \"released\": false,\n    \"phase\": \"scheduled\",\n"
              "    \"aircraft_type\": null,\n    \"halvo_id\": -5,\n    \"plan_status\": null,\n"
              "    \"exceptions_critical\": 2,\n    \"exceptions_warn\": 0\n  }\n]");
}

// An array for `pagination` is read as page, per_page, total, total_pages and written back as an
// object. Both members of the answer are needed in either form, and `flights` may be empty but not
// null.
TEST(FlightList, ListAnswer) {
    const Case cases[] = {
        {rt<FlightListResponse>, R"({"flights":[],"pagination":[1,50,0,0],"extra":1})",
         R"({"flights":[],"pagination":{"page":1,"per_page":50,"total":0,"total_pages":0}})"},
        {rt<FlightListResponse>, R"({"flights":[]})", "error: missing field `pagination` at line 1 column 14"},
        {rt<FlightListResponse>, "[[]]",
         "error: invalid length 1, expected struct FlightListResponse with 2 elements at line 1 column 4"},
        {rt<FlightListResponse>, R"({"flights":null,"pagination":{}})",
         "error: invalid type: null, expected a sequence at line 1 column 15"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

// `sequence` is needed, while an object with only it and `lat` is enough; the array form needs all
// 13 places. `lat` takes the whole number 50 and writes 50.0, whereas `fl` is an i32 and refuses
// 350.5 instead of rounding it.
TEST(FlightList, RouteRows) {
    // Where an error is placed depends on the value: a wrong number is reported at its last
    // character, a wrong map before its brace. In `{"points":{}}` column 10 is therefore the
    // colon.
    const Case cases[] = {
        {rt<RoutePointRow>, R"({"sequence":3,"lat":50})",
         R"({"sequence":3,"ident":null,"lat":50.0,"lon":null,"fl":null,"fir":null,)"
         R"("leg_dist_nm":null,"leg_time_min":null,"fuel_remaining_kg":null,"fuel_flow_kgh":null,)"
         R"("leg_fuel_kg":null,"wind_comp":null,"mora":null})"},
        {rt<RoutePointRow>, R"({"ident":"ANEKI"})", "error: missing field `sequence` at line 1 column 17"},
        {rt<RoutePointRow>, R"({"sequence":1,"fl":350.5})",
         "error: invalid type: floating point `350.5`, expected i32 at line 1 column 24"},
        {rt<RoutePointRow>, R"([1,"ANEKI"])",
         "error: invalid length 2, expected struct RoutePointRow with 13 elements at line 1 column 11"},
        {rt<RouteResponse>, R"({"canonical_id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","points":[]})",
         R"({"canonical_id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","points":[]})"},
        {rt<RouteResponse>, R"({"canonical_id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d"})",
         "error: missing field `points` at line 1 column 55"},
        {rt<RouteResponse>, R"({"points":{}})",
         "error: invalid type: map, expected a sequence at line 1 column 10"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace kelvra
