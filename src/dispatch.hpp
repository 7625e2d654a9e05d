#pragma once
// The one place where a parsed command line becomes work: the gate its declared need asks
// for (API key, admin secret), the one hub client, and exactly one handler.
#include "cli/cli.hpp"
#include "config/run_context.hpp"
#include "core/io.hpp"

namespace kelvra {

// Runs the command's handler once; its error is thrown unchanged.
void dispatch_command(const cli::Invocation& invocation, const RunContext& context, Io& io);

}  // namespace kelvra
