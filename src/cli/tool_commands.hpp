#pragma once
// `man` and `completions`: they answer from the command table alone, before any
// configuration is read.
#include "cli/cli.hpp"

namespace kelvra::cli {

// Prints the top-level manual page, or writes one page per command into --out-dir and
// says so on standard error. Errors are thrown with their context.
void run_man(const cmd::Man& command);

// Prints the completion script for the chosen shell.
void run_completions(const cmd::Completions& command);

}  // namespace kelvra::cli
