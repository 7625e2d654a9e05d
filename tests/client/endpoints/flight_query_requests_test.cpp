// The flight history and the canonical flight's phase, briefing NOTAMs and route: what goes
// on the wire, and the sample answers of flight 4711, which must agree with its OFP and
// briefing and are kept in the writer's own form.
#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "client/endpoints/canonical_endpoints.hpp"
#include "client/endpoints/document_endpoints.hpp"
#include "client/endpoints/endpoint_hub.hpp"
#include "client/endpoints/flight_endpoints.hpp"
#include "client/endpoints/flight_history_endpoints.hpp"
#include "client/endpoints/notam_endpoints.hpp"
#include "support/exact_request.hpp"
#include "support/hub_runner.hpp"

namespace kelvra::test {
namespace {

// A std::string, so that the table can join it to literals with +. It must stay above the table,
// since the globals of one source file are initialised in order.
const std::string kQueried4711 = kFlight4711;

// Sets only the window; the page=1 and per_page=50 expected below are the query's own defaults.
FlightHistoryQuery history_window(std::string from, std::string to) {
    FlightHistoryQuery q;
    q.from = std::move(from);
    q.to = std::move(to);
    return q;
}

// A row gives the case name, the call, and the method, path and raw query expected on the wire.
// The two rows ending in kHubRefuses use ids the hub does not accept; there only the request
// matters: a slash, question mark or hash in an id is percent-encoded, so it cannot start a new
// segment, query or fragment, and a space in a path becomes %20.
const RequestCase kQueryCases[] = {
    {"history_window_only", [](auto& c) { get_flight_history(c, history_window("2026-06-15T00:00Z", "2026-06-16T00:00Z")); },
     "GET", "/v1/flight-history", "from=2026-06-15T00%3A00Z&to=2026-06-16T00%3A00Z&page=1&per_page=50"},
    {"history_filters_after_paging", [](auto& c) {
         // The destination is set before the status, yet the expected query has status first: the
         // order on the wire is the endpoint's and does not follow the assignments.
         auto q = history_window("a", "b");
         q.dest = "LOWW";
         q.status = "released";
         q.page = 3;
         q.per_page = 200;
         get_flight_history(c, q);
     },
     "GET", "/v1/flight-history", "from=a&to=b&page=3&per_page=200&status=released&dest=LOWW"},
    {"history_every_filter", [](auto& c) {
         // An empty destination is set, not absent, so it goes out as "dest="; the lower-case
         // departure is sent as typed.
         auto q = history_window("a", "b");
         q.status = "planned";
         q.dep = "eddf";
         q.dest = "";
         get_flight_history(c, q);
     },
     "GET", "/v1/flight-history", "from=a&to=b&page=1&per_page=50&status=planned&dep=eddf&dest="},
    {"phase", [](auto& c) { get_flight_phase(c, kQueried4711); }, "GET", "/v1/flights/" + kQueried4711 + "/phase", ""},
    {"briefing_notams", [](auto& c) { list_briefing_notams(c, kQueried4711); },
     "GET", "/v1/flights/" + kQueried4711 + "/notams", ""},
    {"route", [](auto& c) { get_flight_route(c, kQueried4711); }, "GET", "/v1/flights/" + kQueried4711 + "/route", ""},
    {"route_id_stays_one_segment", [](auto& c) { get_flight_route(c, "../tenant?x#y"); },
     "GET", "/v1/flights/..%2Ftenant%3Fx%23y/route", "", "", kHubRefuses},
    {"phase_id_as_typed", [](auto& c) { get_flight_phase(c, "9B2E4C71 x"); },
     "GET", "/v1/flights/9B2E4C71%20x/phase", "", "", kHubRefuses},
};

class FlightQueryRequests : public ExactRequestHub {};

// Runs once for each table row; the check itself is shared with the other request tests.
TEST_P(FlightQueryRequests, SendExactlyThisRequest) { expect_exactly_this_request(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Flight, FlightQueryRequests, ::testing::ValuesIn(kQueryCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(EndpointHub, CanonicalAnswersOfFlight4711AgreeWithItsDocuments) {
    const auto hub = client();
    const Uuid id = *Uuid::parse(kFlight4711);

    const auto phase = get_flight_phase(hub, kFlight4711);
    // Decoding the answer and writing it again must give the fixture byte for byte, plus the
    // file's closing newline. A field lost or reordered in the record shows up here.
    EXPECT_EQ(jio::write_record(phase) + "\n", test::sample_fixture_text("flights/4711-phase.json"));
    const auto detail = get_flight(hub, kFlight4711);
    EXPECT_EQ(phase.id, detail.id);
    EXPECT_EQ(phase.phase, detail.phase);
    EXPECT_EQ(phase.phase_updated_at, detail.phase_updated_at);

    // The route is the OFP's, point for point.
    const auto route = get_flight_route(hub, kFlight4711);
    EXPECT_EQ(jio::write_record(route) + "\n", test::sample_fixture_text("flights/4711-route.json"));
    const auto ofp = get_ofp(hub, id);
    EXPECT_EQ(route.canonical_id, id);
    // Has to be an ASSERT: the loop indexes both lists with one counter and would run past the end
    // of a shorter OFP route.
    ASSERT_EQ(route.points.size(), ofp.route.points.size());
    for (std::size_t i = 0; i < route.points.size(); ++i) {
        EXPECT_EQ(route.points[i].ident, ofp.route.points[i].ident) << i;
        EXPECT_EQ(route.points[i].fir, ofp.route.points[i].fir) << i;
    }

    // The briefing's NOTAMs are those of its phase sections.
    const auto notams = list_briefing_notams(hub, kFlight4711);
    EXPECT_EQ(jio::write_record(notams) + "\n", test::sample_fixture_text("flights/4711-briefing-notams.json"));
    // A NOTAM without a number is entered as an empty string and not skipped, so that it still
    // shows up in the comparison.
    std::vector<std::string> briefed;
    // The flags ask for all NOTAMs, not just the relevant ones, in the briefed revision. The loop
    // binds to a data member of the returned temporary, which keeps the whole answer alive until
    // the loop ends.
    for (const auto& section : get_flight_notams_by_phase(hub, id, false, true).sections)
        for (const auto& n : section.notams) briefed.push_back(n.notam.number.value_or(""));
    std::vector<std::string> refs;
    for (const auto& n : notams) refs.push_back(n.notam_ref);
    // Comparing whole vectors checks order and repeats too: a NOTAM listed in two sections must be
    // there twice.
    EXPECT_EQ(refs, briefed);
}

TEST_F(EndpointHub, HistoryPagesAndOtherIdsOfTheSampleHub) {
    const auto hub = client();
    auto q = history_window("2026-06-15T00:00Z", "2026-06-16T00:00Z");
    const auto whole = get_flight_history(hub, q);
    EXPECT_EQ(whole.pagination.total_pages, 1);
    // Two pages of five mean that the sample window holds six to ten flights; fixture changes have
    // to stay in that range.
    q.per_page = 5;
    const auto first = get_flight_history(hub, q);
    q.page = 2;
    const auto second = get_flight_history(hub, q);
    EXPECT_EQ(first.pagination.total_pages, 2);
    EXPECT_EQ(second.pagination.page, 2);
    // Together the two pages must have as many rows as the single large page; the last row is
    // compared further down.
    ASSERT_EQ(first.flights.size() + second.flights.size(), whole.flights.size());
    EXPECT_EQ(static_cast<std::size_t>(whole.pagination.total), whole.flights.size());
    EXPECT_EQ(second.flights.back().halvo_id, whole.flights.back().halvo_id);

    // A flight the hub does not hold: the hub's 404 with a body, exit 4.
    const std::string other = "00000000-0000-4000-8000-000000000000";
    // std::function gives the three lambdas a common type, so that one loop can hold them all to
    // the same failure text.
    for (const auto& call : std::vector<std::function<void()>>{[&] { get_flight_phase(hub, other); },
                                                              [&] { list_briefing_notams(hub, other); },
                                                              [&] { get_flight_route(hub, other); }})
        EXPECT_EQ(failure_of(call), "exit 4: API returned 404 Not Found: flight not found");
}

}  // namespace
}  // namespace kelvra::test
