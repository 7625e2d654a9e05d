#include "commands/flight/history.hpp"

namespace kelvra {

cli::CommandSpec history_command() {
    using O = HistoryOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "history",
         .about = "Query the cached flight history with status tracking",
         .args = {option("from", "from", "FROM", K::Text).required().to(&O::from),
                  option("to", "to", "TO", K::Text).required().to(&O::to),
                  option("status", "status", "STATUS", K::Text,
                         "Filter by status: planned | released | modified | recalculated")
                      .to(&O::status),
                  option("dep", "dep", "DEP", K::Text, "Filter by ICAO departure airport").to(&O::dep),
                  option("dest", "dest", "DEST", K::Text, "Filter by ICAO destination airport").to(&O::dest),
                  option("page", "page", "PAGE", K::U32, "Page number (default: 1)").with_default("1").to(&O::page),
                  option("per_page", "per-page", "PER_PAGE", K::U32, "Results per page (default: 50, max: 200)")
                      .with_default("50")
                      .to(&O::per_page)}},
        Need::tenant_key, &run_history);
}

void run_history(const HistoryOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
