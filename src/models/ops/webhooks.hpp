#pragma once
// Webhooks of the tenant: registered ones, a newly created one with its secret, and the body
// that creates one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct WebhookEntry {
    Uuid id;
    std::string url;
    std::string label;  // may be empty
    bool active = false;
    bool auto_disabled = false;  // switched off by the hub after failed deliveries
    std::int32_t consecutive_failures = 0;
    std::optional<std::vector<std::string>> events;  // none: every event type
    UtcTime created_at;
    static const jio::Table& json_table();
};

// The answer of creating a webhook: the only time the hub shows its signing secret.
struct CreatedWebhook {
    Uuid id;
    std::string secret;
    std::optional<std::string> standard_webhooks_secret;  // left out of the JSON form when none
    std::string url;
    std::string label;
    std::optional<std::vector<std::string>> events;
    UtcTime created_at;
    static const jio::Table& json_table();
};

// Body of POST /v1/webhooks: `label` and `events` are null when not given (the hub then
// sends every event type).
struct NewWebhook {
    std::string url;
    std::optional<std::string> label{};
    std::optional<std::vector<std::string>> events{};
    static const jio::Table& json_table();
};

}  // namespace kelvra
