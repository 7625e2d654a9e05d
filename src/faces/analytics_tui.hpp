#pragma once
// `analytics tui`: the full-screen analytics dashboard.
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct AnalyticsTuiOptions {
    std::optional<std::string> from, to;
};

cli::CommandSpec analytics_tui_command();
void run_analytics_tui(const AnalyticsTuiOptions& options, Io& io, const Session& session);

}  // namespace kelvra
