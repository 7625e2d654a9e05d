/*
 * Groups the exception board's list and ack leaves under one parent command, which has no
 * arguments or run function of its own.
 */
#include "commands/exceptions/exceptions.hpp"

#include "commands/exceptions/ack.hpp"
#include "commands/exceptions/list.hpp"

namespace kelvra {

cli::CommandSpec exceptions_command() {
    using cli::option;
    return {.name = "exceptions",
            .about = "Dispatcher exception board (recalculated/unreleased OFPs, fuel-plan deltas, NOTAM closures)",
            .subcommands = {
                exceptions_list_command(),
                exceptions_ack_command(),
            }};
}

}  // namespace kelvra
