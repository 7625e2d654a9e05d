/*
 * Declares the `check` command and hands its flight id to the package flow; the spec binds the
 * argument into the options and names the function that receives them.
 */
#include "commands/package/check.hpp"

#include "commands/package/package_flows.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec package_check_command() {
    using O = PackageCheckOptions;
    return leaf_command<O>(
        {.name = "check",
         .about = "Check the readiness rules R1-R15 for one flight (read-only; nothing is built)",
         .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_package_check);
}

// No file is saved, so report_sinks gets no path and keeps the usual streams.
void run_package_check(const PackageCheckOptions& options, Io& io, const Session& session) {
    check_package_flow(session.hub(), session.json, options.id, report_sinks(io));
}

}  // namespace kelvra
