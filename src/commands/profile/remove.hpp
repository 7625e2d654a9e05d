#pragma once
// `profile remove NAME`: removes a profile (and its tenant on the hub, given the admin secret).
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct ProfileRemoveOptions {
    std::string name;
    std::optional<std::string> admin_secret;  // the group's --admin-secret
};

cli::CommandSpec profile_remove_command();
void run_profile_remove(const ProfileRemoveOptions& options, Io& io, const Session& session);

}  // namespace kelvra
