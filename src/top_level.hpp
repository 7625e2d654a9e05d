#pragma once
// The top-level command line until the command tree takes over.
#include <span>

namespace kelvra {

// Parses the arguments (argv[0] included) and runs what they ask. Returns the exit
// code; sets `json` as soon as the global flag is seen, for the error report.
int run_top_level(std::span<char* const> args, bool& json);

}  // namespace kelvra
