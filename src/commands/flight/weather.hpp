#pragma once
// `weather ID`: TAF and METAR for a flight's airports and the FIRs on its route.
#include "commands/command.hpp"
#include "commands/flight/weather_text.hpp"
#include "core/flight_ref.hpp"
#include "core/note_sink.hpp"

namespace kelvra {

struct WeatherOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    bool sigmets = false;
};

// The report, and with `sigmets` the SIGMETs of its first 20 FIRs (when it has any).
FlightWeather load_weather(const HubClient& client, const FlightRef& ref, bool sigmets, const NoteSink& notes);

cli::CommandSpec weather_command();
void run_weather(const WeatherOptions& options, Io& io, const Session& session);

}  // namespace kelvra
