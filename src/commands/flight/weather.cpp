#include "commands/flight/weather.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec weather_command() {
    using O = WeatherOptions;
    using cli::flag;
    return leaf_command<O>(
        {.name = "weather",
         .about = "TAF and METAR for a flight's airports and the FIRs along its route (live from the source)",
         .args = {flight_id_arg().to(&O::id),
                  flag("sigmets", "sigmets", "Also show the SIGMETs of the flight's FIRs (up to 20)").to(&O::sigmets)}},
        Need::tenant_key, &run_weather);
}

void run_weather(const WeatherOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
