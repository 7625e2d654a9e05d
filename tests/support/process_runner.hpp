#pragma once
// Runs a program as a child process the way a user's shell would, and captures what it did.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvra::test {

struct RunOptions {
    // Variables beside PATH and HOME; a name given here replaces the default.
    std::vector<std::pair<std::string, std::string>> env;
    bool inherit_env = false;                   // start from this process's environment instead
    std::optional<std::filesystem::path> home;  // else a temporary HOME, removed afterwards
    std::optional<std::filesystem::path> working_dir;
    std::optional<std::string> stdin_text;      // else standard input reads end-of-file
    // Only a net for a hang: a run that must end gets minutes (groff over every page, a
    // sanitized kelvra on a busy machine), still inside ctest's limit. A test about time
    // sets its own.
    std::chrono::milliseconds time_limit{std::chrono::seconds(150)};
};

struct RunResult {
    std::string out;
    std::string err;
    int exit_code = -1;   // -1 when the program did not exit by itself
    int signal = 0;       // the signal that ended it, if one did
    bool timed_out = false;  // killed at the time limit
};

// Runs `program` (a path, or a name looked up in PATH) with `args`. The child gets its own
// process group, which is killed as a whole at the time limit.
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options = {});

// The kelvra binary under test: $KELVRA_BIN, else bin/kelvra in the build folder.
std::filesystem::path kelvra_binary();

RunResult run_kelvra(const std::vector<std::string>& args, const RunOptions& options = {});

}  // namespace kelvra::test
