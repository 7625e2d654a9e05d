#pragma once
// `admin issue-key TENANT_ID`: an API key for a tenant, shown once.
#include <optional>
#include <string>
#include <vector>

#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct AdminIssueKeyOptions {
    Uuid tenant_id;
    std::optional<std::string> label;
    std::optional<std::vector<std::string>> scopes;
    std::optional<std::string> expires_at;
};

cli::CommandSpec admin_issue_key_command();
void run_admin_issue_key(const AdminIssueKeyOptions& options, Io& io, const Session& session);

}  // namespace kelvra
