#pragma once
// `profile whoami`: the active profile, and whether its API key works.
#include "commands/command.hpp"

namespace kelvra {

struct ProfileWhoamiOptions {};

cli::CommandSpec profile_whoami_command();
void run_profile_whoami(const ProfileWhoamiOptions& options, Io& io, const Session& session);

}  // namespace kelvra
