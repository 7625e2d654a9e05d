#pragma once
// The texts of `weather` and `sigmets`: a flight's METAR and TAF per airport, its FIRs, and
// SIGMET blocks. Every hub text is made terminal-safe here.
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

}  // namespace kelvra
