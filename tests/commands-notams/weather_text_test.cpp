// The texts of `weather` and `sigmets`, built from records in memory.
#include <gtest/gtest.h>

#include <string>

#include "commands/weather/weather_text.hpp"

namespace kelvra {
namespace {

TEST(WeatherText, ReportBlocks) {
    FlightWeatherReport r;
    r.source.name = "halvo";
    r.source.id = "4711";
    AirportWeather dep{"departure", "EDDF", Taf{"AMD", " TAF EDDF 1506/1612 24008KT \n", std::nullopt,
                                                "2026-06-15T06:00:00Z", "2026-06-16T12:00:00Z"},
                       Metar{"  METAR EDDF 150550Z\t", "2026-06-15T05:50:00Z"}};
    AirportWeather dest{"destination", "LOWW", std::nullopt, Metar{"METAR LOWW", std::nullopt}};
    // The literal is split because \x takes every hex digit that follows, and the D of "DM" would
    // become part of the escape.
    AirportWeather other{"takeoff_alternate", "ED\x1b" "DM", Taf{std::nullopt, "TAF EDDM", std::nullopt,
                                                                "2026-06-15T06:00:00Z", std::nullopt},
                         std::nullopt};
    r.airports = {dep, dest, other};
    r.firs = {"EDGG", "EDMM"};
    // A missing observation time drops its parentheses, a missing report leaves a dash, and the
    // TAF without an end time gets no "valid" line. The role without a capitalised label appears
    // with its underscore turned into a blank.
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
    // Without airports and FIRs even the blank line after the heading goes.
    r.airports.clear();
    r.firs.clear();
    EXPECT_EQ(weather_report_text(r), "Weather for HALVO flight 4711\n");
}

TEST(WeatherText, SigmetBlocks) {
    EXPECT_EQ(sigmet_blocks_text({}), "No SIGMETs in force for these FIRs.\n");
    // Each line loses its carriage return and trailing blanks, and blank lines at both ends go,
    // but an inner blank line stays as a bare indent. A blank text leaves just the FIR heading.
    // The control byte inside "LO\x07VV" becomes a blank; the one ending "ONE\x01" vanishes with
    // the trimming.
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

}  // namespace
}  // namespace kelvra
