#pragma once
// The texts of `weather` and `sigmets`: a flight's METAR and TAF per airport, its FIRs, and
// SIGMET blocks. Every hub text is made terminal-safe here.
#include <optional>
#include <string>
#include <vector>

#include "models/flight/weather.hpp"

namespace kelvra {

// SIGMETs asked for by `weather --sigmets`: the first FIRs of the route, at most this many.
inline constexpr std::size_t kWeatherSigmetFirLimit = 20;

// "Weather for HALVO flight 4711", then a block per airport and the FIRs along the route.
std::string weather_report_text(const FlightWeatherReport& report);

// "FIR {}" and the message indented by two, blocks separated by an empty line; "No SIGMETs
// in force for these FIRs." for none.
std::string sigmet_blocks_text(const std::vector<Sigmet>& sigmets);

// What `weather` gathers: the report, and the SIGMETs of its first FIRs when they were asked
// for (none when --sigmets was not given or the route has no FIRs).
struct FlightWeather {
    FlightWeatherReport report;
    std::optional<std::vector<Sigmet>> sigmets;
};

// The FIRs `weather --sigmets` asks SIGMETs for: the first 20 of the route.
std::vector<std::string> weather_sigmet_firs(const FlightWeatherReport& report);

// The whole output of `weather`: the report text, then the SIGMET blocks or the hint; with
// `json` one object with the members sorted by name ({"sigmets": ..., "weather": ...}).
std::string weather_output(const FlightWeather& weather, bool sigmets_asked, bool json);

// The whole output of `sigmets`: the blocks, or with `json` the list in declared order.
std::string sigmets_output(const SigmetList& list, bool json);

}  // namespace kelvra
