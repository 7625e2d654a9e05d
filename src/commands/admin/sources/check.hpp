#pragma once
// `admin sources check TENANT_ID SOURCE`: lets the hub log in to the source.
#include <string>

#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct AdminSourcesCheckOptions {
    Uuid tenant_id;
    std::string source;
};

cli::CommandSpec admin_sources_check_command();
void run_admin_sources_check(const AdminSourcesCheckOptions& options, Io& io, const Session& session);

}  // namespace kelvra
