#pragma once
// `admin create-tenant`: a new tenant, with its own HALVO credentials or as a sandbox.
#include <optional>
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct AdminCreateTenantOptions {
    std::string name;
    bool sandbox = false;
    std::optional<std::string> halvo_base_url, halvo_partner_user, halvo_partner_password, halvo_customer_user,
        halvo_customer_password;
};

cli::CommandSpec admin_create_tenant_command();
void run_admin_create_tenant(const AdminCreateTenantOptions& options, Io& io, const Session& session);

}  // namespace kelvra
