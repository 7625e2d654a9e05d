#pragma once
// `profile`: the saved hub connections (list, add, use, remove, whoami).
#include "commands/command.hpp"

namespace kelvra {

cli::CommandSpec profile_command();

}  // namespace kelvra
