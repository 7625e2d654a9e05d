#pragma once
// Starting a helper program with this process's own environment: the one place the kit
// reaches the environment, so the rest of it stays free of process state.
#include <string_view>

#include <spawn.h>
#include <sys/types.h>

namespace kelvra {

// Whether a variable, by its name, stays out of a started helper's environment.
using WithheldVariable = bool (*)(std::string_view name);

// posix_spawnp with the environment the process has now, less the variables `withheld`
// names; returns its error number (0: started).
int spawn_with_own_environment(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                               char* const argv[], WithheldVariable withheld = nullptr);

}  // namespace kelvra
