#pragma once
// `tui`: the full-screen dispatcher board.
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct TuiOptions {
    std::optional<std::string> from, to;
};

cli::CommandSpec tui_command();
void run_tui(const TuiOptions& options, Io& io, const Session& session);

}  // namespace kelvra
