/*
 * Connects `eff` to the package flow, which does the building and saving. The run function turns
 * the optional output path into text and passes it on with the other options unchanged. Choosing a
 * file name when none is given is left to the flow.
 */
#include "commands/flight/eff.hpp"

#include "commands/package/package_flows.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec eff_command() {
    using O = EffOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "eff",
         .about = "Build the flight's EFF package and save it (an .eff, ARINC 633)",
         .args = {flight_id_arg().to(&O::id),
                  option("output", "output", "OUTPUT", K::Path,
                         "Output file path (overwritten; default: the server's file name in the current "
                         "directory, never over an existing file)")
                      .short_form('o')
                      .to(&O::output),
                  option("format", "format", "FORMAT", K::Text,
                         "The EFF format (the hub's default, arinc633-5, when omitted)")
                      .to(&O::format),
                  option("mass_unit", "mass-unit", "MASS_UNIT", K::Text,
                         "No longer changes anything: the package's masses are in the plan's own unit (kg or "
                         "lb). Still accepted, with a note")
                      .one_of({"kg", "lb", "KGS", "LBS"})
                      .alias("weight-unit")
                      .to(&O::mass_unit)},
         .hidden_aliases = {"briefing"}},
        Need::tenant_key, &run_eff);
}

void run_eff(const EffOptions& options, Io& io, const Session& session) {
    // Stays unset without --output, which is different from an empty path. The flow and
    // report_sinks both get this one value, so they agree on the target.
    std::optional<std::string> output;
    if (options.output) output = options.output->string();
    // The braces are filled by position. Format and mass_unit have the same type, so swapping them
    // would still compile.
    eff_flow(session.hub(), {options.id, output, options.format, options.mass_unit}, report_sinks(io, output));
}

}  // namespace kelvra
