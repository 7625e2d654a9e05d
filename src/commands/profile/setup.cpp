#include "commands/profile/setup.hpp"

namespace kelvra {

cli::CommandSpec setup_command() {
    using O = SetupOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
    return leaf_command<O>(
        {.name = "setup",
         .about = "Set up a new tenant interactively — create, issue key, add profile, activate",
         .args = {option("admin_secret", "admin-secret", "ADMIN_SECRET", K::Text,
                         "Admin secret (prefer KELVRA_ADMIN_SECRET env var — CLI flags are visible in process "
                         "listings)")
                      .to(&O::admin_secret),
                  flag("sandbox", "sandbox",
                       "A sandbox tenant: no HALVO credentials, the hub's own mock HALVO and mock Tirna flights "
                       "(hub 4.4.0 or later)")
                      .to(&O::sandbox),
                  option("name", "name", "NAME", K::Text,
                         "The tenant's name, which is also the profile's (prompted if omitted)")
                      .to(&O::name)}},
        Need::nothing, &run_setup);
}

void run_setup(const SetupOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
