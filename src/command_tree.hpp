#pragma once
// The program's command tree: the top level with --json and every command, in the order
// of the help list. Built once. Handlers reach it through their Session (man, completions).
#include <optional>
#include <span>
#include <string_view>

#include "cli/command_spec.hpp"

namespace kelvra {

const cli::CommandSpec& command_tree();

// The top level with only the command that `args` (the words after the program path) run,
// when their first word names one and only --json comes before it; otherwise none, and the
// line needs the whole tree (help, version, a mistyped word, the commands that list them all).
// A start builds one command's options instead of every command's.
std::optional<cli::CommandSpec> family_tree(std::span<const std::string_view> args);

}  // namespace kelvra
