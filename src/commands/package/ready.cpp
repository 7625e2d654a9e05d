/*
 * Declares the `ready` command and hands its window to ready_flights_flow; the spec binds the two
 * options to PackageReadyOptions and names run_package_ready as the handler.
 */
#include "commands/package/ready.hpp"

#include "commands/package/package_flows.hpp"

namespace kelvra {

cli::CommandSpec package_ready_command() {
    using O = PackageReadyOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "ready",
         .about = "List the flights in a departure window with whether their package may be built",
         .args = {option("from", "from", "FROM", K::Text, "Start of the STD window (ISO 8601; default now)").to(&O::from),
                  option("to", "to", "TO", K::Text,
                         "End of the STD window (ISO 8601; default 24 h after --from, at most 7 days)")
                      .to(&O::to)}},
        Need::tenant_key, &run_package_ready);
}

void run_package_ready(const PackageReadyOptions& options, Io& io, const Session& session) {
    // Both bounds go on as the text that was typed. The defaults and the 7-day limit in the help
    // text are not applied here: an option left out arrives as an empty optional.
    ready_flights_flow(session.hub(), session.json, options.from, options.to, report_sinks(io));
}

}  // namespace kelvra
