#include "commands/admin/remove_tenant.hpp"

#include "commands/admin/admin_args.hpp"

namespace kelvra {

cli::CommandSpec admin_remove_tenant_command() {
    using O = AdminRemoveTenantOptions;
    return leaf_command<O>(
        {.name = "remove-tenant",
         .about = "Delete a tenant and all associated data (keys, flights, profiles)",
         .args = {tenant_arg().to(&O::tenant_id)}},
        Need::admin_secret, &run_admin_remove_tenant);
}

void run_admin_remove_tenant(const AdminRemoveTenantOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
