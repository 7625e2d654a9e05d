#include "commands/webhooks/list.hpp"

namespace kelvra {

cli::CommandSpec webhooks_list_command() {
    using O = WebhooksListOptions;
    return leaf_command<O>(
        {.name = "list", .about = "List webhooks with their state and event subscription"},
        Need::tenant_key, &run_webhooks_list);
}

void run_webhooks_list(const WebhooksListOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
