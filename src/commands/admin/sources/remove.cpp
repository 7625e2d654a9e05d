/*
 * Declares `admin sources remove`. Tenant and source are both needed to name what is removed,
 * because a source is configured per tenant; the help text says which data stays.
 */
#include "commands/admin/sources/remove.hpp"

#include "commands/admin/admin_args.hpp"

namespace kelvra {

cli::CommandSpec admin_sources_remove_command() {
    using O = AdminSourcesRemoveOptions;
    return leaf_command<O>(
        {.name = "remove",
         .about = "Remove a source's configuration, credentials and sync state; its flights, documents and "
                  "evidence stay",
         .args = {tenant_arg().to(&O::tenant_id), source_arg().to(&O::source)}},
        Need::admin_secret, &run_admin_sources_remove);
}

void run_admin_sources_remove(const AdminSourcesRemoveOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
