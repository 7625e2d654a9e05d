#pragma once
// `profile add NAME`: saves a hub connection under a name.
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct ProfileAddOptions {
    std::string name;
    std::optional<std::string> api_key, base_url, web_app_url;
};

cli::CommandSpec profile_add_command();
// The key's form check: printable ASCII without spaces, else a usage failure.
void check_api_key_form(const std::string& key);

void run_profile_add(const ProfileAddOptions& options, Io& io, const Session& session);

}  // namespace kelvra
