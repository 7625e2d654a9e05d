/*
 * Declares `webhooks list` and runs it: the webhooks are fetched once, then printed either as JSON
 * or as a text table. An empty list takes the same path, and only the text form replaces it with a
 * sentence.
 */
#include "commands/webhooks/list.hpp"

#include "client/endpoints/webhook_endpoints.hpp"
#include "commands/output/json_output.hpp"
#include "commands/webhooks/webhook_texts.hpp"

namespace kelvra {

cli::CommandSpec webhooks_list_command() {
    using O = WebhooksListOptions;
    return leaf_command<O>(
        {.name = "list", .about = "List webhooks with their state and event subscription"},
        Need::tenant_key, &run_webhooks_list);
}

void run_webhooks_list(const WebhooksListOptions&, Io& io, const Session& session) {
    const auto list = list_webhooks(session.hub());
    if (session.json) {
        print_json(io, list);
        return;
    }
    io.out(webhooks_list_text(list));
}

}  // namespace kelvra
