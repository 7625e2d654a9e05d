#include "client/hub_client.hpp"

#include <exception>
#include <utility>

#include "client/url_parts.hpp"
#include "core/error_links.hpp"

namespace kelvra {
namespace {
constexpr std::string_view kBearer = "Bearer ";
}

HubClient::HubClient(std::string base_url, std::string credential, CredentialKind kind, ClientLimits limits)
    : base_url_(std::move(base_url)),
      credential_(std::move(credential)),
      kind_(kind),
      limits_(limits),
      transport_(limits_.proxies) {}

HubClient HubClient::new_tenant(std::string base_url, std::string_view api_key, ClientLimits limits) {
    std::string credential(kBearer);
    credential += api_key;
    return HubClient(std::move(base_url), std::move(credential), CredentialKind::Tenant, limits);
}

HubClient HubClient::new_admin(std::string base_url, std::string admin_secret, ClientLimits limits) {
    return HubClient(std::move(base_url), std::move(admin_secret), CredentialKind::Admin, limits);
}

std::string HubClient::display_url(std::string_view path) const {
    return without_user_info(base_url_ + std::string(path));
}

std::unique_ptr<HttpAnswer> HubClient::send(const HubRequest& request) const {
    HttpRequest http;
    http.method = request.method;
    http.url = base_url_ + request.path;
    http.display_url = display_url(request.path);
    if (!request.query.empty()) http.url += "?" + encode_query(request.query);
    http.headers.emplace_back(kind_ == CredentialKind::Tenant ? "Authorization" : "X-Admin-Secret", credential_);
    http.headers.insert(http.headers.end(), request.headers.begin(), request.headers.end());
    if (request.json_body) {
        http.body = request.json_body;
        http.headers.emplace_back("Content-Type", "application/json");
    }
    if (request.limit) {
        http.limits.total = *request.limit;
    } else {
        http.limits.head = limits_.request;
        http.limits.body = limits_.request;
    }
    try {
        return transport_.send(http);
    } catch (...) {
        std::throw_with_nested(Context("connecting to " + http.display_url));
    }
}

std::string strip_bearer(std::string_view credential) {
    if (credential.substr(0, kBearer.size()) == kBearer) return std::string(credential.substr(kBearer.size()));
    return std::string(credential);
}

}  // namespace kelvra
