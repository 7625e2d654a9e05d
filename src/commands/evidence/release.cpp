/*
 * Connects `evidence release` to the release flow, passing the flight reference and the optional
 * name unchanged. The flow throws if the command fails.
 */
#include "commands/evidence/release.hpp"

#include "commands/evidence/evidence_flows.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec evidence_release_command() {
    using O = EvidenceReleaseOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "release",
         .about = "Release a flight's hold: your retention applies to it again",
         .args = {flight_id_arg().to(&O::id),
                  option("by", "by", "BY", K::Text,
                         "Who releases it (recorded as the claimed name; not proof of identity)")
                      .to(&O::by)}},
        Need::tenant_key, &run_evidence_release);
}

void run_evidence_release(const EvidenceReleaseOptions& options, Io& io, const Session& session) {
    // Notes go to io.err, apart from the printed lines. The lambda holds io by reference, so it
    // must not be kept beyond this run.
    release_hold_flow(session.hub(), session.json, options.id, options.by, line_printer(io),
                      [&io](std::string_view note) { io.err(note); });
}

}  // namespace kelvra
