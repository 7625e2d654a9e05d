/*
 * Runs a parsed command: one that needs no configuration gets a bare session and returns before
 * start-up, so an unreadable profile store cannot stop it; the others are dispatched with the
 * start-up result.
 */
#include "top_level.hpp"

#include "commands/command.hpp"
#include "dispatch.hpp"
#include "startup_io.hpp"

namespace kelvra {

void run_top_level(const cli::Invocation& invocation, Io& io) {
    const CommandRunner& runner = runner_of(*invocation.command);
    if (runner.need() == Need::no_configuration) {
        runner.run(invocation.options, io,
                   Session{.json = invocation.json, .command_name = invocation.name(), .tree = invocation.tree()});
        return;
    }
    dispatch_command(invocation, start_up_process(invocation, io), io);
}

}  // namespace kelvra
