#include "top_level.hpp"

#include <variant>

#include "cli/tool_commands.hpp"
#include "dispatch.hpp"
#include "startup_io.hpp"

namespace kelvra {

void run_top_level(const cli::Cli& cli) {
    if (const auto* man = std::get_if<cli::cmd::Man>(&cli.command)) return cli::run_man(*man);
    if (const auto* completions = std::get_if<cli::cmd::Completions>(&cli.command))
        return cli::run_completions(*completions);
    dispatch_command(cli, start_up_process(cli));
}

}  // namespace kelvra
