#pragma once
// `admin sources remove TENANT_ID SOURCE`: removes a source's configuration, credentials and sync state.
#include <string>

#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct AdminSourcesRemoveOptions {
    Uuid tenant_id;
    std::string source;
};

cli::CommandSpec admin_sources_remove_command();
void run_admin_sources_remove(const AdminSourcesRemoveOptions& options, Io& io, const Session& session);

}  // namespace kelvra
