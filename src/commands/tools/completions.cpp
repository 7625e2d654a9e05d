/*
 * Declares the command with its fixed list of shells and prints the script for the chosen one. The
 * script is built from the session's command tree, so it follows the commands declared there.
 */
#include "commands/tools/completions.hpp"

#include <optional>
#include <stdexcept>

#include "cli/completions.hpp"
#include "core/program_name.hpp"

namespace kelvra {

cli::CommandSpec completions_command() {
    using O = CompletionsOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "completions",
         .about = "Print the shell completion script, e.g. `kelvra completions zsh > ~/.zfunc/_kelvra`",
         .args = {positional("shell", "SHELL", K::Text, "The shell: bash, zsh, fish, powershell or elvish")
                      .one_of({"bash", "elvish", "fish", "powershell", "zsh"})
                      .required()
                      .to(&O::shell)}},
        Need::no_configuration, &run_completions);
}

void run_completions(const CompletionsOptions& options, Io& io, const Session& session) {
    const std::optional<cli::CompletionShell> shell = cli::completion_shell(options.shell);
    // The names accepted by one_of above must all be known to cli::completion_shell. A name added
    // only there passes the argument check and ends here as a logic error.
    if (!shell) throw std::logic_error("no completion script for " + options.shell);
    io.out(cli::completion_script(*shell, session.command_tree(), program_name()));
}

}  // namespace kelvra
