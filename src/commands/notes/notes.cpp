/*
 * Groups the list and add specs under `notes`; the parent has no arguments or run function, as
 * both come with the subcommands.
 */
#include "commands/notes/notes.hpp"

#include "commands/notes/add.hpp"
#include "commands/notes/list.hpp"

namespace kelvra {

cli::CommandSpec notes_command() {
    using cli::option;
    return {.name = "notes",
            .about = "Shift-handover notes on a flight",
            .subcommands = {
                notes_list_command(),
                notes_add_command(),
            }};
}

}  // namespace kelvra
