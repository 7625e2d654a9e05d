/*
 * Declares `webhooks remove`, whose required id is parsed as a UUID, and runs the deletion without
 * asking for confirmation.
 */
#include "commands/webhooks/remove.hpp"

#include "client/endpoints/webhook_endpoints.hpp"
#include "commands/webhooks/webhook_texts.hpp"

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

void run_webhooks_remove(const WebhooksRemoveOptions& options, Io& io, const Session& session) {
    // Comes before the output, so an exception from the request leaves the success line unprinted.
    delete_webhook(session.hub(), options.id);
    io.out(webhook_deleted_text(options.id));  // the same line with --json
}

}  // namespace kelvra
