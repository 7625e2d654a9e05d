/*
 * Declares the `download` command and starts its flow. The bindings in the spec fill
 * PackageDownloadOptions, and run_package_download passes those choices on together with sinks
 * chosen for the output path.
 */
#include "commands/package/download.hpp"

#include "commands/package/package_flows.hpp"

#include "commands/flight_arg.hpp"

namespace kelvra {

cli::CommandSpec package_download_command() {
    using O = PackageDownloadOptions;
    using K = cli::ValueKind;
    using cli::option, cli::positional;
    return leaf_command<O>(
        {.name = "download",
         .about = "Download a built package's .eff (the latest when no package id is given)",
         .args = {flight_id_arg().to(&O::id),
                  positional("package", "PACKAGE", K::Uuid, "The package id (as `kelvra package list` shows it)")
                      .to(&O::package),
                  option("output", "output", "OUTPUT", K::Path,
                         "Where to save it: a file (overwritten), or a directory (an existing one, or a path ending "
                         "in `/`; default: the current one), where it never replaces an existing file")
                      .short_form('o')
                      .to(&O::output)}},
        Need::tenant_key, &run_package_download);
}

void run_package_download(const PackageDownloadOptions& options, Io& io, const Session& session) {
    // The flow and report_sinks must see the same path: with `-o /dev/stdout` the file has
    // standard output to itself and the "Saved" line goes to standard error. Without --output both
    // get nullopt.
    std::optional<std::string> output;
    if (options.output) output = options.output->string();
    download_package_flow(session.hub(), options.id, options.package, output, report_sinks(io, output));
}

}  // namespace kelvra
