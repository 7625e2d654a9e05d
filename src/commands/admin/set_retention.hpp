#pragma once
// `admin set-retention TENANT_ID`: how long a tenant's originals and evidence are kept.
#include <cstdint>
#include <optional>

#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct AdminSetRetentionOptions {
    Uuid tenant_id;
    std::optional<std::int32_t> days;
    bool keep = false;
};

cli::CommandSpec admin_set_retention_command();
void run_admin_set_retention(const AdminSetRetentionOptions& options, Io& io, const Session& session);

}  // namespace kelvra
