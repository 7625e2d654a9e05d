#pragma once
// `package ready`: the flights of a departure window and whether their package may be built.
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct PackageReadyOptions {
    std::optional<std::string> from, to;
};

cli::CommandSpec package_ready_command();
void run_package_ready(const PackageReadyOptions& options, Io& io, const Session& session);

}  // namespace kelvra
