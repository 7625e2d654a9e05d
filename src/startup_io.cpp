#include "startup_io.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "config/config_files.hpp"
#include "core/terminal_safe.hpp"

namespace kelvra {

StartupFacts gather_startup_facts(bool profile_whoami, const Environment& env) {
    StartupFacts facts;
    facts.profile_whoami = profile_whoami;
    facts.shell_env = EnvVars(env.vars().begin(), env.vars().end());

    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    if (!ec) facts.dotenv = load_dotenv(cwd);
    // Later readers (theme, proxies, source passwords) see .env through the environment.
    for (const auto& entry : facts.dotenv) ::setenv(entry.name.c_str(), entry.value.c_str(), 0);

    facts.home = user_home_dir(env);
    if (facts.home) {
        facts.former_config_dir_exists = std::filesystem::exists(*facts.home / ".config" / "halvo", ec);
        facts.config_dir_examinable = std::filesystem::exists(*facts.home / ".config" / "kelvra", ec);
    }
    try {
        facts.config_warnings = config_mode_warnings(config_dir(env), profiles_path(env));
    } catch (...) {
        // No home folder: the store's load below says so.
    }
    try {
        facts.profiles = load_profiles(env);
    } catch (...) {
        facts.profiles_error = std::current_exception();
    }
    return facts;
}

RunContext start_up_process(const cli::Invocation& invocation, Io& io) {
    const bool whoami = invocation.path == std::vector<std::string>{"profile", "whoami"};
    StartupFacts facts = gather_startup_facts(whoami, io.env);
    // The run's environment snapshot sees .env as the process environment does.
    for (const auto& entry : facts.dotenv)
        if (!io.env.has(entry.name)) io.env.set(entry.name, entry.value);
    StartupResult result = start_up(std::move(facts));
    std::string notes;
    for (const auto& note : result.notes) {
        // Each note is one line, whatever a variable's value holds.
        notes += terminal_safe_line(note) + '\n';
    }
    if (!notes.empty()) io.err(notes);
    if (result.error) std::rethrow_exception(result.error);
    return std::move(*result.context);
}

}  // namespace kelvra
