#pragma once
// `setup`: a new tenant set up interactively (create, issue key, add profile, activate).
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct SetupOptions {
    std::optional<std::string> admin_secret;
    bool sandbox = false;
    std::optional<std::string> name;
};

cli::CommandSpec setup_command();
void run_setup(const SetupOptions& options, Io& io, const Session& session);

}  // namespace kelvra
