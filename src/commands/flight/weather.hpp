#pragma once
// `weather ID`: TAF and METAR for a flight's airports and the FIRs on its route.
#include "commands/command.hpp"
#include "core/flight_ref.hpp"

namespace kelvra {

struct WeatherOptions {
    FlightRef id{Uuid()};  // bound from a required argument
    bool sigmets = false;
};

cli::CommandSpec weather_command();
void run_weather(const WeatherOptions& options, Io& io, const Session& session);

}  // namespace kelvra
