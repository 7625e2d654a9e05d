/*
 * Collects the facts that start-up decides from. The order matters: the shell's variables are
 * copied before .env is loaded into the process environment, or the two sources could no longer be
 * told apart.
 */
#include "startup_facts.hpp"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "config/config_files.hpp"

extern char** environ;

namespace kelvra {
namespace {

EnvVars process_env() {
    EnvVars env;
    for (char** p = environ; p && *p; ++p) {
        const std::string_view entry(*p);
        const auto eq = entry.find('=');
        // Entries without `=` or with an empty name are dropped. Only the first `=` splits, so
        // `A=b=c` gives `A` the value `b=c`.
        if (eq == std::string_view::npos || eq == 0) continue;
        env.emplace(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
    }
    return env;
}

}  // namespace

StartupFacts gather_startup_facts(bool profile_whoami) {
    StartupFacts facts;
    facts.profile_whoami = profile_whoami;
    facts.shell_env = process_env();

    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    if (!ec) facts.dotenv = load_dotenv(cwd);
    // Later readers (theme, proxies, source passwords) see .env through the environment.
    for (const auto& entry : facts.dotenv) ::setenv(entry.name.c_str(), entry.value.c_str(), 0);

    facts.home = user_home_dir();
    if (facts.home) {
        // With `ec` passed, a folder that cannot be examined reads as missing instead of throwing.
        facts.former_config_dir_exists = std::filesystem::exists(*facts.home / ".config" / "halvo", ec);
        facts.config_dir_examinable = std::filesystem::exists(*facts.home / ".config" / "kelvra", ec);
    }
    try {
        facts.profiles = load_profiles();
    } catch (...) {
        // Held for start_up, which returns it alongside the notes.
        facts.profiles_error = std::current_exception();
    }
    return facts;
}

}  // namespace kelvra
