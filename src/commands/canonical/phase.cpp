#include "commands/canonical/phase.hpp"

namespace kelvra {

cli::CommandSpec canonical_phase_command() {
    using O = CanonicalPhaseOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "phase",
         .about = "Poll the current phase of a canonical flight",
         .args = {positional("id", "ID", K::Text, "Canonical flight UUID").required().to(&O::id)}},
        Need::tenant_key, &run_canonical_phase);
}

void run_canonical_phase(const CanonicalPhaseOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
