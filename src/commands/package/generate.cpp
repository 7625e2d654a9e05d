/*
 * Declares the `generate` command, which builds one flight's package or a whole window's, and
 * turns its options into the request of the matching flow. The spec keeps the two modes apart
 * through its needs and conflicts, so run_package_generate can choose the flow by the presence of
 * an id alone.
 */
#include "commands/package/generate.hpp"

#include "commands/package/package_flows.hpp"
#include "config/default_actor.hpp"

namespace kelvra {

// The lists in needs, conflicts_with and required_unless hold option keys, not command-line
// spellings: `--override` is "overrides" there. Renaming a key means changing those lists too.
cli::CommandSpec package_generate_command() {
    using O = PackageGenerateOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option, cli::positional;
    // --override and --reason need each other, so either one alone is refused. --reason and --by
    // state no conflict with --ready themselves; they need "overrides", which does conflict with
    // it. --format has no such rule because both modes use it.
    return leaf_command<O>(
        {.name = "generate",
         .about = "Build the flight's EFF package; a flight that is not ready prints the failing rules and exits 9. "
                  "With --override R7/R10 and --reason, build although that rule fails. With --ready, build every "
                  "ready flight of a departure window as one batch on the hub",
         .args = {
             positional("id", "ID", K::FlightRef, cli::kFlightHelp)
                 .required_unless({"ready"})
                 .conflicts_with({"ready"})
                 .to(&O::id),
             option("format", "format", "FORMAT", K::Text, "The EFF format (the hub's default, arinc633-5, when omitted)")
                 .to(&O::format),
             option("overrides", "override", "RULE", K::Text,
                    "Build although this blocking rule fails: R7 (planned fuel and mass) or R10 (required "
                    "administrative fields); repeat for both. Needs --reason; recorded with the package and in "
                    "the evidence chain")
                 .repeatable()
                 .needs({"reason"})
                 .conflicts_with({"ready"})
                 .to(&O::overrides),
             option("reason", "reason", "REASON", K::Text,
                    "With --override: why the package may be built anyway (one line, up to 500 characters), for "
                    "every listed rule")
                 .needs({"overrides"})
                 .to(&O::reason),
             option("by", "by", "BY", K::Text,
                    "With --override: who asks for the build (default: the active profile name)")
                 .needs({"overrides"})
                 .to(&O::by),
             flag("ready", "ready",
                  "Build the packages of the flights in a departure window as a batch: flights that are not ready "
                  "are listed, not built; flights whose package is current are skipped")
                 .to(&O::ready),
             option("from", "from", "FROM", K::Text, "With --ready: start of the STD window (ISO 8601; default now)")
                 .needs({"ready"})
                 .to(&O::from),
             option("to", "to", "TO", K::Text,
                    "With --ready: end of the STD window (ISO 8601; default 24 h after --from, at most 7 days)")
                 .needs({"ready"})
                 .to(&O::to),
             flag("wait", "wait",
                  "With --ready: follow the batch until it is done and print the summary; exits 1 when a build "
                  "failed. Ctrl-C stops following; the batch goes on")
                 .needs({"ready"})
                 .to(&O::wait),
             flag("no_wait", "no-wait",
                  "Do not follow a build that the hub has not finished within 20 s: print its job id and leave it "
                  "to the hub (running the same command again follows that build)")
                 .conflicts_with({"ready"})
                 .to(&O::no_wait),
         }},
        Need::tenant_key, &run_package_generate);
}

void run_package_generate(const PackageGenerateOptions& options, Io& io, const Session& session) {
    // No id means --ready was given, since the spec asks for one of them and forbids both.
    // Returning from this branch also keeps `*options.id` below from reading an empty optional.
    if (!options.id) {
        // BatchRequest is filled by position, and three of its members are optional strings, so a
        // changed order would still compile and swap values.
        generate_batch_flow(session.hub(), session.json, {options.format, options.from, options.to, options.wait},
                            report_sinks(io));
        return;
    }
    // Also filled by position. The default actor goes in as a function rather than a value, so the
    // lookup happens only when overrides are sent without --by.
    generate_package_flow(session.hub(), session.json,
                          {*options.id, options.format, options.overrides, options.reason, options.by, options.no_wait,
                           [&io] { return default_actor(io.env); }},
                          report_sinks(io));
}

}  // namespace kelvra
