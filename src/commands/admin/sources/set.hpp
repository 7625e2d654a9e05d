#pragma once
// `admin sources set TENANT_ID SOURCE`: changes the fields of a source given.
#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct AdminSourcesSetOptions {
    Uuid tenant_id;
    std::string source;
    std::optional<std::string> base_url, partner_user, customer_user;
    bool passwords = false;
    std::optional<std::int16_t> priority;
    bool enable = false;
    bool disable = false;
};

cli::CommandSpec admin_sources_set_command();
void run_admin_sources_set(const AdminSourcesSetOptions& options, Io& io, const Session& session);

}  // namespace kelvra
