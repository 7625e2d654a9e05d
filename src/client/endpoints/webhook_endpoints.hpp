#pragma once
// Registering a webhook with the hub.
#include <optional>
#include <string>
#include <vector>

#include "client/hub_client.hpp"
#include "models/ops/webhooks.hpp"

namespace kelvra {

// The answer holds the signing secret, shown by the hub this once; it is handed back
// untouched and kept nowhere here. A label or events not given go out as null.
CreatedWebhook create_webhook(const HubClient& client, std::string url,
                              std::optional<std::string> label = std::nullopt,
                              std::optional<std::vector<std::string>> events = std::nullopt);

}  // namespace kelvra
