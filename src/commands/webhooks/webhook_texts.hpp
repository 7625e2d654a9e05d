#pragma once
// What the `webhooks` commands print without --json.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "commands/output/tables.hpp"
#include "models/ops/webhooks.hpp"

namespace kelvra {

struct WebhookTableRow {
    std::string id, label, state, events, url;
    static constexpr std::array<Column<WebhookTableRow>, 5> columns() {
        return {{{"Id", &WebhookTableRow::id},
                 {"Label", &WebhookTableRow::label},
                 {"State", &WebhookTableRow::state},
                 {"Events", &WebhookTableRow::events},
                 {"URL", &WebhookTableRow::url}}};
    }
};

// "all" when the webhook takes every event type, else the types joined by ",".
std::string webhook_events_text(const std::optional<std::vector<std::string>>& events);

// "active", "auto-disabled ({} failures)" or "inactive".
std::string webhook_state_text(const WebhookEntry& entry);

WebhookTableRow webhook_table_row(const WebhookEntry& entry);

// The table, or "No webhooks registered.".
std::string webhooks_list_text(const std::vector<WebhookEntry>& list);

// The registration with its signing secret (and its Standard Webhooks form when the hub
// sent one): the only time the secret is shown.
std::string webhook_created_text(const CreatedWebhook& created);

// "Deleted webhook {id}".
std::string webhook_deleted_text(const Uuid& id);

}  // namespace kelvra
