#include "commands/webhooks/add.hpp"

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

void run_webhooks_add(const WebhooksAddOptions&, Io&, const Session& session) { not_available(session); }

}  // namespace kelvra
