#pragma once
// The `profile` subcommands: the saved hub connections managed from the command line.
// None of them needs the run's API key; `remove` and `whoami` talk to the profile's own hub.
#include <optional>
#include <string>

namespace kelvra {

struct ProfileAddOptions {
    std::string name;
    std::optional<std::string> api_key, base_url, web_app_url;
};

void profile_list();
void profile_add(const ProfileAddOptions& options);
void profile_use(const std::string& name);
// `admin_secret_option` is the group's --admin-secret, `configured_secret` the run's.
void profile_remove(const std::string& name, const std::optional<std::string>& admin_secret_option,
                    const std::optional<std::string>& configured_secret);
void profile_whoami();

// The key's form check: printable ASCII without spaces, else a usage failure.
void check_api_key_form(const std::string& key);

}  // namespace kelvra
