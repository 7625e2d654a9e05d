#pragma once
// `notams`: a flight's NOTAMs, and live ones of airports and FIRs.
#include "commands/command.hpp"

namespace kelvra {

cli::CommandSpec notams_command();

}  // namespace kelvra
