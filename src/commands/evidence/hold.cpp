/*
 * Connects `evidence hold` to the hold flow. One command serves both showing and setting a hold,
 * and nothing here branches on it: the flow decides from the options. Result lines go through a
 * line printer, while notes take a separate sink on io.err.
 */
#include "commands/evidence/hold.hpp"

#include "commands/evidence/evidence_flows.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec evidence_hold_command() {
    using O = EvidenceHoldOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "hold",
         .about = "Keep a flight's originals and evidence whatever your retention (after an incident); without "
                  "--reason, show whether the flight is on hold",
         .args = {flight_id_arg().to(&O::id),
                  option("reason", "reason", "REASON", K::Text,
                         "Why it is kept, for example the incident report's reference; sets or replaces the "
                         "hold")
                      .to(&O::reason),
                  option("by", "by", "BY", K::Text,
                         "Who sets it (recorded as the claimed name; not proof of identity)")
                      .to(&O::by)}},
        Need::tenant_key, &run_evidence_hold);
}

void run_evidence_hold(const EvidenceHoldOptions& options, Io& io, const Session& session) {
    // The reason stays an optional all the way; turning an unset one into an empty string here
    // would lose the difference between showing and setting.
    hold_flight_flow(session.hub(), session.json, options.id, options.reason, options.by, line_printer(io),
                     [&io](std::string_view note) { io.err(note); });
}

}  // namespace kelvra
