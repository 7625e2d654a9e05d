/*
 * Turns a flight reference into a hub flight id or a NotFound failure, with a note if the plan
 * asked for has been replaced. The overload that takes a NoteSink does the work; the other two
 * only wrap a stream or an Io as the sink.
 */
#include "commands/flight/required_flight.hpp"

#include <ostream>

#include "core/failure.hpp"
#include "core/terminal_safe.hpp"

namespace kelvra {

// The asked number is read without a test, so a resolution marked as replaced must carry one.
std::string replaced_plan_note(const FlightResolution& flight) {
    if (!flight.replaced) return {};
    return "HALVO flight " + *flight.number_asked() + " was replaced by a recalculation; showing HALVO flight " +
           terminal_safe_line(flight.current_number.value_or("")) + " (the current plan).\n";
}

Uuid require_flight_id(const HubClient& client, const FlightRef& ref, const NoteSink& notes) {
    const FlightResolution flight = resolve_flight(client, ref);
    // Sent before the id is tested, so the note appears even when the call then ends in the
    // failure below.
    if (std::string note = replaced_plan_note(flight); !note.empty()) notes(note);
    if (flight.hub_id) return *flight.hub_id;
    throw Failure(FailureKind::NotFound,
                  flight_ref_display(ref) + " is not among the hub's flights (it may be outside the sync window); "
                                            "`kelvra flight " +
                      flight_ref_text(ref) + "` shows its OFP from HALVO");
}

Uuid require_flight_id(const HubClient& client, const FlightRef& ref, std::ostream& notes) {
    return require_flight_id(client, ref, [&notes](std::string_view note) {
        notes << note;
        notes.flush();
    });
}

Uuid required_flight_id(const HubClient& client, const FlightRef& ref, Io& io) {
    return require_flight_id(client, ref, [&io](std::string_view note) { io.err(note); });
}

}  // namespace kelvra
