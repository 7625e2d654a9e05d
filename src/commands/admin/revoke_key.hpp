#pragma once
// `admin revoke-key KEY_ID`: revokes an API key.
#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct AdminRevokeKeyOptions {
    Uuid key_id;
};

cli::CommandSpec admin_revoke_key_command();
void run_admin_revoke_key(const AdminRevokeKeyOptions& options, Io& io, const Session& session);

}  // namespace kelvra
