/*
 * Asks the hub once for a flight's phase and prints the answer as JSON or as a single line of
 * text.
 */
#include "commands/canonical/phase.hpp"

#include "client/endpoints/canonical_endpoints.hpp"
#include "commands/output/hub_text.hpp"
#include "core/terminal_safe.hpp"
#include "commands/output/json_output.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {

std::string canonical_phase_text(const FlightPhaseResponse& phase) {
    // The phase is text from the hub, so it goes through terminal_safe_line before it reaches the
    // line; the id and the time are formatted from typed values.
    return phase.id.to_string() + "  phase: " + terminal_safe_line(phase.phase) +
           "  updated: " + format_utc_instant(phase.phase_updated_at) + "\n";
}

cli::CommandSpec canonical_phase_command() {
    using O = CanonicalPhaseOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "phase",
         .about = "Poll the current phase of a canonical flight",
         .args = {positional("id", "ID", K::Text, "Canonical flight UUID").non_empty().required().to(&O::id)}},
        Need::tenant_key, &run_canonical_phase);
}

void run_canonical_phase(const CanonicalPhaseOptions& options, Io& io, const Session& session) {
    // One run makes one request; there is no loop or wait, so repeated polling means running the
    // command again.
    const FlightPhaseResponse phase = get_flight_phase(session.hub(), options.id);
    if (session.json)
        print_json(io, phase);
    else
        io.out(canonical_phase_text(phase));
}

}  // namespace kelvra
