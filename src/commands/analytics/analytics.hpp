#pragma once
// `analytics`: fuel, delay and route analytics.
#include "commands/command.hpp"

namespace kelvra {

cli::CommandSpec analytics_command();

}  // namespace kelvra
