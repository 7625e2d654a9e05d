#include "commands/webhooks/remove.hpp"

namespace kelvra {

cli::CommandSpec webhooks_remove_command() {
    using O = WebhooksRemoveOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "remove",
         .about = "Delete a webhook by id (permanent)",
         .args = {positional("id", "ID", K::Uuid).required().to(&O::id)}},
        Need::tenant_key, &run_webhooks_remove);
}

void run_webhooks_remove(const WebhooksRemoveOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
