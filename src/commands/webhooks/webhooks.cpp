/*
 * Groups the list, add and remove commands under `webhooks`; it has no action of its own and only
 * collects the specifications they build.
 */
#include "commands/webhooks/webhooks.hpp"

#include "commands/webhooks/add.hpp"
#include "commands/webhooks/list.hpp"
#include "commands/webhooks/remove.hpp"

namespace kelvra {

cli::CommandSpec webhooks_command() {
    using cli::option;
    return {.name = "webhooks",
            .about = "Manage this tenant's webhooks (list, add, remove)",
            .subcommands = {
                webhooks_list_command(),
                webhooks_add_command(),
                webhooks_remove_command(),
            }};
}

}  // namespace kelvra
