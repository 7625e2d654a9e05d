#pragma once
// `canonical`: source-agnostic flight data from the hub.
#include "commands/command.hpp"

namespace kelvra {

cli::CommandSpec canonical_command();

}  // namespace kelvra
