/*
 * Assembles the `profile` command group from the specs of its five subcommands.
 */
#include "commands/profile/profile.hpp"

#include "commands/profile/add.hpp"
#include "commands/profile/list.hpp"
#include "commands/profile/remove.hpp"
#include "commands/profile/use.hpp"
#include "commands/profile/whoami.hpp"

namespace kelvra {

cli::CommandSpec profile_command() {
    using K = cli::ValueKind;
    using cli::option;
    // The admin secret is declared once as a global option of the group. The remove command picks
    // it up by the id "admin_secret" through cli::inherit, so that id must stay the same in both
    // places.
    return {.name = "profile",
            .about = "Manage named profiles (stored in ~/.config/kelvra/profiles.toml)",
            .args = {option("admin_secret", "admin-secret", "ADMIN_SECRET", K::Text,
                            "Admin secret — overrides KELVRA_ADMIN_SECRET env var (used when removing a profile)")
                         .global()},
            .subcommands = {
                profile_list_command(),
                profile_add_command(),
                profile_use_command(),
                profile_remove_command(),
                profile_whoami_command(),
            }};
}

}  // namespace kelvra
