#pragma once
// `admin sources`: a tenant's sources (list, add, set, remove, check).
#include "commands/command.hpp"

namespace kelvra {

cli::CommandSpec admin_sources_command();

}  // namespace kelvra
