// The list_flights and get_flight results: rows and members from the hub's records, and
// their fit to the announced output schemas.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "core/failure.hpp"
#include "mcp/shape/get_flight.hpp"
#include "mcp/shape/list_flights.hpp"
#include "mcp/shape_test_support.hpp"
#include "support/sample_flight.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using test::expect_fits_schema;
using test::fixture_record;
using test::schema_document;

// For literals in this file only: the parse result is used unchecked, so the text must be valid
// RFC 3339.
UtcTime at(const char* text) { return parse_rfc3339(text)->utc; }

// The total is passed apart from the rows, so a test can make the two disagree or send a negative
// count, which a real page of rows could not show as easily.
FlightListResponse list_answer(const std::string& rows, std::int64_t total) {
    return jio::read_record<FlightListResponse>(R"({"flights":[)" + rows + R"(],"pagination":{"page":1,"per_page":25,"total":)" +
                                                std::to_string(total) + R"(,"total_pages":1}})");
}

// Holds a row with the optional members left out and the id in upper case, so one row serves both
// the null checks and the check on lower-case ids. Rows repeated from it share the same id.
const char* const kBareRow =
    R"({"id":"9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13","released":false,"phase":"scheduled",)"
    R"("exceptions_critical":2,"exceptions_warn":0})";

TEST(ListFlightsResult, SampleRowsKeepTheHubsOrderAndFitTheSchema) {
    const auto answer = fixture_record<FlightListResponse>("flights/list.json");
    // The end of the window carries 750 milliseconds on purpose: the window expected below ends at
    // 00:00:00Z, with the fraction cut off.
    const json result = flight_list_rows(answer, at("2026-06-15T00:00:00Z"), at("2026-06-17T00:00:00.750Z"));
    expect_fits_schema(result, schema_document("list_flights"));
    // Has to be an ASSERT: the loop below indexes the result by the hub's row count, and a const
    // json array must not be read past its end.
    ASSERT_EQ(result["flights"].size(), answer.flights.size());
    for (std::size_t i = 0; i < answer.flights.size(); ++i)
        EXPECT_EQ(result["flights"][i]["id"], answer.flights[i].id.to_string());
    // The two separate exception counters of a hub row come out joined in one open_exceptions
    // object.
    EXPECT_EQ(result["flights"][0], json::parse(R"({
        "aircraft_type":"A320","dep":"EDDF","dest":"LOWW","flight_number":"ZZ123","halvo_id":4711,
        "id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","open_exceptions":{"critical":0,"warn":1},
        "phase":"pre_flight","plan_status":"released","registration":"D-AZZA","released":true,
        "sta":"2026-06-15T08:00:00Z","std":"2026-06-15T06:30:00Z"})"));
    EXPECT_EQ(result["window"], json::parse(R"({"from":"2026-06-15T00:00:00Z","to":"2026-06-17T00:00:00Z"})"));
}

TEST(ListFlightsResult, AbsentMembersAreNullAndIdsLowerCase) {
    const json row = flight_list_rows(list_answer(kBareRow, 1), UtcTime(), UtcTime())["flights"][0];
    EXPECT_EQ(row, json::parse(R"({
        "aircraft_type":null,"dep":null,"dest":null,"flight_number":null,"halvo_id":null,
        "id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","open_exceptions":{"critical":2,"warn":0},
        "phase":"scheduled","plan_status":null,"registration":null,"released":false,"sta":null,"std":null})"));
    // A single row is not a whole result, so it is checked against the item schema taken out of
    // the list schema.
    expect_fits_schema(row, schema_document("list_flights")["properties"]["flights"]["items"]);
}

TEST(ListFlightsResult, TotalAndTruncatedFromThePageCounters) {
    struct Case { int rows; std::int64_t total; std::uint64_t shown_total; bool truncated; };
    for (const Case c : {Case{0, 0, 0, false}, Case{3, 40, 40, true}, Case{3, 3, 3, false}, Case{2, -5, 0, true},
                         Case{0, -1, 0, false}}) {
        std::string rows;
        // The comma goes before every row but the first, which keeps the array valid JSON; with no
        // rows the text stays empty and gives an empty list.
        for (int i = 0; i < c.rows; ++i) rows += (i ? "," : "") + std::string(kBareRow);
        const json result = flight_list_rows(list_answer(rows, c.total), UtcTime(), UtcTime());
        // A negative total from the hub is shown as 0, so -5 and -1 both give 0, while 40 and 3
        // pass unchanged. The shown value is unsigned, and a plain cast of -5 would turn into a
        // huge number.
        EXPECT_EQ(result["total"], c.shown_total) << c.total;
        EXPECT_EQ(result["truncated"], c.shown_total > static_cast<std::uint64_t>(c.rows)) << c.total;
        EXPECT_EQ(result["flights"].size(), static_cast<std::size_t>(c.rows));
        EXPECT_TRUE(result.contains("window"));
    }
}

TEST(ListFlightsArguments, FlightNumberFilter) {
    // Either case is accepted, letters are not required, and ten characters is the longest that
    // passes: ABCDEFGHIJ is allowed, and one letter more is refused below.
    for (const char* good : {"ZZ123", "zz123", "1", "ABCDEFGHIJ"}) EXPECT_NO_THROW(check_flight_number_filter(good)) << good;
    // The quoted column is what the message repeats of the input, at most its first 20 characters:
    // thirty Z and an exclamation mark shrink to twenty Z. The last case shows that characters are
    // counted, not bytes. Its letter takes two bytes in UTF-8, so a limit of 20 bytes would keep
    // ten of them and not twenty.
    const struct {
        std::string text;
        std::string quoted;
    } bad[] = {
        {"", ""},
        {"ZZ 123", "ZZ 123"},
        {"ZZ-123", "ZZ-123"},
        {"ABCDEFGHIJK", "ABCDEFGHIJK"},
        {"ZZ\x1b[2J123", "ZZ\x1b[2J123"},  // quoted as it is, control characters included
        {std::string(30, 'Z') + "!", std::string(20, 'Z')},
        {"\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9",
         "\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9\u00C9"},
    };
    for (const auto& c : bad) {
        try {
            check_flight_number_filter(c.text);
            ADD_FAILURE() << c.text;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::Usage);
            EXPECT_EQ(failure.message(),
                      "flight_number: '" + c.quoted + "' is not a flight number (letters and digits, at most 10)");
        }
    }
}

// Gives each caller its own copy, which the tests below change freely before shaping it.
CanonicalFlightDetail detail_4711() { return fixture_record<CanonicalFlightDetail>("flights/4711-detail.json"); }

TEST(GetFlightResult, SampleFlightWhole) {
    const auto changes = fixture_record<std::vector<PlanStatusChange>>("flights/4711-status-changes.json");
    const json result = shape_get_flight(detail_4711(), changes);
    // The crew appears only as a count, and the fuel and weight names lose the kg suffix they have
    // in the record, with weight_unit telling the unit instead. block_times is null as a whole
    // when the flight has no durations, not an object full of nulls.
    EXPECT_EQ(result, json::parse(R"({
        "aircraft_type":"A320","block_times":null,"callsign":"ZZX123","crew_count":3,"dep":"EDDF","dest":"LOWW",
        "eta":"2026-06-15T07:58:00Z","flight_number":"ZZ123","id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13",
        "phase":"pre_flight","phase_since":"2026-06-15T05:31:07Z","plan_status":"released",
        "planned_fuel":{"landing":2928.0,"ramp":6278.0,"taxi":200.0,"trip":3150.0},
        "planned_weights":{"tow":64478.0,"zfw":58400.0},"registration":"D-AZZA","released":true,
        "sid":"SOBRA1W","sources":[
          {"id":"4711","last_synced_at":"2026-06-15T05:58:12Z","name":"halvo","primary":true},
          {"id":"ZZ123-20260615-EDDF","last_synced_at":"2026-06-15T06:01:12Z","name":"tirna","primary":false}],
        "sta":"2026-06-15T08:00:00Z","star":"BAGSI2W","status_history":[
          {"at":"2026-06-15T05:31:07Z","event":"released","from":"planned","to":"released"},
          {"at":"2026-06-14T18:02:41Z","event":"appeared","from":null,"to":"planned"}],
        "std":"2026-06-15T06:30:00Z","weight_unit":"kg"})"));
    expect_fits_schema(result, schema_document("get_flight"));
}

TEST(GetFlightResult, StatusHistoryNullWhenTheHubCouldNotGiveIt) {
    // No value means the history could not be had, and gives null. An empty vector means there
    // were no changes, and gives an empty list. Folding the two together would hide a failed
    // lookup.
    EXPECT_TRUE(shape_get_flight(detail_4711(), std::nullopt)["status_history"].is_null());
    EXPECT_EQ(shape_get_flight(detail_4711(), std::vector<PlanStatusChange>{})["status_history"], json::array());
    // Only the new status is given, without a time or an old status, so at and from must be null.
    // The source and source_id of the change are not passed on.
    const auto change = jio::read_record<PlanStatusChange>(
        R"({"source":"halvo","source_id":"1","event":"appeared","new_status":"planned"})");
    EXPECT_EQ(shape_get_flight(detail_4711(), std::vector{change})["status_history"],
              json::parse(R"([{"at":null,"event":"appeared","from":null,"to":"planned"}])"));
}

TEST(GetFlightResult, CrewCountBlockTimesAndFigures) {
    // Only an array counts as a crew list: an empty one gives 0, anything else null. Taking the
    // size of the JSON value without testing its type would go wrong, since an object with one
    // member and a plain string both report a size of 1.
    const struct {
        const char* crew;
        json count;
    } crews[] = {{"[1,2,3]", 3}, {"[]", 0}, {"null", nullptr}, {R"({"a":1})", nullptr}, {R"("CPT")", nullptr}};
    for (const auto& c : crews) {
        auto flight = detail_4711();
        flight.crew = jio::RawJson::from_text(c.crew);
        const json result = shape_get_flight(flight, std::nullopt);
        EXPECT_EQ(result["crew_count"], c.count) << c.crew;
        expect_fits_schema(result, schema_document("get_flight"));
    }

    auto flight = detail_4711();
    // The optional must hold an object before its member can be set through the arrow. Once it
    // does, block_times is an object, and the three durations left unset are null inside it.
    flight.block_time_durations = BlockTimeDurations{};
    flight.block_time_durations->block_time_min = 95;
    flight.planned_fuel.taxi_kg.reset();
    // A NaN must end as null just like the taxi fuel that was reset, while the figures next to
    // them keep their values.
    flight.planned_weights.tow_kg = std::numeric_limits<double>::quiet_NaN();
    flight.sources.clear();
    const json result = shape_get_flight(flight, std::nullopt);
    EXPECT_EQ(result["block_times"],
              json::parse(R"({"block_time_min":95,"taxi_in_min":null,"taxi_out_min":null,"trip_time_min":null})"));
    EXPECT_EQ(result["planned_fuel"], json::parse(R"({"landing":2928.0,"ramp":6278.0,"taxi":null,"trip":3150.0})"));
    EXPECT_EQ(result["planned_weights"], json::parse(R"({"tow":null,"zfw":58400.0})"));
    EXPECT_EQ(result["sources"], json::array());
    expect_fits_schema(result, schema_document("get_flight"));
}

}  // namespace
}  // namespace kelvra::mcp
