/*
 * Declares `admin revoke-key`, whose single required argument is parsed as a UUID. It is the id of
 * the key, not the key text or the tenant's id.
 */
#include "commands/admin/revoke_key.hpp"

namespace kelvra {

cli::CommandSpec admin_revoke_key_command() {
    using O = AdminRevokeKeyOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "revoke-key",
         .about = "Revoke an API key by its UUID",
         .args = {positional("key_id", "KEY_ID", K::Uuid).required().to(&O::key_id)}},
        Need::admin_secret, &run_admin_revoke_key);
}

void run_admin_revoke_key(const AdminRevokeKeyOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
