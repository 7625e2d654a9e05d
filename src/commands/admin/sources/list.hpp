#pragma once
// `admin sources list TENANT_ID`: a tenant's sources.
#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct AdminSourcesListOptions {
    Uuid tenant_id;
};

cli::CommandSpec admin_sources_list_command();
void run_admin_sources_list(const AdminSourcesListOptions& options, Io& io, const Session& session);

}  // namespace kelvra
