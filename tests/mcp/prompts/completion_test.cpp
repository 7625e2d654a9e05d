// Completion of prompts' flight arguments: the candidate order, matching and cut, the answer's
// shape, the 60-second cache on a test clock, and the load from the stand-in hub.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/error_links.hpp"
#include "mcp/prompts/completion.hpp"
#include "support/hub_runner.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

// The parse result is dereferenced unchecked, so the text must be a valid RFC 3339 time.
UtcTime completion_time(const char* text) { return parse_rfc3339(text)->utc; }

// Without std_text the flight has no departure time, which puts it in the last group of the order.
CompletionFlight candidate(const char* value, const char* std_text = nullptr) {
    CompletionFlight flight;
    flight.value = value;
    if (std_text) flight.std = completion_time(std_text);
    return flight;
}

// An empty typed text matches all flights, so the values show the order alone. Lists passed here
// must stay within the cut of twenty.
std::vector<std::string> ordered(std::vector<CompletionFlight> flights, const char* reference) {
    const auto result = match_completion_flights(flights, "", completion_time(reference));
    return result.values;
}

// A departure at the reference time still counts as upcoming. In the first case, at 10:00, e
// (10:00), a (10:30) and c (12:00) lead, then the past b (09:50), then d without a time. Being
// upcoming outweighs being near: three days ahead comes before one minute ago. Fractions of a
// second count in both directions, and equal or missing times keep the order of the input, so the
// sort has to be stable.
TEST(CompletionOrder, UpcomingSoonestThenPastMostRecentThenNoDeparture) {
    const struct {
        std::vector<CompletionFlight> flights;
        const char* reference;
        std::vector<std::string> order;
    } cases[] = {
        {{candidate("a", "2026-11-14T10:30:00Z"), candidate("b", "2026-11-14T09:50:00Z"),
          candidate("c", "2026-11-14T12:00:00Z"), candidate("d"), candidate("e", "2026-11-14T10:00:00Z")},
         "2026-11-14T10:00:00Z",
         {"e", "a", "c", "b", "d"}},
        {{candidate("a", "2026-11-14T08:00:00Z"), candidate("b", "2026-11-14T09:00:00Z")},
         "2026-11-14T10:00:00Z",
         {"b", "a"}},
        {{candidate("past", "2026-11-14T09:59:00Z"), candidate("far", "2026-11-17T10:00:00Z")},
         "2026-11-14T10:00:00Z",
         {"far", "past"}},
        {{candidate("late", "2026-11-14T10:00:00.7Z"), candidate("early", "2026-11-14T10:00:00.2Z")},
         "2026-11-14T10:00:00.0Z",
         {"early", "late"}},
        {{candidate("p1", "2026-11-14T09:59:59.9Z"), candidate("p2", "2026-11-14T09:59:59.2Z")},
         "2026-11-14T10:00:00.0Z",
         {"p1", "p2"}},
        {{candidate("x", "2026-11-14T11:00:00Z"), candidate("y", "2026-11-14T11:00:00Z"), candidate("z"),
          candidate("w")},
         "2026-11-14T10:00:00Z",
         {"x", "y", "z", "w"}},
        {{candidate("z"), candidate("y"), candidate("x")}, "2026-11-14T10:00:00Z", {"z", "y", "x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ordered(c.flights, c.reference), c.order) << c.order.front();

    const UtcTime reference = completion_time("2026-11-14T10:00:00Z");
    // Two flights without departure are equal, and a comparison used for sorting must answer false
    // for equals.
    EXPECT_FALSE(completion_candidate_order(reference, candidate("a"), candidate("b")));
    EXPECT_TRUE(completion_candidate_order(reference, candidate("a", "2026-11-14T11:00:00Z"),
                                           candidate("b", "2026-11-14T09:00:00Z")));
    EXPECT_FALSE(completion_candidate_order(reference, candidate("b", "2026-11-14T09:00:00Z"),
                                            candidate("a", "2026-11-14T11:00:00Z")));
}

// Null pointers and nullopt leave the fields unset. All items share one id, written in capitals,
// so tests can tell them apart only by the other fields.
CanonicalFlightListItem list_item(const char* number, std::optional<std::int64_t> halvo, const char* dep,
                                  const char* dest, const char* std_text) {
    CanonicalFlightListItem item;
    item.id = *Uuid::parse("9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13");
    if (number) item.flight_number = number;
    item.halvo_id = halvo;
    if (dep) item.dep = dep;
    if (dest) item.dest = dest;
    if (std_text) item.std = completion_time(std_text);
    return item;
}

TEST(CompletionMatching, PrefixesOfNumberHalvoNumberAndAirports) {
    const std::vector<CompletionFlight> flights = {
        completion_flight(list_item("ZZ205", 12345, "EDDF", "EPWA", "2026-11-14T12:00:00Z")),
        completion_flight(list_item("ZZ310", std::nullopt, "EPKK", "ÉLLX", "2026-11-14T11:00:00Z")),
        completion_flight(list_item(nullptr, std::nullopt, nullptr, nullptr, nullptr)),
    };
    // The offered value is the HALVO number if the flight has one, otherwise its id in lower case.
    EXPECT_EQ(flights[0].value, "12345");
    EXPECT_EQ(flights[1].value, "9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13");
    // Search fields are stored in lower case, beyond ASCII too, so that ÉL finds éllx.
    EXPECT_EQ(flights[1].dest, "éllx");
    const UtcTime now = completion_time("2026-11-14T10:00:00Z");
    // The typed text is trimmed and lower-cased, then tried as a prefix of the flight number,
    // HALVO number, departure and destination. For ep the second flight matches by its departure
    // EPKK and the first by its destination EPWA; the second is offered first because it leaves at
    // 11:00, before 12:00. The third flight has no field to match and appears only for the empty
    // text. zz2050 is longer than ZZ205 and so no prefix of it.
    const struct {
        const char* typed;
        std::vector<std::string> values;
    } cases[] = {
        {"zz2", {"12345"}},
        {" ZZ ", {"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13", "12345"}},
        {"12", {"12345"}},
        {"ep", {"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13", "12345"}},
        {"ÉL", {"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13"}},
        {"9b2e", {}},  // the offered value itself is never matched
        {"", {"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13", "12345", "9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13"}},
        {"zz2050", {}},
    };
    for (const auto& c : cases) {
        const auto result = match_completion_flights(flights, c.typed, now);
        EXPECT_EQ(result.values, c.values) << c.typed;
        // The total can equal the number of values because these lists are shorter than the cut.
        EXPECT_EQ(result.total, c.values.size()) << c.typed;
    }
}

TEST(CompletionMatching, LongTypedTextsAndTheCutToTwenty) {
    std::vector<CompletionFlight> flights;
    // The flights have no departure time, so they keep the order in which they are added, 5000 to
    // 5029.
    for (int i = 0; i < 30; ++i) {
        auto item = list_item("ZZ100", 5000 + i, "EDDF", "LOWW", nullptr);
        flights.push_back(completion_flight(item));
    }
    const UtcTime now = completion_time("2026-11-14T10:00:00Z");
    const auto all = match_completion_flights(flights, "", now);
    // The total counts the matches before the cut: 30 match, and the first twenty, 5000 to 5019,
    // are offered.
    EXPECT_EQ(all.total, 30u);
    ASSERT_EQ(all.values.size(), 20u);
    EXPECT_EQ(all.values.front(), "5000");
    EXPECT_EQ(all.values.back(), "5019");
    const std::string forty(40, 'z');
    // Forty characters are still compared and simply match no ZZ100 flight; one more gives the
    // same empty answer.
    EXPECT_EQ(match_completion_flights(flights, forty, now).total, 0u);
    const auto long_text = match_completion_flights(flights, forty + "z", now);
    EXPECT_TRUE(long_text.values.empty());
    EXPECT_EQ(long_text.total, 0u);
    // Characters are counted, not bytes: 40 two-byte letters are still a prefix to test.
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "é";
    flights.push_back(completion_flight(list_item(wide.c_str(), std::nullopt, nullptr, nullptr, nullptr)));
    EXPECT_EQ(match_completion_flights(flights, wide, now).total, 1u);
}

// The arguments are the values, the number of matches and whether the flight list was cut. hasMore
// follows from the first two: one value of 21 matches leaves more, one of one does not. For a cut
// list the true number is unknown, so total is left out and hasMore is true even with no values.
TEST(CompletionAnswer, TotalAndHasMoreOrTheCutList) {
    EXPECT_EQ(completion_result({"4711"}, 1, false),
              json::parse(R"({"completion":{"hasMore":false,"total":1,"values":["4711"]}})"));
    EXPECT_EQ(completion_result({"4711"}, 21, false),
              json::parse(R"({"completion":{"hasMore":true,"total":21,"values":["4711"]}})"));
    EXPECT_EQ(completion_result({}, 0, true), json::parse(R"({"completion":{"hasMore":true,"values":[]}})"));
    EXPECT_EQ(empty_completion(), json::parse(R"({"completion":{"hasMore":false,"total":0,"values":[]}})"));
}

// The cache on a clock the test moves.
class CompletionCache : public ::testing::Test {
protected:
    // Passes the cache a loader, a clock and a log that all work on the fixture's members, so a
    // test steers them by setting now_, fail_ and cut_ between calls.
    json complete(const char* typed, bool verbose = false) {
        return cache_.complete(
            typed,
            [&](const UtcTime& now) {
                // Counted before the throw, so loads_ includes failed loads.
                ++loads_;
                load_times_.push_back(now);
                // The cache has to catch this and put the message at the end of its verbose log
                // line.
                if (fail_) throw std::runtime_error("connecting to http://127.0.0.1:9/v1/flights");
                CompletionFlightList list;
                list.entries.push_back(completion_flight(list_item("ZZ123", 4711, "EDDF", "LOWW", "2026-11-14T12:00:00Z")));
                list.cut = cut_;
                return list;
            },
            [&] { return now_; }, verbose, [&](std::string_view line) { log_.emplace_back(line); });
    }

    FlightCompletionCache cache_;
    UtcTime now_ = completion_time("2026-11-14T10:00:00Z");
    int loads_ = 0;
    bool fail_ = false;
    bool cut_ = false;
    std::vector<UtcTime> load_times_;
    std::vector<std::string> log_;
};

TEST_F(CompletionCache, OneLoadPerSixtySecondsFromTheEndOfTheLoad) {
    EXPECT_EQ(complete("47"), json::parse(R"({"completion":{"hasMore":false,"total":1,"values":["4711"]}})"));
    // At 59 seconds the list is still served, for another typed text as well, since the flights
    // are cached and not the answers.
    now_ = now_.plus_seconds(59);
    complete("");
    EXPECT_EQ(loads_, 1);
    // A list exactly 60 seconds old is no longer used, so this call loads again.
    now_ = now_.plus_seconds(1);
    complete("");
    EXPECT_EQ(loads_, 2);
    // The loader is given the current time, from which the real one derives its window of days.
    EXPECT_EQ(load_times_.back(), now_);
    EXPECT_TRUE(log_.empty());
}

// A failure is remembered like a result, so that a hub in trouble is not asked again at each
// keystroke. At 30 seconds the loader would succeed but is not called, and nothing more is logged;
// at 60 seconds it runs and the flight appears.
TEST_F(CompletionCache, AFailedLoadStaysEmptyForSixtySeconds) {
    fail_ = true;
    EXPECT_EQ(complete("47", true), empty_completion());
    EXPECT_EQ(log_, std::vector<std::string>{
                        "kelvra mcp: completion: listing flights failed: connecting to http://127.0.0.1:9/v1/flights\n"});
    fail_ = false;
    now_ = now_.plus_seconds(30);
    EXPECT_EQ(complete("47", true), empty_completion());
    EXPECT_EQ(loads_, 1);
    now_ = now_.plus_seconds(30);
    EXPECT_EQ(complete("47", true)["completion"]["values"], json::parse(R"(["4711"])"));
    EXPECT_EQ(loads_, 2);
    EXPECT_EQ(log_.size(), 1u);

    // A good list is in the cache here. Once it has expired, the failed reload replaces it with an
    // empty one instead of prolonging it.
    fail_ = true;
    now_ = now_.plus_seconds(60);
    EXPECT_EQ(complete("47"), empty_completion());  // quiet without verbose; the older list is not kept
    EXPECT_EQ(log_.size(), 1u);
}

// No loaded flight begins with zz9, but one might among the rows beyond the cut, so the answer
// must not claim a total of zero.
TEST_F(CompletionCache, ACutListAnswersWithoutTotalEvenWithoutMatches) {
    cut_ = true;
    EXPECT_EQ(complete("zz9"), json::parse(R"({"completion":{"hasMore":true,"values":[]}})"));
}

// Builds a page whose rows differ only in halvo_id, counted up from first_halvo: 200 rows from
// 10000 end at 10199. The pagination block is the same for any number of rows, so a test controls
// the load through the rows alone.
std::string flight_page(int rows, int first_halvo) {
    std::string body = R"({"flights":[)";
    for (int i = 0; i < rows; ++i) {
        // A comma goes before each row except the first, which keeps the array valid JSON.
        body += (i ? "," : "");
        body += R"({"id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","released":false,"phase":"scheduled","halvo_id":)" +
                std::to_string(first_halvo + i) + R"(,"exceptions_critical":0,"exceptions_warn":0})";
    }
    return body + R"(],"pagination":{"page":1,"per_page":200,"total":5000,"total_pages":25}})";
}

class CompletionLoad : public ::testing::Test {
protected:
    HubClient client() const {
        ClientLimits limits;
        limits.request = std::chrono::milliseconds(5000);
        return HubClient::new_tenant(hub_.url(), hub_.tenant_key(), limits);
    }
    // times limits how many requests the override answers; with the default 0 it keeps answering,
    // as the five-page test needs.
    void answer(int status, const std::string& body, int times = 0) {
        test_hub::Override o;
        o.status = status;
        o.body = body;
        o.times = times;
        hub_->set_override("GET", "/v1/flights", o);
    }
    test::RunningHub hub_;
};

TEST_F(CompletionLoad, WindowFromYesterdayToTheDayAfterTomorrow) {
    // The time is a tenth of a second before midnight, so rounding it up would shift the window by
    // a day. From 16 June the window starts at 00:00 on the 15th and ends at 00:00 on the 18th,
    // which covers yesterday, today and tomorrow in UTC.
    const auto list = load_completion_flights(client(), completion_time("2026-06-16T23:59:59.9Z"));
    EXPECT_FALSE(list.cut);
    ASSERT_EQ(list.entries.size(), 6u);  // the sample day's flights, in the hub's order
    EXPECT_EQ(list.entries[0].value, "4711");
    // The number and airports are held in lower case for matching; only value is offered to the
    // client.
    EXPECT_EQ(list.entries[0].flight_number, "zz123");
    EXPECT_EQ(list.entries[0].dep, "eddf");
    const auto requests = hub_->requests().matching("GET", "/v1/flights");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "page=1&per_page=200&from=2026-06-15T00%3A00%3A00Z&to=2026-06-18T00%3A00%3A00Z");
}

// The override gives each page the same 200 rows. The load stops after five pages with 5 x 200 =
// 1000 entries, although the pagination speaks of 25 pages, and marks the list as cut.
TEST_F(CompletionLoad, FiveFullPagesMakeTheListCut) {
    answer(200, flight_page(200, 10000));
    const auto list = load_completion_flights(client(), completion_time("2026-06-15T12:00:00Z"));
    EXPECT_TRUE(list.cut);
    EXPECT_EQ(list.entries.size(), 1000u);
    const auto requests = hub_->requests().matching("GET", "/v1/flights");
    ASSERT_EQ(requests.size(), 5u);
    // The first query pair is the page number, so the last request asked for page 5.
    EXPECT_EQ(requests[4].query_pairs().front(), (std::pair<std::string, std::string>{"page", "5"}));
}

TEST_F(CompletionLoad, AShortPageEndsTheLoadAndAFailedPageFailsIt) {
    // The first page is full, so a second is requested; having fewer than 200 rows, it ends the
    // load, and the list is complete.
    answer(200, flight_page(200, 10000), 1);  // page 2 is the sample list's: empty
    const auto list = load_completion_flights(client(), completion_time("2026-06-15T12:00:00Z"));
    EXPECT_FALSE(list.cut);
    EXPECT_EQ(list.entries.size(), 200u);
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/flights").size(), 2u);

    hub_->clear_overrides();
    // The loader throws on a refused page and leaves it to the cache to turn that into an empty
    // completion.
    answer(500, R"({"error":"database unavailable"})");
    EXPECT_THROW(load_completion_flights(client(), completion_time("2026-06-15T12:00:00Z")), ApiError);
}

}  // namespace
}  // namespace kelvra::mcp
