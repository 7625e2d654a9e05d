/*
 * Gives handlers checked access to what the dispatcher placed in the Session. A null pointer
 * becomes a logic_error, so a handler that uses more than its Need provides fails with a clear
 * message.
 */
#include "commands/command.hpp"

#include <string>

#include "core/failure.hpp"

namespace kelvra {

const RunContext& Session::run_context() const {
    if (context == nullptr) throw std::logic_error("the command runs without configuration");
    return *context;
}

const HubClient& Session::hub() const {
    if (client == nullptr) throw std::logic_error("the command declares no need for a hub client");
    return *client;
}

const cli::CommandSpec& Session::command_tree() const {
    if (tree == nullptr) throw std::logic_error("the command runs without the command tree");
    return *tree;
}

const CommandRunner& runner_of(const cli::CommandSpec& spec) {
    // The cast gives null both for a spec without an action and for an action of another type, so
    // one test covers both.
    const auto* runner = dynamic_cast<const CommandRunner*>(spec.action.get());
    if (runner == nullptr) throw std::logic_error("`" + std::string(spec.name) + "` has no handler");
    return *runner;
}

void not_available(const Session& session) {
    throw Failure(FailureKind::Other, "`" + std::string(session.command_name) + "` is not available in this build");
}

}  // namespace kelvra
