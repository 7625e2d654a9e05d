#pragma once
// Start-up after the command line: from the environment, .env and the profile store to
// the hub, the credentials and the notes of this run. Pure: the caller gathers the facts
// (startup_io.hpp) and prints the notes.
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/dotenv.hpp"
#include "config/profile_store.hpp"
#include "config/run_context.hpp"

namespace kelvra {

// Environment variables by name; values as raw bytes.
using EnvVars = std::map<std::string, std::string>;

struct StartupFacts {
    EnvVars shell_env;                // the process environment before .env was read
    std::vector<DotenvEntry> dotenv;  // the .env found, in file order
    bool profile_whoami = false;      // `profile whoami` keeps quiet about KELVRA_HUB_URL
    std::optional<std::filesystem::path> home;
    bool former_config_dir_exists = false;  // <home>/.config/halvo
    bool config_dir_examinable = false;     // <home>/.config/kelvra
    std::vector<std::string> config_warnings;  // a folder or store others may write
    ProfileStore profiles;
    std::exception_ptr profiles_error;  // the store's load failure, which ends the run
};

struct StartupResult {
    std::vector<std::string> notes;     // lines for standard error, in order
    std::optional<RunContext> context;  // absent exactly when `error` is set
    std::exception_ptr error;
};

// `env` with the .env entries it lacks; a variable already set is never overridden.
EnvVars with_dotenv(EnvVars env, const std::vector<DotenvEntry>& dotenv);

StartupResult start_up(const StartupFacts& facts);

}  // namespace kelvra
