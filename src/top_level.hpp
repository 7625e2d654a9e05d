#pragma once
// What runs once the command line is parsed.
#include "cli/cli.hpp"

namespace kelvra {

// `man` and `completions` answer at once, before any configuration is read; every other
// command goes to its handler. Errors are thrown for the error report.
void run_top_level(const cli::Cli& cli);

}  // namespace kelvra
