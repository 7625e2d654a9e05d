// `flights`: the window's table, its paging and its JSON, through the real binary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "commands/command_run.hpp"
#include "hub/gzip_kept.hpp"

namespace kelvra::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

class FlightsCommand : public CommandRun {
protected:
    // One page of the list answer: `rows` copies of a sparse flight and the hub's counters.
    static std::string page(int rows, long total, long total_pages, const std::string& number = "ZZ  9\\t1") {
        std::string flights;
        for (int i = 0; i < rows; ++i) {
            if (i > 0) flights += ",";
            flights += R"({"id":"00000000-0000-4000-8000-000000000001","dep":"EDDF","flight_number":")" + number +
                       R"(","released":false,"phase":" taxi  out "})";
        }
        return R"({"flights":[)" + flights + R"(],"pagination":{"page":1,"per_page":200,"total":)" +
               std::to_string(total) + R"(,"total_pages":)" + std::to_string(total_pages) + "}}";
    }

    void answer_list(const std::string& body, int times = 0) {
        test_hub::Override o;
        o.body = body;
        o.times = times;
        hub_->set_override("GET", "/v1/flights", o);
    }

    // The answer to one page number alone, after `delay`.
    void answer_page(int number, int status, const std::string& body, std::chrono::milliseconds delay = {}) {
        test_hub::Override o;
        o.status = status;
        o.body = body;
        o.head_delay = delay;
        o.query = {{"page", std::to_string(number)}};
        hub_->set_override("GET", "/v1/flights", o);
    }

    // The flight numbers of the table's rows, top to bottom.
    static std::vector<std::string> row_numbers(const std::string& table) {
        std::vector<std::string> numbers;
        for (std::size_t at = table.find("│ P"); at != std::string::npos; at = table.find("│ P", at + 1))
            if (at + 5 < table.size() && table[at + 5] >= '0' && table[at + 5] <= '9')
                numbers.push_back(table.substr(at + 4, 2));
        return numbers;
    }

    std::vector<std::string> window_args() { return {"flights", "--from", "2026-06-15", "--to", "2026-06-16"}; }
};

TEST_F(FlightsCommand, TableAndJsonOfTheSampleDay) {
    const auto table = run({"flights", "--from", "2026-06-15T00:00", "--to", "2026-06-15T23:59:59+02:00"});
    EXPECT_EQ(table.exit_code, 0) << table.err;
    test::expect_golden("commands/flight", "flights_sample.txt", table.out);
    const auto sent = hub_->requests().matching("GET", "/v1/flights");
    ASSERT_EQ(sent.size(), 1u);
    // A time without a zone gets "Z"; one with an offset goes as typed.
    EXPECT_THAT(sent[0].query_pairs(), ElementsAre(Pair("page", "1"), Pair("per_page", "200"),
                                                   Pair("from", "2026-06-15T00:00Z"),
                                                   Pair("to", "2026-06-15T23:59:59+02:00")));

    const auto json = run({"--json", "flights", "--from", "2026-06-15", "--to", "2026-06-16"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    test::expect_golden("commands/flight", "flights_sample.json", json.out);
}

TEST_F(FlightsCommand, PagingStopsAtTenPagesAndSaysSo) {
    answer_list(page(2, 2450, 13));
    const auto r = run(window_args());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/flights").size(), 10u);
    EXPECT_THAT(r.out, HasSubstr("\n  Showing 20 of 2450 flights; narrow the window with --from/--to.\n"));
    // Sparse rows: empty cells, a route of the departure alone, collapsed number, phase as received.
    EXPECT_THAT(r.out, HasSubstr("│       │ ZZ 9 1 │     │ EDDF– │     │      │        │  taxi  out  │\n"));

    hub_->requests().clear();
    const auto json = run({"--json", "flights", "--from", "2026-06-15", "--to", "2026-06-16"});
    EXPECT_THAT(json.out, ::testing::Not(HasSubstr("Showing")));
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/flights").size(), 10u);
}

TEST_F(FlightsCommand, ShowingLineOnlyWhenRowsAreMissing) {
    struct Case {
        int rows;
        long total, total_pages;
        std::size_t requests;
        bool showing;
    };
    const Case cases[] = {
        {3, 4, 1, 1, true},    // fewer rows than the total on the last page
        {3, 2, 1, 1, false},   // a total below the rows collected
        {3, 6, 2, 2, false},   // two pages, all collected
        {1, 1, 0, 1, false},   // zero pages reported: asked once
    };
    for (const auto& c : cases) {
        hub_->requests().clear();
        answer_list(page(c.rows, c.total, c.total_pages));
        const auto r = run(window_args());
        EXPECT_EQ(hub_->requests().matching("GET", "/v1/flights").size(), c.requests) << c.total;
        EXPECT_EQ(r.out.find("Showing") != std::string::npos, c.showing) << r.out;
    }
}

TEST_F(FlightsCommand, EmptyWindowAndFailingPage) {
    answer_list(page(0, 0, 0));
    EXPECT_EQ(run(window_args()).out, "No flights found in the requested window.\n");
    auto json_args = window_args();
    json_args.insert(json_args.begin(), "--json");
    EXPECT_EQ(run(json_args).out, "[]\n");

    test_hub::Override failing;
    failing.status = 500;
    failing.body = R"({"error":"database unavailable"})";
    hub_->set_override("GET", "/v1/flights", failing);
    answer_list(page(2, 400, 2), 1);
    const auto r = run(window_args());
    EXPECT_EQ(r.exit_code, 7) << r.err;
    EXPECT_THAT(r.out, IsEmpty());
    EXPECT_THAT(r.err, HasSubstr("database unavailable"));
}

TEST_F(FlightsCommand, AMissingHttpLibraryIsAClearErrorOnlyWhereTheHubIsAsked) {
    // A file of the library's name that is no library stands for one that is missing.
    const auto libs = home_.path() / "libs";
    std::filesystem::create_directories(libs);
    std::ofstream(libs / "libcurl.so.4") << "not a library";
    const std::pair<std::string, std::string> broken{"LD_LIBRARY_PATH", libs.string()};

    const auto version = run({"--version"}, {broken});
    EXPECT_EQ(version.exit_code, 0) << version.err;

    const auto r = run(window_args(), {broken});
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_THAT(r.out, IsEmpty());
    EXPECT_THAT(r.err, HasSubstr("the HTTP client starts: the HTTP library libcurl.so.4 could not be loaded"));
    EXPECT_TRUE(hub_->requests().all().empty());
}

TEST_F(FlightsCommand, ConcurrentPagesKeepPageOrderAndTheShowingLine) {
    using std::chrono::milliseconds;
    // The later pages answer first: page 2 is the slowest. Page 1 is slower than a quick
    // hub's, so the later ones are asked at once.
    for (int p = 1; p <= 4; ++p)
        answer_page(p, 200, page(2, 9, 4, "P" + std::to_string(p)), milliseconds(p == 2 ? 300 : p == 1 ? 40 : 0));
    const auto r = run(window_args());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(row_numbers(r.out), ElementsAre("P1", "P1", "P2", "P2", "P3", "P3", "P4", "P4"));
    EXPECT_THAT(r.out, HasSubstr("\n  Showing 8 of 9 flights; narrow the window with --from/--to.\n"));

    auto json_args = window_args();
    json_args.insert(json_args.begin(), "--json");
    const auto json = run(json_args);
    std::vector<std::string> numbers;
    for (std::size_t at = json.out.find("\"P"); at != std::string::npos; at = json.out.find("\"P", at + 1))
        numbers.push_back(json.out.substr(at + 1, 2));
    EXPECT_THAT(numbers, ElementsAre("P1", "P1", "P2", "P2", "P3", "P3", "P4", "P4"));
}

TEST_F(FlightsCommand, ConcurrentPagesEndAsOnePageAfterAnother) {
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        long later_total_pages;  // what pages 2 to 4 announce (page 1 announces 4)
        bool page3_fails, page4_fails;
        int exit_code;
        std::vector<std::string> rows;
        const char* error;
    };
    const Case cases[] = {
        // Page 3's error is the first in page order though page 4's arrives sooner.
        {"page 3 fails, 2 and 4 fine", 4, true, false, 7, {}, "page three failed"},
        {"pages 3 and 4 fail", 4, true, true, 7, {}, "page three failed"},
        // Page 2 says it is the last: page 3 would never have been asked for.
        {"page 2 ends the list", 2, true, false, 0, {"P1", "P2"}, nullptr},
        // The later pages announce more than page 1 did: the walk goes on to page 5.
        {"later pages announce five", 5, false, false, 0, {"P1", "P2", "P3", "P4", "P5"}, nullptr},
    };
    for (const auto& c : cases) {
        hub_->clear_overrides();
        hub_->requests().clear();
        answer_page(1, 200, page(1, 5, 4, "P1"), milliseconds(40));  // slower than a quick hub's
        answer_page(2, 200, page(1, 5, c.later_total_pages, "P2"));
        answer_page(3, c.page3_fails ? 500 : 200,
                    c.page3_fails ? R"({"error":"page three failed"})" : page(1, 5, c.later_total_pages, "P3"),
                    milliseconds(200));
        answer_page(4, c.page4_fails ? 503 : 200,
                    c.page4_fails ? R"({"error":"page four failed"})" : page(1, 5, c.later_total_pages, "P4"));
        answer_page(5, 200, page(1, 5, 5, "P5"));
        const auto r = run(window_args());
        EXPECT_EQ(r.exit_code, c.exit_code) << c.name << ": " << r.err;
        EXPECT_THAT(row_numbers(r.out), ::testing::ElementsAreArray(c.rows)) << c.name;
        if (c.error) {
            EXPECT_THAT(r.out, IsEmpty()) << c.name;
            EXPECT_THAT(r.err, HasSubstr(c.error)) << c.name;
            EXPECT_THAT(r.err, ::testing::Not(HasSubstr("page four"))) << c.name;
        }
    }
}

// An error fetched ahead whose body passes the room for the pages fetched ahead (32 MiB) reads
// as it would one page after another: the hub's detail, and a 404 with one is no hub too old.
TEST_F(FlightsCommand, AnErrorFetchedAheadPastTheRoomReadsAsOnePageAfterAnother) {
    const struct {
        int page3, page4;
        int exit_code;
        std::string error;
    } cases[] = {{404, 503, 4, "API returned 404 Not Found: page three is gone"},
                 {503, 404, 7, "API returned 503 Service Unavailable: page three is gone"}};
    for (const auto& c : cases) {
        hub_->clear_overrides();
        answer_page(1, 200, page(1, 5, 4, "P1"), std::chrono::milliseconds(40));  // slower than a quick hub's
        test_hub::Override second;
        second.body = page(1, 5, 4, "P2");
        second.head_after_answers = 3;  // pages 1, 3 and 4
        second.query = {{"page", "2"}};
        hub_->set_override("GET", "/v1/flights", second);
        // Page 3 stops just short of its end until kelvra has left it: it is still ahead then.
        test_hub::Override third;
        third.status = c.page3;
        third.body = test_hub::gzip_of_padded(R"({"error":"page three is gone","pad":")", std::size_t{33} << 20, 'a',
                                              R"("})");
        third.headers = {{"Content-Encoding", "gzip"}};
        third.gzip = false;  // sent as it is
        third.stall_after = third.body->size() - 64;
        third.stall = std::chrono::seconds(10);
        third.stall_until_answers = 3;  // pages 1 and 4, and page 3 itself left
        third.query = {{"page", "3"}};
        hub_->set_override("GET", "/v1/flights", third);
        answer_page(4, c.page4, R"({"error":"page four failed"})");
        const auto r = run(window_args());
        EXPECT_EQ(r.exit_code, c.exit_code) << c.page3 << ": " << r.err;
        EXPECT_THAT(r.out, IsEmpty()) << c.page3;
        EXPECT_THAT(r.err, HasSubstr(c.error)) << c.page3;
    }
}

// Pages that each fit the answer ceiling (64 MiB) but together pass it come whole, in every run.
// Pages 3 to 5 (22 MiB each, sent as 22 KB of gzip) stop just short of their end until kelvra
// has left two of them, and page 2 waits until all three have ended: they are on their way
// together, past the room for the pages fetched ahead, while page 2 is still awaited. The
// room holds one of them at most, so two or all three are held back.
TEST_F(FlightsCommand, PagesUnderTheCeilingComeWholeWhateverTheirSum) {
    auto numbers_in = [](const std::string& json) {
        std::vector<std::string> numbers;
        for (std::size_t at = json.find("\"P"); at != std::string::npos; at = json.find("\"P", at + 1))
            numbers.push_back(json.substr(at + 1, 2));
        return numbers;
    };
    for (const bool json : {false, true}) {
        hub_->clear_overrides();
        hub_->requests().clear();
        answer_page(1, 200, page(2, 10, 5, "P1"), std::chrono::milliseconds(40));  // slower than a quick hub's
        test_hub::Override held;
        held.body = page(2, 10, 5, "P2");
        held.head_after_answers = 4;  // pages 1, 3, 4 and 5
        held.query = {{"page", "2"}};
        hub_->set_override("GET", "/v1/flights", held);
        for (int p = 3; p <= 5; ++p) {
            test_hub::Override large;
            large.body = test_hub::gzip_of_padded(R"({"pad":")", std::size_t{22} << 20, 'a',
                                                  R"(",)" + page(2, 10, 5, "P" + std::to_string(p)).substr(1));
            large.headers = {{"Content-Encoding", "gzip"}};
            large.gzip = false;  // sent as it is
            large.stall_after = large.body->size() - 64;
            large.stall_until_answers = 3;  // page 1 and the two pages left
            large.query = {{"page", std::to_string(p)}};
            hub_->set_override("GET", "/v1/flights", large);
        }
        auto args = window_args();
        if (json) args.insert(args.begin(), "--json");
        const auto r = run(args);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_THAT(json ? numbers_in(r.out) : row_numbers(r.out),
                    ElementsAre("P1", "P1", "P2", "P2", "P3", "P3", "P4", "P4", "P5", "P5"))
            << json;
        // Each page held back is asked again once, when its turn comes.
        std::map<std::string, int> asked;
        for (const auto& request : hub_->requests().matching("GET", "/v1/flights"))
            for (const auto& [name, value] : request.query_pairs())
                if (name == "page") ++asked[value];
        EXPECT_EQ(asked.size(), 5u) << json;
        EXPECT_EQ(asked["1"] + asked["2"], 2) << json;
        EXPECT_THAT(asked["3"] + asked["4"] + asked["5"], ::testing::AllOf(::testing::Ge(5), ::testing::Le(6))) << json;
        EXPECT_LE(std::max({asked["3"], asked["4"], asked["5"]}), 2) << json;
    }
}

}  // namespace
}  // namespace kelvra::test
