#pragma once
// `analytics`: fuel, delay and route analytics.
#include "commands/command.hpp"

namespace kelvra {

// The screen (`analytics tui`) is the board's, so the program's tree hands it in; it is
// listed after the reports.
cli::CommandSpec analytics_command(cli::CommandSpec screen);

}  // namespace kelvra
