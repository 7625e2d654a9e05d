#pragma once
// `evidence`: the append-only evidence log.
#include "commands/command.hpp"

namespace kelvra {

cli::CommandSpec evidence_command();

}  // namespace kelvra
