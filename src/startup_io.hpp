#pragma once
// Start-up against the real process: gathers the facts (environment, .env, which this
// also loads into the process environment without overriding, configuration folders,
// profile store), prints the notes and hands back the run configuration.
#include "cli/cli.hpp"
#include "config/run_context.hpp"
#include "core/io.hpp"
#include "startup.hpp"

namespace kelvra {

StartupFacts gather_startup_facts(bool profile_whoami, const Environment& env);

// The notes go to standard error; a profile store that cannot be read is thrown after them.
RunContext start_up_process(const cli::Invocation& invocation, Io& io);

}  // namespace kelvra
