#pragma once
// `admin usage TENANT_ID`: a tenant's requests per API key.
#include <optional>

#include "commands/command.hpp"
#include "values/calendar_date.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct AdminUsageOptions {
    Uuid tenant_id;
    std::optional<CalendarDate> from, to;
};

cli::CommandSpec admin_usage_command();
void run_admin_usage(const AdminUsageOptions& options, Io& io, const Session& session);

}  // namespace kelvra
