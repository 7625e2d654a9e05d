#pragma once
// `completions SHELL`: the shell completion script.
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct CompletionsOptions {
    std::string shell;
};

cli::CommandSpec completions_command();
void run_completions(const CompletionsOptions& options, Io& io, const Session& session);

}  // namespace kelvra
