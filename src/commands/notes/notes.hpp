#pragma once
// `notes`: shift-handover notes on a flight.
#include "commands/command.hpp"

namespace kelvra {

cli::CommandSpec notes_command();

}  // namespace kelvra
