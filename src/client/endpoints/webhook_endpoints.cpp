#include "client/endpoints/webhook_endpoints.hpp"

#include <utility>

#include "client/request_recipe.hpp"

namespace kelvra {

CreatedWebhook create_webhook(const HubClient& client, std::string url, std::optional<std::string> label,
                              std::optional<std::vector<std::string>> events) {
    HubRequest request;
    request.method = "POST";
    request.path = "/v1/webhooks";
    set_json_body(request, NewWebhook{std::move(url), std::move(label), std::move(events)});
    return send_request<CreatedWebhook>(client, request);
}

}  // namespace kelvra
