#include "tui-kit/spawn_posix.hpp"

extern char** environ;

namespace kelvra {

int spawn_with_own_environment(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                               char* const argv[]) {
    return ::posix_spawnp(pid, file, actions, nullptr, argv, environ);
}

}  // namespace kelvra
