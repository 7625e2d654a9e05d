/*
 * Declares `admin remove-tenant` and runs it by handing the tenant id to `remove_tenant` along
 * with the session's hub client.
 */
#include "commands/admin/remove_tenant.hpp"
#include "commands/admin/tenant_removal.hpp"
#include "config/profile_store.hpp"
#include "core/program_name.hpp"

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

void run_admin_remove_tenant(const AdminRemoveTenantOptions& options, Io& io, const Session& session) {
    // The text is written only after `remove_tenant` has returned, so an exception from it leaves
    // nothing printed here. The profiles path comes from this run's environment.
    io.out(remove_tenant(session.hub(), options.tenant_id, program_name(), profiles_path(io.env)));
}

}  // namespace kelvra
