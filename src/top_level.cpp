#include "top_level.hpp"

#include <string>
#include <variant>

#include "cli/tool_commands.hpp"
#include "core/failure.hpp"

namespace kelvra {

void run_top_level(const cli::Cli& cli) {
    if (const auto* man = std::get_if<cli::cmd::Man>(&cli.command)) return cli::run_man(*man);
    if (const auto* completions = std::get_if<cli::cmd::Completions>(&cli.command))
        return cli::run_completions(*completions);
    // Commands whose handlers have not landed yet.
    throw Failure(FailureKind::Other,
                  "`" + std::string(cli::command_name(cli.command)) + "` is not available in this build");
}

}  // namespace kelvra
