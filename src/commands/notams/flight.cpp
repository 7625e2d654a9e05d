/*
 * Handles `notams flight`: the spec binds the command line to NotamsFlightOptions,
 * run_notams_flight passes the values to load_flight_notams, and flight_notams_output turns the
 * answer into text or JSON. Loading takes two steps in fixed order, since the request needs the
 * Uuid that require_flight_id finds for the user's flight reference. Notes from that lookup travel
 * through a sink, apart from the answer.
 */
#include "commands/notams/flight.hpp"

#include <sstream>

#include "client/endpoints/notam_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/flight_arg.hpp"
#include "commands/notams/briefing_text.hpp"
#include "core/io.hpp"

namespace kelvra {

cli::CommandSpec notams_flight_command() {
    using O = NotamsFlightOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
    return leaf_command<O>(
        {.name = "flight",
         .about = "A flight's NOTAMs by phase (departure, FIRs on the route, destination, alternates): the ones its "
                  "plan was calculated with, never live ones, with category, severity, role and relevance to the "
                  "flight",
         .args = {flight_id_arg().to(&O::id),
                  flag("relevant", "relevant",
                       "Leave out the NOTAMs judged not relevant to the flight (ended, not in force while it is "
                       "there, or for climb or descent below the cruise levels and too far from the climb or descent "
                       "leg, or for the cruise below or above the cruise levels)")
                      .to(&O::relevant),
                  flag("briefed", "briefed",
                       "The NOTAMs of the plan the flight was released with (its briefing) instead of the current "
                       "plan")
                      .to(&O::briefed),
                  option("max_age", "max-age", "MAX_AGE", K::U32,
                         "Ignored: a flight's NOTAMs come with its plan (kept so older scripts still run)")
                      .hidden()
                      .to(&O::max_age)}},
        Need::tenant_key, &run_notams_flight);
}

// Takes the sink as a parameter, so it prints nothing itself and the caller decides where the
// notes go.
FlightNotams load_flight_notams(const HubClient& client, const FlightRef& ref, bool relevant, bool briefed,
                                const NoteSink& notes) {
    // Collects what the lookup writes, so that the sink gets it as one string and is not called
    // when there is nothing to say.
    std::ostringstream resolution_notes;
    const Uuid id = require_flight_id(client, ref, resolution_notes);
    // Passed on before the request, so the notes still appear if fetching the NOTAMs fails.
    if (!resolution_notes.str().empty()) notes(resolution_notes.str());
    return get_flight_notams_by_phase(client, id, relevant, briefed);
}

// --max-age is accepted for older scripts and never sent: the NOTAMs come with the plan.
void run_notams_flight(const NotamsFlightOptions& options, Io& io, const Session& session) {
    // Notes go to standard error, which leaves standard output to the answer alone, as a reader of
    // the JSON needs.
    const FlightNotams answer = load_flight_notams(session.hub(), options.id, options.relevant, options.briefed,
                                                   [&](std::string_view note) { io.err(note); });
    io.out(flight_notams_output(answer, options.briefed, session.json));
}

}  // namespace kelvra
