/*
 * Starts a program through the PATH search with a filtered copy of the process's environment list.
 */
#include "tui-kit/spawn_posix.hpp"

#include <cstring>
#include <vector>

extern char** environ;

namespace kelvra {

int spawn_with_own_environment(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                               char* const argv[], WithheldVariable withheld) {
    std::vector<char*> env;
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        // An entry without '=' counts as all name.
        const std::string_view name(*entry, equals ? static_cast<std::size_t>(equals - *entry) : std::strlen(*entry));
        if (!withheld || !withheld(name)) env.push_back(*entry);
    }
    // The list holds pointers into `environ`, not copies, and must end in a null pointer.
    env.push_back(nullptr);
    return ::posix_spawnp(pid, file, actions, nullptr, argv, env.data());
}

}  // namespace kelvra
