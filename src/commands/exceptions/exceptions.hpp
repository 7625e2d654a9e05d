#pragma once
// `exceptions`: the dispatcher exception board (list, ack).
#include "commands/command.hpp"

namespace kelvra {

cli::CommandSpec exceptions_command();

}  // namespace kelvra
