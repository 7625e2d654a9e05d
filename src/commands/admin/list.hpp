#pragma once
// `admin list`: every tenant.
#include "commands/command.hpp"

namespace kelvra {

struct AdminListOptions {};

cli::CommandSpec admin_list_command();
void run_admin_list(const AdminListOptions& options, Io& io, const Session& session);

}  // namespace kelvra
