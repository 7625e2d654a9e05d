#pragma once
// `webhooks list`: the tenant's webhooks.
#include "commands/command.hpp"

namespace kelvra {

struct WebhooksListOptions {};

cli::CommandSpec webhooks_list_command();
void run_webhooks_list(const WebhooksListOptions& options, Io& io, const Session& session);

}  // namespace kelvra
