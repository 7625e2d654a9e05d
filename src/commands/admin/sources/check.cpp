/*
 * Declares `admin sources check`, which names a tenant and one of its sources. No credentials are
 * taken here, since the login it describes uses those already stored with the hub.
 */
#include "commands/admin/sources/check.hpp"

#include "commands/admin/admin_args.hpp"

namespace kelvra {

cli::CommandSpec admin_sources_check_command() {
    using O = AdminSourcesCheckOptions;
    return leaf_command<O>(
        {.name = "check",
         .about = "Let the hub log in to the source with the stored credentials (after changing them); exits 1 "
                  "on failure",
         .args = {tenant_arg().to(&O::tenant_id), source_arg().to(&O::source)}},
        Need::admin_secret, &run_admin_sources_check);
}

void run_admin_sources_check(const AdminSourcesCheckOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
