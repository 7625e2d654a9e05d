// `weather` and `sigmets` through the real binary against the stand-in hub.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/command_run.hpp"

namespace kelvra::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Runs the built command and checks three things for each case: what it prints, its exit code and
// the requests that reach the hub. A test replaces a hub answer with an override where the sample
// data does not hold the case. The hub records requests across the runs of a test, and no test
// here clears that record, so a count or an index into it depends on the runs before it. Adding or
// moving a run can therefore change a later expectation.
class WeatherCommand : public CommandRun {};

TEST_F(WeatherCommand, SampleFlightWithAndWithoutSigmets) {
    const auto plain = run({"weather", "4711"});
    EXPECT_EQ(plain.exit_code, 0) << plain.err;
    EXPECT_THAT(plain.err, IsEmpty());
    test::expect_golden("commands/flight", "weather_4711.txt", plain.out);
    EXPECT_THAT(plain.out, EndsWith("\n\nAdd --sigmets to include the SIGMETs of these FIRs.\n"));
    // Has to stand before the first run with --sigmets, since the record keeps growing; the count
    // of one below rests on it too.
    EXPECT_TRUE(hub_->requests().matching("GET", "/v1/sigmets").empty());

    const auto with = run({"weather", "4711", "--sigmets"});
    EXPECT_EQ(with.exit_code, 0) << with.err;
    test::expect_golden("commands/flight", "weather_4711_sigmets.txt", with.out);
    const auto asked = hub_->requests().matching("GET", "/v1/sigmets");
    ASSERT_EQ(asked.size(), 1u);
    // The raw query, so the commas between the FIRs show as %2C. The route's three FIRs go out in
    // a single request.
    EXPECT_EQ(asked[0].query, "firs=EDGG%2CEDMM%2CLOVV");

    // The flight's id instead of its number names the same flight.
    const auto json = run({"--json", "weather", kFlight4711});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    test::expect_golden("commands/flight", "weather_4711.json", json.out);
    // Without --sigmets the member stays in the JSON as null, which tells "not asked" apart from
    // an empty list.
    EXPECT_THAT(json.out, StartsWith("{\n  \"sigmets\": null,\n  \"weather\": {\n    \"adequate_airports\": ["));
    const auto json_sigmets = run({"--json", "weather", kFlight4711, "--sigmets"});
    EXPECT_THAT(json_sigmets.out, StartsWith("{\n  \"sigmets\": [\n    {\n      \"fir\": \"EDMM\",\n"));
}

TEST_F(WeatherCommand, ManyFirsAndOddReports) {
    std::string firs;
    // Gives F100 to F122, three more than the 20 FIRs that are asked about.
    for (int i = 0; i < 23; ++i) firs += std::string(i ? "," : "") + "\"F" + std::to_string(100 + i) + "\"";
    test_hub::Override report;
    // The reports differ in what they lack: the departure has padded TAF text ending in a line
    // break, the alternate a null METAR and a TAF without an end of validity, the destination
    // neither report.
    report.body = R"({"flight_id":"9b2e4c71-3f5a-4d8e-a1c6-2e7f9b0d4a13","source":{"name":"halvo","id":"4711"},)"
                  R"("airports":[{"role":"departure","icao":"EDDF","metar":{"text":"METAR EDDF 150550Z"},)"
                  R"("taf":{"kind":"AMD","text":" TAF AMD EDDF 150600Z 1506/1612 24008KT \r\n","valid_from":"1506",)"
                  R"("valid_to":"1612"}},{"role":"takeoff_alternate","icao":"EDDK","metar":null,)"
                  R"("taf":{"text":"TAF EDDK","valid_from":"1506"}},{"role":"destination","icao":"LOWW"}],)"
                  R"("firs":[)" + firs + R"(],"adequate_airports":[]})";
    hub_->set_override("GET", "/v1/flights/{id}/weather", report);
    const auto r = run({"weather", "4711", "--sigmets"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/flight", "weather_many_firs.txt", r.out);
    EXPECT_THAT(r.out, HasSubstr("\n\n(SIGMETs shown for the first 20 of 23 FIRs)\nNo SIGMETs in force for these FIRs.\n"));
    const auto asked = hub_->requests().matching("GET", "/v1/sigmets");
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0].query_pairs().size(), 1u);
    // Here the query is decoded, so plain commas are compared. The twentieth FIR is F119 (100 +
    // 19); F120 to F122 are left out.
    EXPECT_EQ(asked[0].query_pairs()[0].second, "F100,F101,F102,F103,F104,F105,F106,F107,F108,F109,F110,F111,"
                                                "F112,F113,F114,F115,F116,F117,F118,F119");

    // No FIRs: --sigmets asks nothing and adds nothing.
    test_hub::Override no_firs;
    no_firs.body = R"({"source":{"name":"tirna","id":"T9"},"airports":[],"firs":[],"adequate_airports":[]})";
    hub_->set_override("GET", "/v1/flights/{id}/weather", no_firs);
    EXPECT_EQ(run({"weather", "4711", "--sigmets"}).out, "Weather for TIRNA flight T9\n");
    // The hint depends on the missing option alone and appears even when the flight has no FIRs.
    EXPECT_EQ(run({"weather", "4711"}).out,
              "Weather for TIRNA flight T9\n\nAdd --sigmets to include the SIGMETs of these FIRs.\n");
    // Still the one request of the 23-FIR run above; neither run without FIRs added another.
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/sigmets").size(), 1u);
}

TEST_F(WeatherCommand, SigmetsOfTypedFirs) {
    const auto r = run({"sigmets", "EDGG,EDMM,LOVV"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/flight", "sigmets_EDGG_EDMM_LOVV.txt", r.out);
    const auto json = run({"--json", "sigmets", "EDGG,EDMM,LOVV"});
    EXPECT_THAT(json.out, StartsWith("{\n  \"sigmets\": [\n    {\n      \"fir\": \"EDMM\",\n      \"message\": "));

    // Spaces around a code and empty entries are dropped, while lower case is sent as typed: two
    // FIRs remain of the four parts between the commas.
    const auto none = run({"sigmets", " egtt, EDGG,,"});
    EXPECT_EQ(none.exit_code, 0) << none.err;
    EXPECT_EQ(none.out, "No SIGMETs in force for these FIRs.\n");
    const auto asked = hub_->requests().matching("GET", "/v1/sigmets");
    ASSERT_EQ(asked.size(), 3u);
    // Index 2 is the third run's request, after the text run and the JSON run.
    EXPECT_EQ(asked[2].query, "firs=egtt%2CEDGG");
}

TEST_F(WeatherCommand, FailuresEndWithTheirExitCodes) {
    const auto unknown = run({"weather", "4799"});
    EXPECT_EQ(unknown.exit_code, 4) << unknown.err;
    EXPECT_THAT(unknown.out, IsEmpty());

    test_hub::Override failing;
    failing.status = 503;
    failing.body = R"({"error":"SIGMET source down"})";
    // Replaces the SIGMET answer alone, so the flight and its weather report still arrive before
    // the failure.
    hub_->set_override("GET", "/v1/sigmets", failing);
    const auto r = run({"weather", "4711", "--sigmets"});
    EXPECT_EQ(r.exit_code, 7) << r.err;
    EXPECT_THAT(r.out, IsEmpty());  // nothing printed before the last request
}

}  // namespace
}  // namespace kelvra::test
