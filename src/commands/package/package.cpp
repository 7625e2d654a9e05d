/*
 * Groups the package commands under one parent, which has a name, a summary and subcommands but no
 * handler of its own. The subcommands' specs come from their own functions, and a new one becomes
 * reachable once it is listed here.
 */
#include "commands/package/package.hpp"

#include "commands/package/check.hpp"
#include "commands/package/download.hpp"
#include "commands/package/generate.hpp"
#include "commands/package/list.hpp"
#include "commands/package/ready.hpp"

namespace kelvra {

cli::CommandSpec package_command() {
    using cli::option;
    return {.name = "package",
            .about = "Check whether a flight's EFF package may be built, build it, list and download its packages",
            .subcommands = {
                package_check_command(),
                package_ready_command(),
                package_generate_command(),
                package_list_command(),
                package_download_command(),
            }};
}

}  // namespace kelvra
