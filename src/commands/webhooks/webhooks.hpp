#pragma once
// `webhooks`: the tenant's webhooks (list, add, remove).
#include "commands/command.hpp"

namespace kelvra {

cli::CommandSpec webhooks_command();

}  // namespace kelvra
