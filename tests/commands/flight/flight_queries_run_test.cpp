// The flight query and canonical handlers with an in-memory Io: the binary's text, notes
// apart on standard error, and a handler's own checks before any request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/canonical/notams.hpp"
#include "commands/canonical/route.hpp"
#include "commands/command_run.hpp"
#include "commands/flight/history.hpp"
#include "commands/flight/search.hpp"
#include "commands/flight/status.hpp"
#include "commands/flight/wb.hpp"
#include "commands/run_in_memory.hpp"
#include "core/failure.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class QueryHandlerRun : public RunInMemory {};

TEST_F(QueryHandlerRun, SameTextAsTheBinary) {
    WbOptions wb;
    wb.id = FlightRef(HalvoNumber{"4711"});
    const MemoryIo io = run(&run_wb, wb);
    EXPECT_THAT(io.stderr_text, IsEmpty());
    // The same golden file that the test of the binary uses, so the two ways of running cannot
    // drift apart.
    test::expect_golden("commands/flight", "wb_4711.txt", io.stdout_text);

    CanonicalRouteOptions route;
    route.id = kFlight4711;
    test::expect_golden("commands/canonical", "canonical_route_4711.txt", run(&run_canonical_route, route).stdout_text);
}

TEST_F(QueryHandlerRun, MessagesGoToStandardErrorOnly) {
    SearchOptions search;
    search.flight_number = "xy\t1";
    const MemoryIo none = run(&run_search, search);
    EXPECT_THAT(none.stdout_text, IsEmpty());
    EXPECT_EQ(none.stderr_text, "HALVO knows no flight with flight number 'xy 1'.\n");  // the tab made safe

    // A replaced plan resolves to its flight with a note; the card still follows.
    StatusOptions status;
    // 4702 was replaced, so the card shows the hub id of the flight that took over, the one that
    // 4712 has as well.
    status.id = FlightRef(HalvoNumber{"4702"});
    const MemoryIo replaced = run(&run_status, status);
    EXPECT_THAT(replaced.stderr_text, HasSubstr("4702"));
    EXPECT_THAT(replaced.stdout_text, HasSubstr("  Hub id    : 1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24\n"));

    CanonicalNotamsOptions notams;
    // The escape byte would start a terminal command. It comes out as a blank, and the "[2J" after
    // it stays as harmless text.
    notams.id = "Flight\x1b[2J";
    test_hub::Override empty;
    empty.status = 200;
    empty.body = "[]";
    hub_->set_override("GET", "/v1/flights/{id}/notams", empty);
    EXPECT_EQ(run(&run_canonical_notams, notams).stdout_text, "No NOTAMs in briefing for flight Flight [2J.\n");
}

TEST_F(QueryHandlerRun, HistoryRefusesItsPageOptionsBeforeAnyRequest) {
    HistoryOptions options;
    options.from = "2026-06-15";
    options.to = "2026-06-16";
    // Both options are out of range; the message about the page shows that it is checked first.
    options.page = 0;
    options.per_page = 0;
    // Declared outside the `try`, so that what was written before the exception can still be
    // checked after it.
    MemoryIo io;
    try {
        run_with(io, &run_history, options);
        // Without this line a handler that accepted the options would reach the end unnoticed by
        // the `catch`.
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::Usage);
        EXPECT_STREQ(failure.what(), "page must be ≥ 1");
    }
    EXPECT_THAT(hub_->requests().all(), IsEmpty());
    EXPECT_THAT(io.stdout_text, IsEmpty());
}

}  // namespace
}  // namespace kelvra::test
