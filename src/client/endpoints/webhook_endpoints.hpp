#pragma once
// The tenant's webhooks: listing, registering and deleting them.
#include <optional>
#include <string>
#include <vector>

#include "client/hub_client.hpp"
#include "models/ops/webhooks.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// The answer holds the signing secret, shown by the hub this once; it is handed back
// untouched and kept nowhere here. A label or events not given go out as null.
CreatedWebhook create_webhook(const HubClient& client, std::string url,
                              std::optional<std::string> label = std::nullopt,
                              std::optional<std::vector<std::string>> events = std::nullopt);

// GET /v1/webhooks, in the hub's order.
std::vector<WebhookEntry> list_webhooks(const HubClient& client);

// DELETE /v1/webhooks/{id}; a 2xx answer must be JSON, whose content is dropped.
void delete_webhook(const HubClient& client, const Uuid& id);

}  // namespace kelvra
