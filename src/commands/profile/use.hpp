#pragma once
// `profile use NAME`: switches the active profile.
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct ProfileUseOptions {
    std::string name;
};

cli::CommandSpec profile_use_command();
void run_profile_use(const ProfileUseOptions& options, Io& io, const Session& session);

}  // namespace kelvra
