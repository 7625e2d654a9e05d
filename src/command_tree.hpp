#pragma once
// The program's command tree: the top level with --json and every command, in the order
// of the help list. Built once. Handlers reach it through their Session (man, completions).
#include "cli/command_spec.hpp"

namespace kelvra {

const cli::CommandSpec& command_tree();

}  // namespace kelvra
