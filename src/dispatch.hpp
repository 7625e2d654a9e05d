#pragma once
// The one place where a parsed command line becomes work: the gates a command needs
// (API key, admin secret), the one hub client, and exactly one handler.
#include "cli/cli.hpp"
#include "config/run_context.hpp"

namespace kelvra {

// Runs the command's handler once; its error is thrown unchanged. `man` and
// `completions` are answered before start-up and never come here.
void dispatch_command(const cli::Cli& cli, RunContext context);

}  // namespace kelvra
