#pragma once
// `profile list`: the saved profiles, the active one marked.
#include "commands/command.hpp"

namespace kelvra {

struct ProfileListOptions {};

cli::CommandSpec profile_list_command();
void run_profile_list(const ProfileListOptions& options, Io& io, const Session& session);

}  // namespace kelvra
