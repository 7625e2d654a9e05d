/*
 * Assembles the `sources` branch of the admin command tree: it calls one factory per subcommand
 * and returns them as a single node, which takes no arguments of its own.
 */
#include "commands/admin/sources/sources.hpp"

#include "commands/admin/sources/add.hpp"
#include "commands/admin/sources/check.hpp"
#include "commands/admin/sources/list.hpp"
#include "commands/admin/sources/remove.hpp"
#include "commands/admin/sources/set.hpp"

namespace kelvra {

cli::CommandSpec admin_sources_command() {
    using cli::option;
    // A subcommand can be reached here only while its factory is in this list.
    return {.name = "sources",
            .about = "A tenant's sources (HALVO, Tirna): list, add, change, remove, check the connection",
            .subcommands = {
                admin_sources_list_command(),
                admin_sources_add_command(),
                admin_sources_set_command(),
                admin_sources_remove_command(),
                admin_sources_check_command(),
            }};
}

}  // namespace kelvra
