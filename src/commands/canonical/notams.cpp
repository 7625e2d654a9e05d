#include "commands/canonical/notams.hpp"

namespace kelvra {

cli::CommandSpec canonical_notams_command() {
    using O = CanonicalNotamsOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "notams",
         .about = "Show NOTAMs linked to the pre-flight briefing for a flight",
         .args = {positional("id", "ID", K::Text, "Canonical flight UUID").required().to(&O::id)}},
        Need::tenant_key, &run_canonical_notams);
}

void run_canonical_notams(const CanonicalNotamsOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
