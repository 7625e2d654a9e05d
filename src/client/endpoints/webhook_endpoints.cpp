/*
 * Registers, lists and deletes webhooks under one shared path. Creating and deleting build a
 * request by hand because they need a method other than GET.
 */
#include "client/endpoints/webhook_endpoints.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {
namespace {
constexpr const char* kWebhooksPath = "/v1/webhooks";
}  // namespace

CreatedWebhook create_webhook(const HubClient& client, std::string url, std::optional<std::string> label,
                              std::optional<std::vector<std::string>> events) {
    HubRequest request;
    request.method = "POST";
    request.path = kWebhooksPath;
    // The arguments are moved into the body, so url, label and events must not be read after this
    // line.
    set_json_body(request, NewWebhook{std::move(url), std::move(label), std::move(events)});
    return send_request<CreatedWebhook>(client, request);
}

std::vector<WebhookEntry> list_webhooks(const HubClient& client) {
    return get_json<std::vector<WebhookEntry>>(client, kWebhooksPath);
}

void delete_webhook(const HubClient& client, const Uuid& id) {
    HubRequest request;
    request.method = "DELETE";
    // The path constant is a plain char pointer, so it becomes a std::string before "/" can be
    // appended.
    request.path = std::string(kWebhooksPath) + "/" + id.to_string();
    (void)send_request<nlohmann::json>(client, request);
}

}  // namespace kelvra
