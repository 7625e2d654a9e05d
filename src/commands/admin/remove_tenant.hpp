#pragma once
// `admin remove-tenant TENANT_ID`: deletes a tenant and all its data.
#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct AdminRemoveTenantOptions {
    Uuid tenant_id;
};

cli::CommandSpec admin_remove_tenant_command();
void run_admin_remove_tenant(const AdminRemoveTenantOptions& options, Io& io, const Session& session);

}  // namespace kelvra
