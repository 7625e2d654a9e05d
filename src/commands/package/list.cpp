/*
 * Declares the `list` command and runs its flow: the flight argument is stored in
 * PackageListOptions, and run_package_list passes it on with the session's hub and JSON setting.
 */
#include "commands/package/list.hpp"

#include "commands/package/package_flows.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec package_list_command() {
    using O = PackageListOptions;
    return leaf_command<O>(
        {.name = "list", .about = "List the flight's built packages, newest first", .args = {flight_id_arg().to(&O::id)}},
        Need::tenant_key, &run_package_list);
}

void run_package_list(const PackageListOptions& options, Io& io, const Session& session) {
    list_packages_flow(session.hub(), session.json, options.id, report_sinks(io));
}

}  // namespace kelvra
