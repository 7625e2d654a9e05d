#pragma once
// What runs once the command line is parsed.
#include "cli/cli.hpp"
#include "core/io.hpp"

namespace kelvra {

// A command that needs no configuration (man, completions) answers at once, before any is
// read; every other one goes through start-up to the dispatcher. Errors are thrown for the
// error report.
void run_top_level(const cli::Invocation& invocation, Io& io);

}  // namespace kelvra
