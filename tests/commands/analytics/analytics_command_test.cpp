// `analytics` through the real binary: what it prints and what the hub is sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/ops_command_run.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;

// Runs the analytics reports through the binary and compares the query the hub received, the
// printed text and the exit code. Times without a zone gain a Z, airport codes are sent in upper
// case and the aircraft as typed. The row limit given with --top is missing from the query, so it
// is applied to the answer locally.
TEST_F(OpsCommands, AnalyticsReportsAndTheirQuery) {
    auto r = run({"analytics", "routes", "--from", "2026-06-15T00:00", "--to", "2026-06-15T23:59"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(last_query("/v1/analytics/routes"), "from=2026-06-15T00%3A00Z&to=2026-06-15T23%3A59Z");
    test::expect_golden("commands/analytics", "analytics_routes.txt", r.out);

    r = run({"analytics", "fuel", "--from", "2026-06-01T00:00:00+02:00", "--to", "t", "--dep", "omaa", "--dest",
             "vtbs", "--aircraft", "d-aqzx", "--top", "1"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(last_query("/v1/analytics/fuel"),
              "from=2026-06-01T00%3A00%3A00%2B02%3A00&to=tZ&dep=OMAA&dest=VTBS&aircraft=d-aqzx");
    test::expect_golden("commands/analytics", "analytics_fuel_top1.txt", r.out);

    // With --json the output starts directly with the record, without the Period line of the text
    // report.
    r = run({"--json", "analytics", "delays", "--from", "a", "--to", "b", "--top", "0"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 18), "{\n  \"delay_codes\":");
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("Period:")));

    answer("GET", "/v1/analytics/delays", 400, R"({"error":"from must be before to"})");
    r = run({"analytics", "delays", "--from", "b", "--to", "a"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "error: API returned 400 Bad Request: from must be before to\n");
    // A refused window leaves stdout empty, so a script reading it gets no partial report.
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace kelvra::test
