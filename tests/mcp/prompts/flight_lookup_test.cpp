// Looking flights up by commercial number on the stand-in hub: the request, the reference
// texts, and failures passed on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/error_links.hpp"
#include "mcp/prompts/flight_lookup.hpp"
#include "support/hub_runner.hpp"

namespace kelvra::mcp {
namespace {

using QueryPairList = std::vector<std::pair<std::string, std::string>>;

// Needs a valid RFC 3339 text, as the parse result is dereferenced unchecked.
UtcTime lookup_time(const char* text) { return parse_rfc3339(text)->utc; }

class FlightLookupOnHub : public ::testing::Test {
protected:
    HubClient client() const {
        ClientLimits limits;
        limits.request = std::chrono::milliseconds(5000);
        return HubClient::new_tenant(hub_.url(), hub_.tenant_key(), limits);
    }

    // Replaces the sample flights with a fixed answer, whatever query is sent.
    void answer(int status, const std::string& body) {
        test_hub::Override o;
        o.status = status;
        o.body = body;
        hub_->set_override("GET", "/v1/flights", o);
    }

    test::RunningHub hub_;
};

// The end of the window carries 0.9 seconds, which the query drops without rounding up:
// 00:00:00.900 is sent as 00:00:00Z. The pairs are compared decoded and in order, so a reordered
// query fails too.
TEST_F(FlightLookupOnHub, AsksPageOneOfTwentyForTheWindowAndNumber) {
    const auto matches = flights_by_number(client(), "ZZ123", lookup_time("2026-06-15T00:00:00Z"),
                                           lookup_time("2026-06-16T00:00:00.900Z"));
    EXPECT_EQ(matches, (std::vector<FlightMatch>{{"4711", lookup_time("2026-06-15T06:30:00Z")}}));
    const auto requests = hub_->requests().matching("GET", "/v1/flights");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query_pairs(), (QueryPairList{{"page", "1"},
                                                        {"per_page", "20"},
                                                        {"from", "2026-06-15T00:00:00Z"},
                                                        {"to", "2026-06-16T00:00:00Z"},
                                                        {"flight_number", "ZZ123"}}));
}

// The caller gets the rows as the hub sent them. The departures on 17 June lie outside the window
// asked for and still stay, and the repeated flight is kept twice. A row without halvo_id falls
// back to its id in lower case, and one without std has no departure time.
TEST_F(FlightLookupOnHub, RowsBecomeMatchesInTheHubsOrderUnfiltered) {
    answer(200, R"({"flights":[
        {"id":"9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13","released":false,"phase":"scheduled","halvo_id":4711,
         "std":"2026-06-17T06:30:00Z","exceptions_critical":0,"exceptions_warn":0},
        {"id":"1C7D5E92-6A4B-4F3C-8E2D-7B9A0C1F5E24","released":false,"phase":"scheduled",
         "exceptions_critical":0,"exceptions_warn":0},
        {"id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","released":false,"phase":"scheduled","halvo_id":4711,
         "std":"2026-06-17T06:30:00Z","exceptions_critical":0,"exceptions_warn":0}],
        "pagination":{"page":1,"per_page":20,"total":23,"total_pages":2}})");
    const auto matches =
        flights_by_number(client(), "ZZ123", lookup_time("2026-06-15T00:00:00Z"), lookup_time("2026-06-16T00:00:00Z"));
    EXPECT_EQ(matches, (std::vector<FlightMatch>{{"4711", lookup_time("2026-06-17T06:30:00Z")},
                                                 {"1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24", std::nullopt},
                                                 {"4711", lookup_time("2026-06-17T06:30:00Z")}}));
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/flights").size(), 1u);  // page 1 only, whatever the total
}

TEST_F(FlightLookupOnHub, EmptyAnswersAndFailures) {
    // The lookup object asks the same hub, and a number nobody flies gives an empty list, not an
    // error.
    EXPECT_TRUE(HubFlightLookup(client())
                    .flights_by_number("ZZ999", lookup_time("2026-06-15T00:00:00Z"), lookup_time("2026-06-16T00:00:00Z"))
                    .empty());
    answer(500, R"({"error":"database unavailable"})");
    try {
        // Default times are enough here, because the override answers 500 for any window.
        flights_by_number(client(), "ZZ123", UtcTime(), UtcTime());
        // Reached only if the call returns normally; without it a swallowed error would let the
        // test pass.
        ADD_FAILURE() << "no error";
    } catch (const ApiError& error) {
        // The status has to survive, so that the caller can tell a hub error from an empty answer.
        EXPECT_EQ(error.status(), 500);
    }
}

}  // namespace
}  // namespace kelvra::mcp
