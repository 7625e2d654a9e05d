// The texts of `weather` and `sigmets`, built from records in memory.
#include <gtest/gtest.h>

#include <string>

#include "commands/flight/weather_text.hpp"

namespace kelvra {
namespace {

// Compares the text and JSON made from weather records with exact strings, without a hub or a
// process. The full output starts with the flight's report and then adds either the hint, the
// SIGMET blocks or nothing, depending on the option and on whether SIGMETs were fetched. Each test
// fills its own records and changes them step by step, so the order of the steps within a test
// matters.
TEST(WeatherText, ReportBlocks) {
    FlightWeatherReport r;
    r.source.name = "halvo";
    r.source.id = "4711";
    // The kind "AMD" is printed ahead of the TAF text, and the white space around both texts is
    // cut. With both ends of the validity present, the block gets its "valid" line.
    AirportWeather dep{"departure", "EDDF", Taf{"AMD", " TAF EDDF 1506/1612 24008KT \n", std::nullopt,
                                                "2026-06-15T06:00:00Z", "2026-06-16T12:00:00Z"},
                       Metar{"  METAR EDDF 150550Z\t", "2026-06-15T05:50:00Z"}};
    // A METAR without a time loses the "(observed ...)" part; an absent TAF prints a dash.
    AirportWeather dest{"destination", "LOWW", std::nullopt, Metar{"METAR LOWW", std::nullopt}};
    // The escape character comes out as a space. The literal is split because the D after \x1b
    // would otherwise be read as another hex digit. With only a start of validity there is no
    // "valid" line, and the role prints with its underscore as a space.
    AirportWeather other{"takeoff_alternate", "ED\x1b" "DM", Taf{std::nullopt, "TAF EDDM", std::nullopt,
                                                                "2026-06-15T06:00:00Z", std::nullopt},
                         std::nullopt};
    r.airports = {dep, dest, other};
    r.firs = {"EDGG", "EDMM"};
    EXPECT_EQ(weather_report_text(r),
              "Weather for HALVO flight 4711\n"
              "\n"
              "Departure  EDDF\n"
              "  METAR  METAR EDDF 150550Z  (observed 2026-06-15T05:50:00Z)\n"
              "  TAF    AMD TAF EDDF 1506/1612 24008KT\n"
              "         valid 2026-06-15T06:00:00Z → 2026-06-16T12:00:00Z\n"
              "\n"
              "Destination  LOWW\n"
              "  METAR  METAR LOWW\n"
              "  TAF    —\n"
              "\n"
              "takeoff alternate  ED DM\n"
              "  METAR  —\n"
              "  TAF    TAF EDDM\n"
              "\n"
              "FIRs along the route: EDGG EDMM\n");
    // The source stays set, so the heading remains while the airport blocks and the FIR line go,
    // with no blank line left behind.
    r.airports.clear();
    r.firs.clear();
    EXPECT_EQ(weather_report_text(r), "Weather for HALVO flight 4711\n");
}

TEST(WeatherText, SigmetBlocks) {
    EXPECT_EQ(sigmet_blocks_text({}), "No SIGMETs in force for these FIRs.\n");
    // The first message loses the line breaks at its ends and the spaces around its lines, but
    // keeps its inner blank line, printed as the bare indent. The second has only spaces, so its
    // FIR heading stands alone. In the third the trailing control character disappears.
    EXPECT_EQ(sigmet_blocks_text({{"EDMM", "\r\n EDMM SIGMET 2 VALID  \r\nEMBD TS\r\n\r\nNC=\r\n"},
                                  {"LO\x07VV", "   "},
                                  {"LFMM", "ONE\x01"}}),
              "FIR EDMM\n"
              "  EDMM SIGMET 2 VALID\n"
              "  EMBD TS\n"
              "  \n"
              "  NC=\n"
              "\n"
              "FIR LO VV\n"
              "\n"
              "FIR LFMM\n"
              "  ONE\n");
}

TEST(WeatherText, SigmetsOfTheFirst20FirsAndTheHint) {
    FlightWeather w;
    w.report.source = {"halvo", "4711", std::nullopt, std::nullopt};
    for (int i = 0; i < 23; ++i) w.report.firs.push_back("F" + std::to_string(100 + i));
    const auto firs = weather_sigmet_firs(w.report);
    // An assertion that ends the test, because back() on an empty vector is undefined.
    ASSERT_EQ(firs.size(), 20u);
    EXPECT_EQ(firs.back(), "F119");

    const std::string report = weather_report_text(w.report);
    // The second argument says whether SIGMETs were asked for, the third whether the output is
    // JSON.
    EXPECT_EQ(weather_output(w, false, false), report + "\nAdd --sigmets to include the SIGMETs of these FIRs.\n");
    EXPECT_EQ(weather_output(w, true, false), report);  // asked, but nothing fetched
    // An empty list now differs from the unset value above: the SIGMETs were fetched and none is
    // in force, so that line appears, after the note on the 20 of 23 FIRs.
    w.sigmets = std::vector<Sigmet>{};
    EXPECT_EQ(weather_output(w, true, false),
              report + "\n(SIGMETs shown for the first 20 of 23 FIRs)\nNo SIGMETs in force for these FIRs.\n");
    // Exactly 20 FIRs is the edge where the note disappears. The report text is built anew for the
    // comparison, since its FIR line is shorter now.
    w.report.firs.resize(20);
    EXPECT_EQ(weather_output(w, true, false),
              weather_report_text(w.report) + "\nNo SIGMETs in force for these FIRs.\n");
    EXPECT_EQ(weather_sigmet_firs(FlightWeatherReport{}).size(), 0u);
}

TEST(WeatherText, JsonMembersSortedThroughout) {
    FlightWeather w;
    w.report.source = {"halvo", "4711", std::nullopt, std::nullopt};
    w.report.airports = {{"departure", "EDDF", std::nullopt, Metar{"METAR EDDF", std::nullopt}}};
    const std::string json = weather_output(w, false, true);
    // Absent values are written as null and empty lists as [], so the members are the same
    // whatever the hub left out. Names are in alphabetical order at each level, which puts
    // "sigmets" before "weather".
    EXPECT_EQ(json,
              "{\n"
              "  \"sigmets\": null,\n"
              "  \"weather\": {\n"
              "    \"adequate_airports\": [],\n"
              "    \"airports\": [\n"
              "      {\n"
              "        \"icao\": \"EDDF\",\n"
              "        \"metar\": {\n"
              "          \"observed_at\": null,\n"
              "          \"text\": \"METAR EDDF\"\n"
              "        },\n"
              "        \"role\": \"departure\",\n"
              "        \"taf\": null\n"
              "      }\n"
              "    ],\n"
              "    \"firs\": [],\n"
              "    \"flight_id\": null,\n"
              "    \"source\": {\n"
              "      \"id\": \"4711\",\n"
              "      \"name\": \"halvo\",\n"
              "      \"revision\": null,\n"
              "      \"version\": null\n"
              "    }\n"
              "  }\n"
              "}\n");
    w.sigmets = std::vector<Sigmet>{{"EDMM", "TS"}};
    // Searches for the start of the list only, as the weather member follows it in the same
    // output.
    EXPECT_NE(weather_output(w, true, true).find("\"sigmets\": [\n    {\n      \"fir\": \"EDMM\",\n      \"message\": \"TS\"\n"),
              std::string::npos);
    // The list on its own has the same entry form, but no "weather" member beside it.
    EXPECT_EQ(sigmets_output(SigmetList{{{"EDMM", "TS"}}}, true),
              "{\n  \"sigmets\": [\n    {\n      \"fir\": \"EDMM\",\n      \"message\": \"TS\"\n    }\n  ]\n}\n");
}

}  // namespace
}  // namespace kelvra
