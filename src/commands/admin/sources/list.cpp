/*
 * Declares `admin sources list`, whose only argument of its own is the tenant.
 * `admin_sources_text` in the source texts lays out the columns that the help text names.
 */
#include "commands/admin/sources/list.hpp"

#include "commands/admin/admin_args.hpp"

namespace kelvra {

cli::CommandSpec admin_sources_list_command() {
    using O = AdminSourcesListOptions;
    return leaf_command<O>(
        {.name = "list",
         .about = "List a tenant's sources: mode, enabled, priority, whether credentials are stored, last sync, "
                  "settings",
         .args = {tenant_arg().to(&O::tenant_id)}},
        Need::admin_secret, &run_admin_sources_list);
}

void run_admin_sources_list(const AdminSourcesListOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
