/*
 * Turns an endpoint's HubRequest into one HTTP exchange with the hub, carrying a credential fixed
 * when the client is made. The factories store that credential exactly as its header carries it,
 * so send can copy it in unchanged, join the URL, choose time and size ceilings and hand the
 * result to the transport. Errors name the redacted display URL, which leaves out the query.
 */
#include "client/hub_client.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "client/url_parts.hpp"
#include "core/error_links.hpp"
#include "text-fmt/url_redaction.hpp"

namespace kelvra {
namespace {
constexpr std::string_view kBearer = "Bearer ";
constexpr std::string_view kAdminRoutes = "/v1/admin/";

// The admin secret opens every tenant: it may only travel to the admin routes, and a dot
// segment could walk a request out of them.
bool is_admin_route(std::string_view path) {
    if (!path.starts_with(kAdminRoutes)) return false;
    std::size_t start = 0;
    // Takes one segment per pass: "/v1/admin/../keys" yields "", "v1", "admin" and then "..",
    // which refuses it. A "?" or "#" ends the walk, so dots in a query do not count.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/?#", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") return false;
        if (end == path.size() || path[end] != '/') break;
        start = end + 1;
    }
    return true;
}
}  // namespace

// Members are built in the order the class declares them, so limits_ and base_url_ must stay ahead
// of transport_ and base_refusal_, which read them.
HubClient::HubClient(std::string base_url, std::string credential, CredentialKind kind, ClientLimits limits)
    : base_url_(std::move(base_url)),
      credential_(std::move(credential)),
      kind_(kind),
      limits_(limits),
      transport_(limits_.proxies),
      base_refusal_(base_url_refusal(base_url_)) {}

HubClient HubClient::new_tenant(std::string base_url, std::string_view api_key, ClientLimits limits) {
    std::string credential(kBearer);
    credential += api_key;
    return HubClient(std::move(base_url), std::move(credential), CredentialKind::Tenant, limits);
}

HubClient HubClient::new_admin(std::string base_url, std::string admin_secret, ClientLimits limits) {
    return HubClient(std::move(base_url), std::move(admin_secret), CredentialKind::Admin, limits);
}

std::string HubClient::display_url(std::string_view path) const {
    return redact_url(join_url_path(base_url_, path));
}

std::unique_ptr<HttpAnswer> HubClient::send(const HubRequest& request) const {
    // Checked outside the try below, so a misrouted admin call surfaces as a bare logic_error, not
    // as a connection failure.
    if (kind_ == CredentialKind::Admin && !is_admin_route(request.path))
        throw std::logic_error("the admin secret is only sent to the hub's /v1/admin/ routes, not to " +
                               display_url(request.path));
    HttpRequest http;
    http.method = request.method;
    http.url = join_url_path(base_url_, request.path);
    http.display_url = display_url(request.path);
    if (!request.query.empty()) http.url += "?" + encode_query(request.query);
    http.headers.emplace_back(kind_ == CredentialKind::Tenant ? "Authorization" : "X-Admin-Secret", credential_);
    http.headers.insert(http.headers.end(), request.headers.begin(), request.headers.end());
    if (request.json_body) {
        http.body = request.json_body;
        http.headers.emplace_back("Content-Type", "application/json");
    }
    // Without its own limit a call gets the client's limit twice, once for the head and once for
    // the body: up to about 60 s at the default 30 s.
    if (request.limit) {
        http.limits.total = *request.limit;
    } else {
        http.limits.head = limits_.request;
        http.limits.body = limits_.request;
    }
    switch (request.answer_body) {
        case AnswerBody::json: http.limits.body_bytes = limits_.answer_bytes; break;
        case AnswerBody::package: http.limits.body_bytes = limits_.package_bytes; break;
        case AnswerBody::stream: break;
    }
    http.read_ahead = request.read_ahead;
    try {
        // Thrown inside the try so that a refused base URL gets the same "connecting to" context
        // as a failed send.
        if (base_refusal_) throw HttpError(HttpErrorKind::Other, *base_refusal_, http.display_url);
        return transport_.send(http);
    } catch (...) {
        std::throw_with_nested(Context("connecting to " + http.display_url));
    }
}

std::string strip_bearer(std::string_view credential) {
    // substr stops at the end of a shorter text, so "Bea" just fails to match and comes back
    // whole.
    if (credential.substr(0, kBearer.size()) == kBearer) return std::string(credential.substr(kBearer.size()));
    return std::string(credential);
}

}  // namespace kelvra
