// Saved hub connections: profile list, add, use, remove, whoami.
#include "cli/command_tree.hpp"

namespace kelvra::cli {

// The admin secret sits on the parent command and is global, so it may also be typed after the
// subcommand. read_profile_command does not copy it into any value it returns, so code that
// removes a profile has to obtain it another way.
CommandSpec define_profile_command() {
    using K = ValueKind;
    // Makes a separate required NAME for add, use and remove; list and whoami take none.
    auto name_arg = [] { return positional("name", "NAME", K::Text).required(); };
    return {
        .name = "profile",
        .about = "Manage named profiles (stored in ~/.config/kelvra/profiles.toml)",
        .args = {option("admin_secret", "admin-secret", "ADMIN_SECRET", K::Text,
                        "Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)")
                     .global()},
        .subcommands = {
            {.name = "list", .about = "List all profiles, marking the active one"},
            {.name = "add",
             .about = "Add a new profile",
             .args = {name_arg(),
                      option("api_key", "api-key", "API_KEY", K::Text,
                             "The tenant's API key. Omit it to be asked for the key, or pipe it on stdin; a flag is "
                             "visible in process listings and shell history"),
                      option("base_url", "base-url", "BASE_URL", K::Text,
                             "API base URL (defaults to http://localhost:3000). https:// unless the server runs on "
                             "this computer"),
                      option("web_app_url", "web-app-url", "WEB_APP_URL", K::Text,
                             "Address of the route map ([M] in the TUI). Only needed when the map is not served "
                             "next to the API (for a server on this computer the default is the Vite dev server, "
                             "http://127.0.0.1:5173)")}},
            {.name = "use", .about = "Switch the active profile", .args = {name_arg()}},
            {.name = "remove", .about = "Remove a profile", .args = {name_arg()}},
            {.name = "whoami", .about = "Show the active profile and confirm the API key works"},
        }};
}

// Subcommand names and argument ids must match define_profile_command. list and whoami carry no
// data, so their values are empty and only the type tells the receiver what to do.
ProfileCommand read_profile_command(const Matches& m) {
    auto [name, sub] = m.subcommand();
    if (name == "list") return profile::List{};
    if (name == "add") {
        profile::Add a;
        a.name = sub->require<std::string>("name");
        // An absent key is a valid result here: it is the sign that the key still has to be asked
        // for or read from stdin.
        a.api_key = sub->get<std::string>("api_key");
        // The localhost default is not filled in here, so the receiver can distinguish an omitted
        // address from one that was typed.
        a.base_url = sub->get<std::string>("base_url");
        a.web_app_url = sub->get<std::string>("web_app_url");
        return a;
    }
    if (name == "use") return profile::Use{sub->require<std::string>("name")};
    if (name == "remove") return profile::Remove{sub->require<std::string>("name")};
    if (name == "whoami") return profile::Whoami{};
    unknown_subcommand(name);
}

}  // namespace kelvra::cli
