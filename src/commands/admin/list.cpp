#include "commands/admin/list.hpp"
#include "commands/admin/admin_commands.hpp"

namespace kelvra {

cli::CommandSpec admin_list_command() {
    using O = AdminListOptions;
    return leaf_command<O>(
        {.name = "list", .about = "List all tenants"},
        Need::admin_secret, &run_admin_list);
}

void run_admin_list(const AdminListOptions&, Io& io, const Session& session) {
    admin_list_tenants(session.hub(), session.json, [&io](std::string_view text) { io.out(text); });
}

}  // namespace kelvra
