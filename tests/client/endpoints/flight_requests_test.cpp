// What each flight endpoint operation puts on the wire, read back from the stand-in hub's
// request log: method, path, raw query, body and headers.
#include <optional>
#include <string>

#include "client/endpoints/airport_endpoints.hpp"
#include "client/endpoints/document_endpoints.hpp"
#include "client/endpoints/endpoint_hub.hpp"
#include "client/endpoints/flight_endpoints.hpp"
#include "client/endpoints/notam_endpoints.hpp"
#include "client/endpoints/source_flight_endpoints.hpp"
#include "client/endpoints/weather_endpoints.hpp"
#include "support/exact_request.hpp"

namespace kelvra::test {
namespace {

// The text must be a well-formed UUID, because the parse result is dereferenced without a check.
// That suits the literals used here.
Uuid id_of(const char* text) { return *Uuid::parse(text); }

// A std::string, so that the rows can build paths with +; it has to be defined before the table
// that reads it.
const std::string kId4711 = kFlight4711;

// A row names the case, makes one call and gives the method, path and raw query it must produce;
// an empty query string means that none is sent. Values are form-encoded in the query, so a space
// becomes + and the comma between codes %2C, whereas a slash inside a path id becomes %2F. Rows
// ending in kHubRefuses send values the hub turns down, and there the request alone counts.
const RequestCase kCases[] = {
    {"search", [](auto& c) { search_source_flights(c, "ZZ123"); },
     "GET", "/v1/sources/halvo/flights", "flight_number=ZZ123"},
    {"search_text_as_given", [](auto& c) { search_source_flights(c, " zz 123"); },
     "GET", "/v1/sources/halvo/flights", "flight_number=+zz+123"},
    {"source_flight", [](auto& c) { get_source_flight(c, "4711"); },
     "GET", "/v1/sources/halvo/flights/4711", ""},
    {"list_without_filters", [](auto& c) { list_flights(c, FlightListQuery{}); },
     "GET", "/v1/flights", "page=1&per_page=50"},
    {"list_one_filter", [](auto& c) {
         // Only the phase is set, so the query must carry the default paging and none of the other
         // filters, not even as empty pairs.
         FlightListQuery q;
         q.phase = "airborne";
         list_flights(c, q);
     },
     "GET", "/v1/flights", "page=1&per_page=50&phase=airborne"},
    {"list_every_filter_in_order", [](auto& c) {
         // Filled by position, so the values follow the declaration order of FlightListQuery, with
         // page and page size last. On the wire those two come first. Since the values all differ,
         // two swapped fields would show up in the query.
         FlightListQuery q{"2026-06-15T00:00:00Z", "2026-06-16T00:00:00Z", "EDDF", "LOWW", "pre_flight", "ZZ123", 2,
                           10};
         list_flights(c, q);
     },
     "GET", "/v1/flights",
     "page=2&per_page=10&from=2026-06-15T00%3A00%3A00Z&to=2026-06-16T00%3A00%3A00Z&dep=EDDF&dest=LOWW"
     "&phase=pre_flight&flight_number=ZZ123"},
    {"list_empty_filter_is_sent", [](auto& c) {
         // An empty string counts as a filter that was given and is sent as "dep="; only an unset
         // one is left out, as the case without filters shows.
         FlightListQuery q;
         q.dep = "";
         list_flights(c, q);
     },
     "GET", "/v1/flights", "page=1&per_page=50&dep="},
    {"flight", [](auto& c) { get_flight(c, kFlight4711); }, "GET", "/v1/flights/" + kId4711, ""},
    {"flight_id_stays_one_segment", [](auto& c) { get_flight(c, "../tenant?x#y"); },
     "GET", "/v1/flights/..%2Ftenant%3Fx%23y", "", "", kHubRefuses},
    {"status_changes_lower_case_id", [](auto& c) { list_status_changes(c, id_of("9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13"), 5); },
     "GET", "/v1/flights/" + kId4711 + "/status-changes", "per_page=5"},
    {"weather", [](auto& c) { get_flight_weather(c, id_of(kFlight4711)); },
     "GET", "/v1/flights/" + kId4711 + "/weather", ""},
    {"refresh", [](auto& c) { refresh_flight(c, id_of(kFlight4711)); },
     "POST", "/v1/flights/" + kId4711 + "/refresh", ""},
    {"wb_without_unit", [](auto& c) { get_weight_and_balance(c, id_of(kFlight4711), std::nullopt); },
     "GET", "/v1/flights/" + kId4711 + "/weight-and-balance", ""},
    {"wb_in_pounds", [](auto& c) { get_weight_and_balance(c, id_of(kFlight4711), "lb"); },
     "GET", "/v1/flights/" + kId4711 + "/weight-and-balance", "mass_unit=lb"},
    {"atc_plan", [](auto& c) { get_atc_plan(c, id_of(kFlight4711)); },
     "GET", "/v1/flights/" + kId4711 + "/atc-plan", ""},
    {"ofp", [](auto& c) { get_ofp(c, id_of(kFlight4711)); }, "GET", "/v1/flights/" + kId4711 + "/ofp", ""},
    {"source_ofp", [](auto& c) { get_source_ofp(c, "4799"); }, "GET", "/v1/sources/halvo/flights/4799/ofp", ""},
    {"airport", [](auto& c) { get_airport(c, "EDDF"); }, "GET", "/v1/airports/EDDF", ""},
    {"airport_case_kept", [](auto& c) { get_airport(c, "eddf"); }, "GET", "/v1/airports/eddf", ""},
    {"airport_code_stays_one_segment", [](auto& c) { get_airport(c, "ED/DF"); },
     "GET", "/v1/airports/ED%2FDF", "", "", kHubRefuses},
    {"notams_for_firs", [](auto& c) { notams_for_firs(c, {"OMAE", "VTBB"}, 0, 999, std::nullopt, std::nullopt); },
     "GET", "/v1/notams", "firs=OMAE%2CVTBB&from_fl=0&to_fl=999"},
    {"notams_for_firs_every_pair", [](auto& c) { notams_for_firs(c, {"EDGG"}, -10, 5, 0u, "2026-10-30T08:00Z"); },
     "GET", "/v1/notams", "firs=EDGG&from_fl=-10&to_fl=5&max_age=0&valid_time=2026-10-30T08%3A00Z"},
    {"notams_for_airports", [](auto& c) { notams_for_airports(c, {"EDDF", "LOWW"}, 600u, std::nullopt); },
     "GET", "/v1/notams", "airports=EDDF%2CLOWW&max_age=600"},
    {"notams_for_no_airports", [](auto& c) { notams_for_airports(c, {}, std::nullopt, "now"); },
     "GET", "/v1/notams", "airports=&valid_time=now"},
    {"sigmets", [](auto& c) { list_sigmets(c, {"EDGG", "EDMM", "LOVV"}); },
     "GET", "/v1/sigmets", "firs=EDGG%2CEDMM%2CLOVV"},
    {"briefing_all_current", [](auto& c) { get_flight_notams_by_phase(c, id_of(kFlight4711), false, false); },
     "GET", "/v1/flights/" + kId4711 + "/notams/by-phase", "include=all&revision=current"},
    {"briefing_relevant_briefed", [](auto& c) { get_flight_notams_by_phase(c, id_of(kFlight4711), true, true); },
     "GET", "/v1/flights/" + kId4711 + "/notams/by-phase", "include=relevant&revision=briefed"},
};

// A type of its own gives these tests their own suite, so the instantiation below feeds them this
// table and no other.
class FlightRequests : public ExactRequestHub {};

// Nothing here sends a body, so nothing may announce one (the refresh POST included).
TEST_P(FlightRequests, SendExactlyThisRequest) { expect_exactly_this_request(GetParam()); }

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Flight, FlightRequests, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// The sample answers decode into what the other endpoints say about flight 4711.
TEST_F(EndpointHub, SampleAnswersOfFlight4711Decode) {
    // The same client serves all the calls below, and the sample hub answers them without
    // overrides.
    const auto hub = client();
    const Uuid id = id_of(kFlight4711);
    EXPECT_EQ(get_flight(hub, kFlight4711).flight_number, "ZZ123");
    EXPECT_EQ(get_ofp(hub, id).destination, "LOWW");
    // The hub does not hold flight 4799 and knows its OFP only through the source, so there is no
    // flight id to give.
    EXPECT_FALSE(get_source_ofp(hub, "4799").flight_id);
    EXPECT_EQ(get_atc_plan(hub, id).destination, "LOWW");
    EXPECT_EQ(get_weight_and_balance(hub, id, std::nullopt).registration, "D-AZZA");
    EXPECT_EQ(get_flight_weather(hub, id).airports.size(), 3u);
    EXPECT_EQ(list_status_changes(hub, id, 50).changes.front().new_status, "released");
    // The flags select all NOTAMs in the briefed revision, the pair that the query test compares
    // with the flight's own NOTAM list.
    EXPECT_EQ(get_flight_notams_by_phase(hub, id, false, true).sections.size(), 3u);
    // A time zone the hub does not know must stay absent and not turn into an empty string.
    EXPECT_EQ(get_airport(hub, "LKPR").timezone, std::nullopt);
    // Two airports are asked about but three NOTAMs come back: the count is of NOTAMs, not of
    // codes.
    EXPECT_EQ(notams_for_airports(hub, {"EDDF", "LOWW"}, std::nullopt, std::nullopt).notams.size(), 3u);
    EXPECT_EQ(list_sigmets(hub, {"EDGG", "EDMM", "LOVV"}).size(), 2u);
    // A region without SIGMETs is an ordinary empty list, not a failure.
    EXPECT_TRUE(list_sigmets(hub, {"KZNY"}).empty());

    // This flight's plan was recalculated under a new source number, so the answer must carry
    // both: 4702 as the previous one and 4712 as the current one. It is the same pair that the
    // look-up of a replaced plan follows.
    const auto renumbered = refresh_flight(hub, id_of(kFlight4712));
    EXPECT_TRUE(renumbered.recalculated);
    EXPECT_EQ(renumbered.previous_source_id, "4702");
    EXPECT_EQ(renumbered.source.id, "4712");
}

// Errors come back as the recipe makes them; no endpoint words its own.
TEST_F(EndpointHub, HubErrorsPassThroughUnchanged) {
    const auto hub = client();
    // The failure text is put together from the status line and the error field of the hub's body;
    // the exit code 4 comes from the 404.
    EXPECT_EQ(failure_of([&] { get_airport(hub, "ZZZZ"); }), "exit 4: API returned 404 Not Found: airport not found");
    // Every sample flight has its plan; a flight the hub holds without one gets the 501.
    EXPECT_EQ(failure_of([&] { get_atc_plan(hub, id_of("00000000-0000-4000-8000-000000000000")); }),
              "exit 7: API returned 501 Not Implemented: the source supplies no ATC plan for this flight");
    // Valid JSON of the wrong shape: this endpoint expects a list, so an empty object must fail as
    // a parsing error and not pass for "no SIGMETs".
    hub_.set_override("GET", "/v1/sigmets", answer(200, std::string("{}")));
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and leaves the parser's own wording open.
    EXPECT_EQ(failure_of([&] { list_sigmets(hub, {"EDGG"}); }).rfind("exit 1: parsing API response", 0), 0u);
    // The override names the route by its template, so it applies whatever flight id is asked for.
    // Its body is whitespace only, which counts as blank.
    hub_.set_override("POST", "/v1/flights/{id}/refresh", answer(404, std::string(" \n")));
    // A blank 404 is read as a hub that lacks the route, hence exit 6, whereas the airport's 404
    // above had a body and gave exit 4. The rule holds for a POST as well.
    EXPECT_EQ(failure_of([&] { refresh_flight(hub, id_of(kFlight4711)); }).rfind("exit 6: the hub at", 0), 0u);
}

}  // namespace
}  // namespace kelvra::test
