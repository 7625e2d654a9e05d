// `flights`: the window's table, its paging and its JSON, through the real binary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "commands/command_run.hpp"

namespace kelvra::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

class FlightsCommand : public CommandRun {
protected:
    // One page of the list answer: `rows` copies of a sparse flight and the hub's counters.
    static std::string page(int rows, long total, long total_pages) {
        std::string flights;
        for (int i = 0; i < rows; ++i) {
            if (i > 0) flights += ",";
            flights += R"({"id":"00000000-0000-4000-8000-000000000001","dep":"EDDF","flight_number":"ZZ  9\t1",)"
                       R"("released":false,"phase":" taxi  out "})";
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

    std::vector<std::string> window_args() { return {"flights", "--from", "2026-06-15", "--to", "2026-06-16"}; }
};

TEST_F(FlightsCommand, TableAndJsonOfTheSampleDay) {
    const auto table = run({"flights", "--from", "2026-06-15T00:00", "--to", "2026-06-15T23:59:59+02:00"});
    EXPECT_EQ(table.exit_code, 0) << table.err;
    expect_golden("flight/flights_sample.txt", table.out);
    const auto sent = hub_->requests().matching("GET", "/v1/flights");
    ASSERT_EQ(sent.size(), 1u);
    // A time without a zone gets "Z"; one with an offset goes as typed.
    EXPECT_THAT(sent[0].query_pairs(), ElementsAre(Pair("page", "1"), Pair("per_page", "200"),
                                                   Pair("from", "2026-06-15T00:00Z"),
                                                   Pair("to", "2026-06-15T23:59:59+02:00")));

    const auto json = run({"--json", "flights", "--from", "2026-06-15", "--to", "2026-06-16"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    expect_golden("flight/flights_sample.json", json.out);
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

}  // namespace
}  // namespace kelvra::test
