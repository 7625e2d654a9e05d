#include "commands/canonical/list.hpp"

namespace kelvra {

cli::CommandSpec canonical_list_command() {
    using O = CanonicalListOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "list",
         .about = "List canonical flights (source-agnostic, populated by sync)",
         .args = {option("from", "from", "FROM", K::Text,
                         "Start of the STD window (ISO 8601 UTC). Example: 2026-06-11T00:00:00Z")
                      .to(&O::from),
                  option("to", "to", "TO", K::Text,
                         "End of the STD window (ISO 8601 UTC). Example: 2026-06-14T23:59:59Z")
                      .to(&O::to),
                  option("dep", "dep", "DEP", K::Text, "Filter by ICAO departure airport").to(&O::dep),
                  option("dest", "dest", "DEST", K::Text, "Filter by ICAO destination airport").to(&O::dest),
                  option("phase", "phase", "PHASE", K::Text,
                         "Filter by phase: scheduled | pre_flight | airborne | landed | completed | cancelled")
                      .to(&O::phase),
                  option("page", "page", "PAGE", K::U32, "Page number (default: 1)").with_default("1").to(&O::page),
                  option("per_page", "per-page", "PER_PAGE", K::U32, "Results per page (default: 50, max: 200)")
                      .with_default("50")
                      .to(&O::per_page)}},
        Need::tenant_key, &run_canonical_list);
}

void run_canonical_list(const CanonicalListOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
