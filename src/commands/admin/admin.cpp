/*
 * Assembles the `admin` command from its subcommands' own specs, adding the one option they share,
 * the admin secret.
 */
#include "commands/admin/admin.hpp"

#include "commands/admin/create_tenant.hpp"
#include "commands/admin/issue_key.hpp"
#include "commands/admin/list.hpp"
#include "commands/admin/remove_tenant.hpp"
#include "commands/admin/revoke_key.hpp"
#include "commands/admin/set_retention.hpp"
#include "commands/admin/sources/sources.hpp"
#include "commands/admin/usage.hpp"

namespace kelvra {

cli::CommandSpec admin_command() {
    using K = cli::ValueKind;
    using cli::option;
    // The secret is declared once here and marked global instead of being repeated in each
    // subcommand. Its help text names the environment variable, but nothing in this function reads
    // it. A new admin command has to be added to the subcommands below to become part of the tree.
    return {.name = "admin",
            .about = "Tenant and API key management (requires admin secret)",
            .args = {option("admin_secret", "admin-secret", "ADMIN_SECRET", K::Text,
                            "Admin secret — overrides KELVRA_ADMIN_SECRET env var")
                         .global()},
            .subcommands = {
                admin_list_command(),
                admin_create_tenant_command(),
                admin_issue_key_command(),
                admin_revoke_key_command(),
                admin_usage_command(),
                admin_remove_tenant_command(),
                admin_set_retention_command(),
                admin_sources_command(),
            }};
}

}  // namespace kelvra
