#pragma once
// `admin`: tenant and API key management with the admin secret.
#include "commands/command.hpp"

namespace kelvra {

cli::CommandSpec admin_command();

}  // namespace kelvra
