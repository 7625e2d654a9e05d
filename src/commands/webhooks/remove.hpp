#pragma once
// `webhooks remove ID`: deletes a webhook.
#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct WebhooksRemoveOptions {
    Uuid id;
};

cli::CommandSpec webhooks_remove_command();
void run_webhooks_remove(const WebhooksRemoveOptions& options, Io& io, const Session& session);

}  // namespace kelvra
