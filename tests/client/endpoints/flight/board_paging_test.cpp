// The walk over a window's flight list: page size, the ten-page cap, the cut flag and the
// first failing page.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "client/endpoints/flight_endpoints.hpp"
#include "client/endpoints/flight/endpoint_hub.hpp"

namespace kelvra {
namespace {

using test_hub::Override;

// A page of `count` flights with the given counters.
std::string page_json(int first, int count, long long total, long long total_pages) {
    std::string flights;
    for (int i = first; i < first + count; ++i) {
        char id[37];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
        if (!flights.empty()) flights += ',';
        flights += std::string(R"({"id":")") + id + R"(","released":false,"phase":"scheduled"})";
    }
    return R"({"flights":[)" + flights + R"(],"pagination":{"page":1,"per_page":200,"total":)" +
           std::to_string(total) + R"(,"total_pages":)" + std::to_string(total_pages) + "}}";
}

// Answers for pages 1, 2, ... by their page number: the later pages are asked at once,
// in no fixed order.
void queue_pages(test_hub::TestHub& hub, const std::vector<Override>& pages) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Override page = pages[i];
        page.query = {{"page", std::to_string(i + 1)}};
        hub.set_override("GET", "/v1/flights", page);
    }
}

Override page(const std::string& body) { return answer(200, body); }

TEST_F(EndpointHub, SamplePageIsOneRequest) {
    const auto list = list_all_flights(client(), "2026-06-15T00:00:00Z", "2026-06-16T00:00:00Z");
    ASSERT_EQ(list.flights.size(), 6u);
    EXPECT_EQ(list.total, 6);
    EXPECT_FALSE(list.truncated);
    const auto& first = list.flights[0];
    EXPECT_EQ(first.id.to_string(), kFlight4711);
    EXPECT_EQ(first.halvo_id, 4711);
    EXPECT_EQ(first.flight_number, "ZZ123");
    EXPECT_EQ(first.std->to_rfc3339(), "2026-06-15T06:30:00Z");

    const auto sent = hub_.requests().all();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query, "page=1&per_page=200&from=2026-06-15T00%3A00%3A00Z&to=2026-06-16T00%3A00%3A00Z");
}

TEST_F(EndpointHub, WalkStopsAfterTenPagesAndSaysTheListWasCut) {
    hub_.set_override("GET", "/v1/flights", page(page_json(0, 200, 5000, 25)));
    const auto list = list_all_flights(client(), "a", "b");
    EXPECT_EQ(list.flights.size(), 2000u);
    EXPECT_EQ(list.total, 5000);
    EXPECT_TRUE(list.truncated);
    const auto sent = hub_.requests().all();
    ASSERT_EQ(sent.size(), 10u);
    // Pages 2 to 10 are asked at once, in no fixed order.
    std::vector<std::string> queries;
    for (const auto& request : sent) queries.push_back(request.query);
    std::sort(queries.begin() + 1, queries.end());
    EXPECT_EQ(queries[0], "page=1&per_page=200&from=a&to=b");
    EXPECT_EQ(queries[1], "page=10&per_page=200&from=a&to=b");
    EXPECT_EQ(queries[9], "page=9&per_page=200&from=a&to=b");
}

TEST_F(EndpointHub, EmptyPageDoesNotEndTheWalk) {
    queue_pages(hub_, {page(page_json(0, 2, 5, 4)), page(page_json(0, 0, 5, 4)), page(page_json(2, 2, 5, 4)),
                       page(page_json(4, 1, 5, 4))});
    const auto list = list_all_flights(client(), "a", "b");
    EXPECT_EQ(list.flights.size(), 5u);
    EXPECT_EQ(list.flights[4].id.to_string(), "00000000-0000-4000-8000-000000000004");
    EXPECT_FALSE(list.truncated);
    EXPECT_EQ(hub_.requests().size(), 4u);
}

TEST_F(EndpointHub, TotalBelowTheRowsIsNotACut) {
    hub_.set_override("GET", "/v1/flights", page(page_json(0, 3, 1, 0)));
    const auto list = list_all_flights(client(), "a", "b");
    EXPECT_EQ(list.flights.size(), 3u);
    EXPECT_FALSE(list.truncated);
    EXPECT_EQ(hub_.requests().size(), 1u);
}

TEST_F(EndpointHub, FailingPageIsTheWholeResult) {
    queue_pages(hub_, {page(page_json(0, 200, 1000, 5)), page(page_json(200, 200, 1000, 5)),
                       answer(503, R"({"error":"busy"})"), answer(500, R"({"error":"later"})"),
                       page(page_json(800, 200, 1000, 5))});
    EXPECT_EQ(failure_of([&] { list_all_flights(client(), "a", "b"); }),
              "exit 7: API returned 503 Service Unavailable: busy");
    // Pages 2 to 5 are asked at once; those after the failing one may or may not have gone out.
    EXPECT_GE(hub_.requests().size(), 3u);
    EXPECT_LE(hub_.requests().size(), 5u);
}

}  // namespace
}  // namespace kelvra
