// halvo search and history, refresh, weather, SIGMETs, airports, pre- and post-flight data.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/flight/airport.hpp"
#include "models/flight/flight_data.hpp"
#include "models/flight/source_flights.hpp"
#include "models/flight/weather.hpp"
#include "round_trip.hpp"

namespace kelvra {
namespace {

using test::Case;
using test::rt;

// Absent and null differ in these records. An absent `source_id` becomes an empty text, an absent
// `superseded` false, and an absent `flight_id` in `RefreshOutcome` a UUID of zeros, but null is
// refused for `superseded`, `recalculated` and that `flight_id`. Members that can be unset, such
// as the `flight_id` of a hit, do take null.
TEST(FlightAnswers, SearchAndLookUp) {
    // Arrays may stop early: three elements are enough for a hit of twelve members. Reading goes
    // from left to right and the first fault wins: `[null,{},false,null,null,null]` has one
    // element more than `RefreshOutcome` has members, yet the null in first place, ending at
    // column 5, is what is reported. A UUID in braces and capitals is accepted and written back
    // bare and in lower case.
    const Case cases[] = {
        {rt<FlightSearchHit>, "{}",
         R"({"source_id":"","flight_id":null,"superseded":false,"flight_number":null,)"
         R"("departure":null,"destination":null,"std":null,"sta":null,"registration":null,)"
         R"("aircraft_type":null,"released":false,"last_edit":null})"},
        {rt<FlightSearchHit>, R"(["4711","3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d",true])",
         R"({"source_id":"4711","flight_id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","superseded":true,)"
         R"("flight_number":null,"departure":null,"destination":null,"std":null,"sta":null,)"
         R"("registration":null,"aircraft_type":null,"released":false,"last_edit":null})"},
        {rt<FlightSearchHit>, R"({"flight_id":null,"superseded":null})",
         "error: invalid type: null, expected a boolean at line 1 column 35"},
        {rt<FlightSearchHit>, R"({"source_id":4711})",
         "error: invalid type: integer `4711`, expected a string at line 1 column 17"},
        // The search answer's flight number is not kept.
        {rt<FlightSearchResult>, R"({"source":"halvo","flight_number":"KV 1402","flights":[]})",
         R"({"source":"halvo","flights":[]})"},
        {rt<FlightSearchResult>, R"({"flights":[5]})",
         "error: invalid type: integer `5`, expected struct FlightSearchHit at line 1 column 13"},
        {rt<SourceRef>, R"(["halvo","4711"])", R"({"name":"halvo","id":"4711"})"},
        {rt<SourceRef>, R"(["halvo","4711",""])", "error: trailing characters at line 1 column 17"},
        {rt<SourceRef>, R"({"id":4711})",
         "error: invalid type: integer `4711`, expected a string at line 1 column 10"},
        {rt<SourceFlight>, "{}",
         R"({"id":"00000000-0000-0000-0000-000000000000","source":{"name":"","id":""},"superseded":false})"},
        {rt<SourceFlight>, R"({"source":null})",
         "error: invalid type: null, expected struct SourceRef at line 1 column 14"},
        {rt<RefreshOutcome>, R"({"previous_source_id":null,"message":null})",
         R"({"flight_id":"00000000-0000-0000-0000-000000000000","source":{"name":"","id":""},)"
         R"("recalculated":false,"previous_source_id":null,"message":null})"},
        {rt<RefreshOutcome>, R"({"recalculated":null})",
         "error: invalid type: null, expected a boolean at line 1 column 20"},
        {rt<RefreshOutcome>, R"({"flight_id":null})",
         "error: invalid type: null, expected a formatted UUID string at line 1 column 17"},
        {rt<RefreshOutcome>, R"(["{3F2B8C1E-7D4A-4E2B-9C1D-0A5E6F7B8C9D}",["halvo","4712"],true,"4711"])",
         R"({"flight_id":"3f2b8c1e-7d4a-4e2b-9c1d-0a5e6f7b8c9d","source":{"name":"halvo","id":"4712"},)"
         R"("recalculated":true,"previous_source_id":"4711","message":null})"},
        {rt<RefreshOutcome>, "[null,{},false,null,null,null]",
         "error: invalid type: null, expected a formatted UUID string at line 1 column 5"},
    };
    // Both texts are compared in full, so a changed wording or column of an error fails as much as
    // a changed member. The input is printed to tell which row of the table it was.
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

// The text depends on two members, and `flight_id` comes first: without it the answer is `no`,
// whatever `superseded` says. The steps change one member at a time and pass through all four
// combinations.
TEST(FlightAnswers, InHubColumn) {
    FlightSearchHit hit;
    // STREQ compares the characters; a plain EXPECT_EQ on C strings would compare their addresses.
    EXPECT_STREQ(in_hub_text(hit), "no");
    hit.superseded = true;
    EXPECT_STREQ(in_hub_text(hit), "no");
    // It is enough that an id is set. A default-built one counts, so the function asks for
    // presence and not for a particular value.
    hit.flight_id = Uuid();
    EXPECT_STREQ(in_hub_text(hit), "replaced");
    hit.superseded = false;
    EXPECT_STREQ(in_hub_text(hit), "yes");
}

// The array form of a row needs all nine places; with eight sent, `fetched_at` is the one lacking.
// This pagination has three members, without the `per_page` of the flight list's answer, so
// `[2,120,3]` is page 2, 120 in total, 3 pages.
TEST(FlightAnswers, History) {
    // `halvo_id` must be spelled as an integer: `123456.0` is refused although its value is whole.
    // A negative id passes; the row with -1 fails only for its missing `status`, noticed at the
    // closing brace, column 15.
    const Case cases[] = {
        {rt<FlightHistoryRow>, R"([4711,null,null,null,null,null,"planned",null])",
         "error: invalid length 8, expected struct FlightHistoryRow with 9 elements at line 1 column 46"},
        // Times are texts: carried as sent, never parsed.
        {rt<FlightHistoryRow>, R"([4711,null,null,"2026-03-01 06:45",null,null,"released",null,"yesterday"])",
         R"({"halvo_id":4711,"dep":null,"dest":null,"std":"2026-03-01 06:45","sta":null,)"
         R"("released":null,"status":"released","last_edit":null,"fetched_at":"yesterday"})"},
        {rt<FlightHistoryRow>, R"({"halvo_id":123456.0})",
         "error: invalid type: floating point `123456.0`, expected i64 at line 1 column 20"},
        {rt<FlightHistoryRow>, R"({"halvo_id":-1})", "error: missing field `status` at line 1 column 15"},
        {rt<HistoryPagination>, R"({"page":2,"total":120})",
         "error: missing field `total_pages` at line 1 column 22"},
        {rt<HistoryResponse>, R"({"flights":[]})", "error: missing field `pagination` at line 1 column 14"},
        {rt<HistoryResponse>, R"([[],[2,120,3]])",
         R"({"flights":[],"pagination":{"page":2,"total":120,"total_pages":3}})"},
        {rt<HistoryResponse>, R"([[]])",
         "error: invalid length 1, expected struct HistoryResponse with 2 elements at line 1 column 4"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

// `AirportWeather`, `Taf` and `Metar` need every place of their arrays, though in an object
// `metar` may simply be left out. `FlightWeatherReport` may stop early, down to `[]`, and then
// gets empty lists and an empty source. Its `flight_id` also takes null, unlike the one in
// `RefreshOutcome`.
TEST(FlightAnswers, Weather) {
    // A fault inside a nested record is told in the words of the inner type: the METAR array with
    // one element names `struct Metar with 2 elements`, not `AirportWeather`. TAF times such as
    // `0112 0500` are carried as text. The report has five places, so in the array of six the
    // error stands at column 19, where the sixth element begins.
    const Case cases[] = {
        {rt<AirportWeather>, R"({"role":"departure","icao":"EDDF","taf":null})",
         R"({"role":"departure","icao":"EDDF","taf":null,"metar":null})"},
        {rt<AirportWeather>, R"(["departure","EDDF"])",
         "error: invalid length 2, expected struct AirportWeather with 4 elements at line 1 column 20"},
        {rt<AirportWeather>, R"(["alternate_9","LEVC",[null,"TAF LEVC",null,null,null],["METAR LEVC"]])",
         "error: invalid length 1, expected struct Metar with 2 elements at line 1 column 69"},
        {rt<AirportWeather>, R"({"icao":"EDDF","role":"x","metar":{}})",
         "error: missing field `text` at line 1 column 36"},
        {rt<AirportWeather>, R"({"role":"x","icao":"EDDF","metar":5})",
         "error: invalid type: integer `5`, expected struct Metar at line 1 column 35"},
        {rt<AirportWeather>, R"({"icao":"EDDF"})", "error: missing field `role` at line 1 column 15"},
        {rt<Taf>, R"({"text":"TAF EDDF","issued_at":"0112 0500"})",
         R"({"kind":null,"text":"TAF EDDF","issued_at":"0112 0500","valid_from":null,"valid_to":null})"},
        {rt<Taf>, R"({"kind":"AMD"})", "error: missing field `text` at line 1 column 14"},
        {rt<Taf>, R"([null,"TAF",null,null])",
         "error: invalid length 4, expected struct Taf with 5 elements at line 1 column 22"},
        {rt<Metar>, R"(["METAR EDDF",null])", R"({"text":"METAR EDDF","observed_at":null})"},
        {rt<Sigmet>, R"({"fir":"LFMM","x":1})", "error: missing field `message` at line 1 column 20"},
        {rt<SigmetList>, "{}", "error: missing field `sigmets` at line 1 column 2"},
        {rt<SigmetList>, "[]",
         "error: invalid length 0, expected struct SigmetList with 1 element at line 1 column 2"},
        {rt<SigmetList>, R"({"sigmets":null})",
         "error: invalid type: null, expected a sequence at line 1 column 15"},
        {rt<FlightWeatherReport>, "[]",
         R"({"flight_id":null,"source":{"name":"","id":"","revision":null,"version":null},)"
         R"("airports":[],"firs":[],"adequate_airports":[]})"},
        {rt<FlightWeatherReport>, R"([null,{},[],["LSAS"],["LFML"]])",
         R"({"flight_id":null,"source":{"name":"","id":"","revision":null,"version":null},)"
         R"("airports":[],"firs":["LSAS"],"adequate_airports":["LFML"]})"},
        {rt<FlightWeatherReport>, "[null,{},[],[],[],[]]", "error: trailing characters at line 1 column 19"},
        {rt<FlightWeatherReport>, R"({"firs":[],"firs":[]})", "error: duplicate field `firs` at line 1 column 17"},
        {rt<FlightWeatherReport>, R"({"airports":null})",
         "error: invalid type: null, expected a sequence at line 1 column 16"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

// `icao` must be present and a text; absent and null give different errors. All eight places are
// needed in an array, so leaving out only `timezone`, the last, already fails. `lat` is a float
// and turns 50 into 50.0, while `elevation_ft` is an i32 and refuses 364.5.
TEST(FlightAnswers, Airport) {
    const Case cases[] = {
        {rt<AirportResponse>, R"({"icao":"LEPA","lat":50,"lon":null,"runways":[1]})",
         R"({"icao":"LEPA","iata":null,"name":null,"country":null,"lat":50.0,"lon":null,)"
         R"("elevation_ft":null,"timezone":null})"},
        {rt<AirportResponse>, R"({"icao":"LEPA","elevation_ft":364.5})",
         "error: invalid type: floating point `364.5`, expected i32 at line 1 column 35"},
        {rt<AirportResponse>, R"({"icao":null})", "error: invalid type: null, expected a string at line 1 column 12"},
        {rt<AirportResponse>, R"({"iata":"PMI"})", "error: missing field `icao` at line 1 column 14"},
        {rt<AirportResponse>, R"(["LEPA",null,null,null,null,null,null])",
         "error: invalid length 7, expected struct AirportResponse with 8 elements at line 1 column 38"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

// Expected both for an empty object and for the shortest array that is accepted. `pireps` is
// written as a count but must be a list when read, so this text could not be fed back as input.
constexpr const char* kPostFlightEmpty =
    R"({"aobt":null,"atot":null,"aldt":null,"aibt":null,"fuel_burn_kg":null,)"
    R"("fuel_remaining_kg":null,"actual_taxi_fuel_kg":null,"delay_codes":[],)"
    R"("total_delay_min":null,"pireps":0,"value_sources":{}})";

// Array places differ in whether they may be absent. `delay_codes`, `pireps` and `value_sources`
// may, since they fall back to empty; the nullable figures need an explicit null. Seven nulls stop
// before `delay_codes`, the eighth place, which is passed over. `total_delay_min`, the ninth, is
// then the first one needed, so the error says length 8. Nine elements are enough, because only
// `pireps` and `value_sources` follow.
TEST(FlightAnswers, PostAndPreFlightData) {
    // The PIREP count covers the outer elements only: an object, an empty array and a text make 3,
    // whatever they hold. Lists and the map may be absent but not null. A delay of -5 minutes is
    // kept as sent. An entry of `value_sources` is a record of one member, so `["crew"]` is read
    // like `{"source":"crew"}` and written as the object.
    const Case cases[] = {
        {rt<PostFlightData>, "{}", kPostFlightEmpty},
        {rt<PostFlightData>, "[null,null,null,null,null,null,null,[],null]", kPostFlightEmpty},
        {rt<PostFlightData>, "[null,null,null,null,null,null,null]",
         "error: invalid length 8, expected struct PostFlightData with 11 elements at line 1 column 36"},
        {rt<PostFlightData>, "[]",
         "error: invalid length 0, expected struct PostFlightData with 11 elements at line 1 column 2"},
        {rt<PostFlightData>, "5",
         "error: invalid type: integer `5`, expected struct PostFlightData at line 1 column 1"},
        // Only the number of PIREPs is kept.
        {rt<PostFlightData>, R"({"pireps":[{"a":[1,{"b":2}]},[],"x"],"fuel_burn_kg":2400})",
         R"({"aobt":null,"atot":null,"aldt":null,"aibt":null,"fuel_burn_kg":2400.0,)"
         R"("fuel_remaining_kg":null,"actual_taxi_fuel_kg":null,"delay_codes":[],)"
         R"("total_delay_min":null,"pireps":3,"value_sources":{}})"},
        {rt<PostFlightData>, R"({"pireps":null})",
         "error: invalid type: null, expected a sequence at line 1 column 14"},
        {rt<PostFlightData>, R"({"delay_codes":null})",
         "error: invalid type: null, expected a sequence at line 1 column 19"},
        {rt<PostFlightData>, R"({"value_sources":null})",
         "error: invalid type: null, expected a map at line 1 column 21"},
        {rt<PostFlightData>, R"({"total_delay_min":12.5})",
         "error: invalid type: floating point `12.5`, expected i32 at line 1 column 23"},
        {rt<PostFlightData>, R"({"delay_codes":[5]})",
         "error: invalid type: integer `5`, expected struct DelayCode at line 1 column 17"},
        {rt<PostFlightData>, R"({"value_sources":{"aobt":{}}})",
         "error: missing field `source` at line 1 column 27"},
        {rt<PostFlightData>, R"({"value_sources":{"aobt":[]}})",
         "error: invalid length 0, expected struct ValueSource with 1 element at line 1 column 27"},
        {rt<DelayCode>, R"({"code":"93","duration_min":-5})", R"({"code":"93","duration_min":-5})"},
        {rt<DelayCode>, R"(["93"])",
         "error: invalid length 1, expected struct DelayCode with 2 elements at line 1 column 6"},
        {rt<PreFlightData>, R"({"actual_pax":158,"uplift_kg":null,"value_sources":{"actual_pax":["crew"]}})",
         R"({"uplift_kg":null,"planned_landing_fuel_kg":null,"actual_zfw_kg":null,"actual_tow_kg":null,)"
         R"("actual_pax":158,"actual_cargo_kg":null,"value_sources":{"actual_pax":{"source":"crew"}}})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.in), c.out) << c.in;
}

// A repeated name is an error among a record's own members, but `value_sources` is a map with free
// names, where the later entry replaces the earlier one. `aobt` is sent first as crew, then as
// tirna, with `aibt` between them to show that its neighbour is left alone.
TEST(FlightAnswers, ValueSourceGivenTwiceKeepsTheLater) {
    // Read straight into the record, without the round trip, so that the map itself can be looked
    // into.
    const auto data = jio::read_record<PostFlightData>(
        R"({"value_sources":{"aobt":{"source":"crew"},"aibt":["tirna"],"aobt":{"source":"tirna"}}})");
    // Three entries were sent under two names, so two remain.
    ASSERT_EQ(data.value_sources.size(), 2u);
    // `at` throws for a name that is not there, so a lost entry fails the test instead of giving
    // an empty source.
    EXPECT_EQ(data.value_sources.at("aobt").source, "tirna");
    EXPECT_EQ(data.value_sources.at("aibt").source, "tirna");
}

}  // namespace
}  // namespace kelvra
