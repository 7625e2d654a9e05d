#pragma once
// `package`: EFF package readiness, builds, and downloads.
#include "commands/command.hpp"

namespace kelvra {

cli::CommandSpec package_command();

}  // namespace kelvra
