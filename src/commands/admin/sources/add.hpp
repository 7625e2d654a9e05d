#pragma once
// `admin sources add TENANT_ID SOURCE`: adds a source to a tenant.
#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct AdminSourcesAddOptions {
    Uuid tenant_id;
    std::string source;
    std::optional<std::string> base_url, partner_user, customer_user;
    std::optional<std::int16_t> priority;
    bool disabled = false;
};

cli::CommandSpec admin_sources_add_command();
void run_admin_sources_add(const AdminSourcesAddOptions& options, Io& io, const Session& session);

}  // namespace kelvra
