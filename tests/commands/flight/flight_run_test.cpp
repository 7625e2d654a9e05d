// The built commands driven through their handlers with an in-memory Io: the same text as the
// binary prints, notes apart on standard error, nothing on the process streams.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/command_run.hpp"
#include "commands/flight/flight.hpp"
#include "commands/flight/flights.hpp"
#include "commands/login/login.hpp"
#include "commands/run_in_memory.hpp"
#include "core/failure.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the handlers for one flight, for the list of flights and for the login state with options
// built in code, and compares the captured texts with golden files or exact lines. A third
// argument of true to `run` asks for JSON. The row builder needs neither hub nor Io, so its test
// is a plain one outside the fixture and feeds it list items directly.
class HandlerRun : public RunInMemory {};

TEST_F(HandlerRun, FlightSummaryDetailAndJson) {
    FlightOptions options;
    // The id can be a hub id, as here, or a HALVO number, as in the next test.
    options.id = *Uuid::parse(kFlight4711);
    const MemoryIo summary = run(&run_flight, options);
    EXPECT_THAT(summary.stderr_text, IsEmpty());
    test::expect_golden("commands/flight", "flight_4711.txt", summary.stdout_text);

    options.detail = true;
    test::expect_golden("commands/flight", "flight_4711_detail.txt", run(&run_flight, options).stdout_text);
    // `detail` is still set from the lines above, so the golden JSON is that of a run with both.
    test::expect_golden("commands/flight", "flight_4711.json", run(&run_flight, options, true).stdout_text);
}

TEST_F(HandlerRun, FlightNotInTheHubIsNotedOnStandardError) {
    FlightOptions options;
    options.id = FlightRef(HalvoNumber{"4799"});
    const MemoryIo io = run(&run_flight, options);
    // Unlike `status` or `wb`, which end with an error for a number the hub does not have, this
    // command adds a note and still prints a card.
    EXPECT_THAT(io.stderr_text, HasSubstr("HALVO flight 4799 is not among the hub's flights"));
    test::expect_golden("commands/flight", "flight_4799.txt", io.stdout_text);
}

TEST_F(HandlerRun, FlightsTableAndJson) {
    FlightsOptions options;
    options.from = "2026-06-15T00:00";
    // One bound comes without an offset and the other with one, so the table covers both forms.
    options.to = "2026-06-15T23:59:59+02:00";
    test::expect_golden("commands/flight", "flights_sample.txt", run(&run_flights, options).stdout_text);
    options.from = "2026-06-15";
    options.to = "2026-06-16";
    test::expect_golden("commands/flight", "flights_sample.json", run(&run_flights, options, true).stdout_text);
}

// The row builder the board and the tools share: hub texts on one line, absent values empty.
TEST(FlightRow, CellsOfAFullAndASparseFlight) {
    CanonicalFlightListItem full;
    full.halvo_id = 4711;
    full.flight_number = "ZZ123";
    // The time has 59 seconds and the row shows 06:30Z: seconds are cut off, not rounded up to
    // 06:31.
    full.std = parse_rfc3339("2026-06-15T06:30:59Z")->utc;
    full.dep = "EDDF";
    full.dest = "LOWW";
    full.aircraft_reg = "D-AZZA";
    full.aircraft_type = "A320";
    // The line feed must become a blank, or the row would break over two lines of the table.
    full.plan_status = "released\nagain";
    full.phase = "pre_flight";
    const FlightTableRow row = flight_row(full);
    EXPECT_EQ(std::vector<std::string>({row.halvo, row.flight, row.std_time, row.route, row.reg, row.type, row.status,
                                        row.phase}),
              std::vector<std::string>({"4711", "ZZ123", "2026-06-15 06:30Z", "EDDF–LOWW", "D-AZZA", "A320",
                                        "released again", "pre_flight"}));

    // Only the phase is set. The other cells come out empty, except the route, which keeps its
    // dash between two missing airports.
    CanonicalFlightListItem sparse;
    sparse.phase = "planned";
    const FlightTableRow bare = flight_row(sparse);
    EXPECT_EQ(std::vector<std::string>({bare.halvo, bare.flight, bare.std_time, bare.route, bare.reg, bare.type,
                                        bare.status, bare.phase}),
              std::vector<std::string>({"", "", "", "–", "", "", "", "planned"}));
}

TEST_F(HandlerRun, LoginLinesAndJson) {
    // Default options list both sources, one line each. Only the first has a connection time; the
    // second needs no login and says why.
    EXPECT_EQ(run(&run_login, LoginOptions{}).stdout_text,
              "halvo  connected   2026-06-15 06:00 UTC\ntirna  not applicable (imported packages)\n");
    test::expect_golden("commands/login", "login.json", run(&run_login, LoginOptions{}, true).stdout_text);
}

}  // namespace
}  // namespace kelvra::test
