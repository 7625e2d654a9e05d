/*
 * Gathers a flight's weather report and, on request, the SIGMETs of its first FIRs, then prints
 * both in one go. load_weather does the fetching and reports through a note sink instead of an Io,
 * so it does not depend on where notes go; run_weather supplies standard error.
 */
#include "commands/flight/weather.hpp"

#include <sstream>

#include "client/endpoints/notam_endpoints.hpp"
#include "client/endpoints/weather_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/flight_arg.hpp"
#include "core/io.hpp"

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

FlightWeather load_weather(const HubClient& client, const FlightRef& ref, bool sigmets, const NoteSink& notes) {
    // The lookup writes to a stream, but the sink takes finished text, so the notes are buffered
    // and handed over in one call. If the lookup throws, the buffered notes are dropped.
    std::ostringstream resolution_notes;
    const Uuid id = require_flight_id(client, ref, resolution_notes);
    if (!resolution_notes.str().empty()) notes(resolution_notes.str());
    FlightWeather weather{get_flight_weather(client, id), std::nullopt};
    // With no FIRs the request is left out and `sigmets` stays empty, which weather_output treats
    // differently from a fetched list with no messages.
    if (sigmets && !weather.report.firs.empty()) weather.sigmets = list_sigmets(client, weather_sigmet_firs(weather.report));
    return weather;
}

void run_weather(const WeatherOptions& options, Io& io, const Session& session) {
    const FlightWeather weather =
        load_weather(session.hub(), options.id, options.sigmets, [&](std::string_view note) { io.err(note); });
    io.out(weather_output(weather, options.sigmets, session.json));
}

}  // namespace kelvra
