/*
 * Declares `admin list`, which takes no arguments of its own and needs the admin secret.
 */
#include "commands/admin/list.hpp"

namespace kelvra {

cli::CommandSpec admin_list_command() {
    using O = AdminListOptions;
    return leaf_command<O>(
        {.name = "list", .about = "List all tenants"},
        Need::admin_secret, &run_admin_list);
}

void run_admin_list(const AdminListOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
