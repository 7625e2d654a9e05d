// The walk over a window's flight list: page size, the ten-page cap, the cut flag and the
// first failing page.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "client/endpoints/flight_endpoints.hpp"
#include "client/endpoints/endpoint_hub.hpp"
#include "hub/gzip_kept.hpp"

namespace kelvra::test {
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

// What a walk handed over: the first row's number of each page, in the order handed.
struct Handed {
    std::vector<std::string> first_ids;
    std::vector<std::uint32_t> announced;
    std::size_t rows = 0;
};

WindowWalk walk_into(const HubClient& client, Handed& handed, std::chrono::milliseconds quick_first_page) {
    return walk_window_flights(
        client, "a", "b",
        [&](std::vector<CanonicalFlightListItem>& rows, std::uint32_t announced) {
            handed.first_ids.push_back(rows.empty() ? std::string("-") : rows.front().id.to_string().substr(24));
            handed.announced.push_back(announced);
            handed.rows += rows.size();
        },
        quick_first_page);
}

// A quick hub (every first page under the bound) gets the later pages one after another on
// one connection, a slow one (no first page under a bound of 0) all at once: the sink sees
// the same pages in page order either way, even when a later page comes first.
TEST_F(EndpointHub, QuickAndSlowHubsHandOverTheSamePagesInOrder) {
    const std::pair<const char*, std::chrono::milliseconds> modes[] = {{"one after another", std::chrono::hours(1)},
                                                                       {"at once", std::chrono::milliseconds(0)}};
    for (const auto& [label, bound] : modes) {
        hub_.clear_overrides();
        hub_.requests().clear();
        std::vector<Override> pages;
        for (int i = 0; i < 5; ++i) pages.push_back(page(page_json(i * 200, i == 3 ? 0 : 200, 1000, 5)));
        pages[1].head_delay = std::chrono::milliseconds(150);  // page 2 comes last
        queue_pages(hub_, pages);
        Handed handed;
        const WindowWalk walk = walk_into(client(), handed, bound);
        EXPECT_EQ(handed.first_ids, (std::vector<std::string>{"000000000000", "000000000200", "000000000400", "-",
                                                              "000000000800"}))
            << label;
        EXPECT_EQ(handed.announced, std::vector<std::uint32_t>(5, 5)) << label;
        EXPECT_EQ(walk.rows, 800u) << label;
        EXPECT_EQ(handed.rows, 800u) << label;
        EXPECT_EQ(walk.total, 1000) << label;
        EXPECT_EQ(hub_.requests().size(), 5u) << label;
    }
}

// A slow hub is asked for every page the first one announced before any of them has answered:
// with fewer connections than pages, the last page would only be asked for once an earlier
// one had come, so the window would take several answer times instead of one.
TEST_F(EndpointHub, SlowHubIsAskedForEveryAnnouncedPageAtOnce) {
    std::vector<Override> pages;
    for (int i = 0; i < 10; ++i) {
        pages.push_back(page(page_json(i * 200, 200, 2000, 10)));
        if (i > 0) pages.back().head_delay = std::chrono::milliseconds(400);
    }
    queue_pages(hub_, pages);
    std::vector<std::size_t> asked_by_handover;
    const WindowWalk walk = walk_window_flights(
        client(), "a", "b",
        [&](std::vector<CanonicalFlightListItem>&, std::uint32_t) {
            asked_by_handover.push_back(hub_.requests().size());
        },
        std::chrono::milliseconds(0));
    EXPECT_EQ(walk.rows, 2000u);
    ASSERT_EQ(asked_by_handover.size(), 10u);
    // When page 2 (which waited for its answer) is handed over, all ten had been asked for.
    EXPECT_EQ(asked_by_handover[1], 10u);
}

// Either way the first failing page in page order is the result, after the pages before it
// were handed over; none after it is handed over.
TEST_F(EndpointHub, QuickAndSlowHubsStopAtTheFirstFailingPage) {
    const std::pair<const char*, std::chrono::milliseconds> modes[] = {{"one after another", std::chrono::hours(1)},
                                                                       {"at once", std::chrono::milliseconds(0)}};
    for (const auto& [label, bound] : modes) {
        hub_.clear_overrides();
        std::vector<Override> pages = {page(page_json(0, 200, 1000, 5)), page(page_json(200, 200, 1000, 5)),
                                       answer(503, R"({"error":"busy"})"), answer(500, R"({"error":"later"})"),
                                       page(page_json(800, 200, 1000, 5))};
        pages[1].head_delay = std::chrono::milliseconds(100);  // the failure comes before it
        queue_pages(hub_, pages);
        Handed handed;
        EXPECT_EQ(failure_of([&, bound = bound] { walk_into(client(), handed, bound); }),
                  "exit 7: API returned 503 Service Unavailable: busy")
            << label;
        EXPECT_EQ(handed.first_ids, (std::vector<std::string>{"000000000000", "000000000200"})) << label;
    }
}

// A page that does not decode ends the walk the same way, in page order, whichever thread
// fetched it: the pages before it handed over, its decoding error the result.
TEST_F(EndpointHub, APageThatDoesNotDecodeEndsTheWalkInPageOrder) {
    const std::pair<const char*, std::chrono::milliseconds> modes[] = {{"one after another", std::chrono::hours(1)},
                                                                       {"at once", std::chrono::milliseconds(0)}};
    for (const auto& [label, bound] : modes) {
        hub_.clear_overrides();
        hub_.requests().clear();
        std::vector<Override> pages = {page(page_json(0, 200, 1000, 5)), page(page_json(200, 200, 1000, 5)),
                                       page(R"({"flights":[{"id":"not a uuid"}]})"), page(page_json(600, 200, 1000, 5)),
                                       page(page_json(800, 200, 1000, 5))};
        queue_pages(hub_, pages);
        Handed handed;
        const std::string failure = failure_of([&, bound = bound] { walk_into(client(), handed, bound); });
        EXPECT_EQ(failure,
                  "exit 1: parsing API response: error decoding response body: UUID parsing failed: invalid length: "
                  "expected length 32 for simple format or 36 for hyphenated format, found 10 at line 1 column 30")
            << label;
        EXPECT_EQ(handed.first_ids, (std::vector<std::string>{"000000000000", "000000000200"})) << label;
        EXPECT_GE(hub_.requests().size(), 3u) << label;
        EXPECT_LE(hub_.requests().size(), 5u) << label;
    }
}

// The board's loader against a hub whose pages are large, with an answer ceiling and a
// read-ahead room of 64 KiB: a slow first page announces five, so pages 2 to 5 are asked at once.
class PagesOverTheCeiling : public EndpointHub {
protected:
    static constexpr std::size_t kCeiling = 64 * 1024;
    HubClient small_client() const {
        ClientLimits limits = limits_of(std::chrono::milliseconds(5000));
        limits.answer_bytes = kCeiling;
        limits.read_ahead_bytes = kCeiling;
        return HubClient::new_tenant(hub_.base_url(), hub_.tenant_keys().at(0), limits);
    }
    std::vector<Override> slow_first_of_five() const {
        std::vector<Override> pages(5);
        pages[0] = page(page_json(0, 200, 1000, 5));
        pages[0].head_delay = std::chrono::milliseconds(100);
        return pages;
    }
    std::string too_large() const {
        return "exit 1: the answer from " + hub_.base_url() + "/v1/flights is larger than 64 KiB";
    }
};

// `json` grown to exactly `size` bytes by a member the reader skips.
std::string padded_to(const std::string& json, std::size_t size) {
    return R"({"pad":")" + std::string(size - json.size() - 9, 'a') + R"(",)" + json.substr(1);
}

// Pages of exactly the ceiling come whole, though page 2 waits until later ones have come that
// together hold more than the room; a page one byte over the ceiling fails the walk, named as
// too large.
TEST_F(PagesOverTheCeiling, PagesOfExactlyTheCeilingComeWholeAndOneByteMoreFails) {
    const struct {
        const char* label;
        std::size_t page4_size;
        std::size_t rows;
        std::string failure;
    } cases[] = {{"every page exactly the ceiling", kCeiling, 240, "ok"},
                 {"page 4 one byte over", kCeiling + 1, 0, too_large()}};
    for (const auto& c : cases) {
        hub_.clear_overrides();
        hub_.requests().clear();
        auto pages = slow_first_of_five();
        for (int i = 1; i < 5; ++i)
            pages[i] = page(padded_to(page_json(i * 200, 10, 1000, 5), i == 3 ? c.page4_size : kCeiling));
        // Pages 1 and 3 (or 4): page 3 alone fills the room, and later pages are asked only as
        // the room may hold them, so waiting for page 4 as well could wait for page 2 itself.
        pages[1].head_after_answers = 2;
        queue_pages(hub_, pages);
        std::size_t rows = 0;
        const std::string failure = failure_of([&] { rows = list_all_flights(small_client(), "a", "b").flights.size(); });
        EXPECT_EQ(failure, c.failure) << c.label;
        EXPECT_EQ(rows, c.rows) << c.label;
        // A page held back for room is asked again once, when its turn comes.
        std::map<std::string, int> asked;
        for (const auto& request : hub_.requests().all()) ++asked[request.query.substr(0, request.query.find('&'))];
        for (const auto& [query, times] : asked) EXPECT_LE(times, query == "page=1" ? 1 : 2) << c.label << query;
    }
}

// A page over the ceiling ends the walk at once: the later pages, stalled half-way, are
// dropped (their connections closed) instead of being waited for.
TEST_F(PagesOverTheCeiling, APageOverTheCeilingDropsThePagesStillComing) {
    auto pages = slow_first_of_five();
    Override bomb = page(test_hub::gzip_of_spaces(kCeiling + 1));
    bomb.headers = {{"Content-Encoding", "gzip"}};
    bomb.gzip = false;  // sent as it is
    pages[1] = bomb;
    pages[1].head_delay = std::chrono::milliseconds(300);  // the others stall first
    for (int i = 2; i < 5; ++i) {
        pages[i] = bomb;
        pages[i].stall_after = 20;
        pages[i].stall = std::chrono::seconds(3);
    }
    queue_pages(hub_, pages);
    EXPECT_EQ(failure_of([&] { list_all_flights(small_client(), "a", "b"); }), too_large());
    for (int i = 0; i < 500 && hub_.stalls().client_left < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(hub_.stalls().started, 3u);
    EXPECT_EQ(hub_.stalls().client_left, 3u);
}

}  // namespace
}  // namespace kelvra::test
