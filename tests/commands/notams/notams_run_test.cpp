// The weather and NOTAM handlers with an in-memory Io: the binary's text, nothing on the
// process streams, failures before any request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/command_run.hpp"
#include "commands/flight/sigmets.hpp"
#include "commands/flight/weather.hpp"
#include "commands/notams/airports.hpp"
#include "commands/notams/firs.hpp"
#include "commands/notams/flight.hpp"
#include "commands/run_in_memory.hpp"
#include "core/failure.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Calls the weather and NOTAM handlers directly with option structs and collects their output in a
// MemoryIo instead of starting the binary. Several golden files are shared with the tests of the
// real commands, so both ways must give the same text. A failure arrives here as an exception and
// not as an exit code, which lets a test look at its kind and message.
class NotamsRun : public RunInMemory {};

TEST_F(NotamsRun, BriefingAndWeatherOfTheSampleFlight) {
    NotamsFlightOptions notams;
    notams.id = FlightRef(HalvoNumber{"4711"});
    const MemoryIo tables = run(&run_notams_flight, notams);
    EXPECT_THAT(tables.stderr_text, IsEmpty());
    test::expect_golden("commands/notams", "notams_flight_4711.txt", tables.stdout_text);
    // The struct is reused, so the flight's number stays set and only the two switches change.
    notams.briefed = notams.relevant = true;
    test::expect_golden("commands/notams", "notams_flight_4711_briefed.txt", run(&run_notams_flight, notams).stdout_text);

    WeatherOptions weather;
    // The parse result is dereferenced unchecked, so the constant has to be a valid id.
    weather.id = *Uuid::parse(kFlight4711);
    test::expect_golden("commands/flight", "weather_4711.txt", run(&run_weather, weather).stdout_text);
    weather.sigmets = true;
    test::expect_golden("commands/flight", "weather_4711_sigmets.txt", run(&run_weather, weather).stdout_text);
    test::expect_golden("commands/flight", "sigmets_EDGG_EDMM_LOVV.txt", run(&run_sigmets, SigmetsOptions{"EDGG,EDMM,LOVV"}).stdout_text);
}

TEST_F(NotamsRun, LiveNotamsFilteredInMemory) {
    NotamsAirportsOptions airports;
    airports.icao = "EDDF,LOWW";
    test::expect_golden("commands/notams", "notams_airports_EDDF_LOWW.txt", run(&run_notams_airports, airports).stdout_text);
    // Text and severity must both match. The closed runway in this answer is only a warning, so
    // nothing is left but the freshness lines and the closing sentence.
    airports.filter.text = "CLSD";
    airports.filter.severity = "critical";
    EXPECT_EQ(run(&run_notams_airports, airports).stdout_text,
              "EDDF  2 min old\nLOWW  STALE, 35 min old (refresh failed)\nNo active NOTAMs.\n");

    NotamsFirsOptions firs;
    firs.fir = "EDGG,EDMM,LOVV";
    firs.filter.category = "airspace";
    EXPECT_THAT(run(&run_notams_firs, firs).stdout_text, HasSubstr("│ EDMM │ B1207/26 │"));
    firs.filter.category = "route";
    // The whole text is compared: unlike the airports above, this answer puts no freshness lines
    // in front.
    EXPECT_EQ(run(&run_notams_firs, firs).stdout_text, "No active NOTAMs.\n");
}

TEST_F(NotamsRun, BadValidTimeFailsBeforeAnyRequest) {
    NotamsFirsOptions firs;
    firs.fir = "EDGG";
    // The arrow is not ASCII, so the handler must throw while it prepares the request. The check
    // of the request log at the end proves that nothing was sent.
    firs.filter.valid_time = "2026-10-30T08:00 \u2192";
    try {
        run(&run_notams_firs, firs);
        FAIL() << "accepted";
    } catch (const Failure& f) {
        EXPECT_EQ(f.kind(), FailureKind::Usage);
        EXPECT_THAT(f.message(), HasSubstr("(got: 2026-10-30T08:00 \u2192)"));
    }
    EXPECT_TRUE(hub_->requests().matching("GET", "/v1/notams").empty());
}

}  // namespace
}  // namespace kelvra::test
