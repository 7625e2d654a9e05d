/*
 * Declares the command that registers a webhook and prints the hub's answer as JSON or text. The
 * registration comes first and happens in either form; the json flag changes only how the result
 * is shown.
 */
#include "commands/webhooks/add.hpp"

#include "client/endpoints/webhook_endpoints.hpp"
#include "commands/output/json_output.hpp"
#include "commands/webhooks/webhook_texts.hpp"

namespace kelvra {

cli::CommandSpec webhooks_add_command() {
    using O = WebhooksAddOptions;
    using K = cli::ValueKind;
    using cli::option, cli::positional;
    return leaf_command<O>(
        {.name = "add",
         .about = "Register a webhook; the signing secret is printed once",
         .args = {positional("url", "URL", K::Text, "https URL that receives the events").required().to(&O::url),
                  option("label", "label", "LABEL", K::Text).to(&O::label),
                  option("events", "events", "EVENTS", K::Text, "Comma-separated event types (default: all events)")
                      .repeatable(true)
                      .to(&O::events)}},
        Need::tenant_key, &run_webhooks_add);
}

void run_webhooks_add(const WebhooksAddOptions& options, Io& io, const Session& session) {
    // The secret goes to standard output once and is kept nowhere.
    const auto created = create_webhook(session.hub(), options.url, options.label, options.events);
    if (session.json) {
        print_json(io, created);
        return;
    }
    io.out(webhook_created_text(created));
}

}  // namespace kelvra
