/*
 * Turns each tenant administration operation into one HTTP request and its typed answer. The
 * functions check the client's credential kind before anything is sent, build a path under the
 * admin routes, add a JSON body or query where needed, and pass the request to send_request or
 * get_json. Removals and revocations also read a confirmation flag from the answer, and throw when
 * it is false.
 */
#include "client/endpoints/admin_endpoints.hpp"

#include <stdexcept>
#include <utility>

#include "client/endpoints/tenant_endpoints.hpp"
#include "client/form_encoding.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {
namespace {

constexpr const char* kTenantsPath = "/v1/admin/tenants";

// A tenant client here would send its bearer key to the admin routes.
void require_admin(const HubClient& client) {
    // A logic_error, because the wrong kind of client is a mistake in the calling code and not
    // something the hub answered.
    if (client.kind() != CredentialKind::Admin)
        throw std::logic_error("tenant administration needs a client with the admin secret");
}

std::string tenant_path(const Uuid& tenant_id) { return std::string(kTenantsPath) + "/" + tenant_id.to_string(); }

// The source name is free text next to the UUID, so it is escaped to stay a single path segment; a
// "/" in it would otherwise change the route.
std::string source_path(const Uuid& tenant_id, std::string_view source) {
    return tenant_path(tenant_id) + "/sources/" + encode_path_segment(source);
}

// Sets only method and path. Callers that need a body add it afterwards.
HubRequest admin_call(const char* method, std::string path) {
    HubRequest request;
    request.method = method;
    request.path = std::move(path);
    return request;
}

}  // namespace

TenantResponse create_tenant(const HubClient& admin, const CreateTenantRequest& body) {
    require_admin(admin);
    HubRequest request;
    request.method = "POST";
    request.path = kTenantsPath;
    set_json_body(request, body);
    return send_request<TenantResponse>(admin, request);
}

void delete_tenant(const HubClient& admin, const Uuid& tenant_id) {
    require_admin(admin);
    HubRequest request;
    request.method = "DELETE";
    request.path = tenant_path(tenant_id);
    // An answer that parses is not enough: the hub must also say that the tenant was deleted.
    if (!send_request<DeletedResp>(admin, request).deleted)
        throw std::runtime_error("server did not confirm deletion");
}

ApiKeyResponse issue_key(const HubClient& admin, const Uuid& tenant_id, std::optional<std::string> label,
                         std::optional<std::vector<std::string>> scopes, std::optional<std::string> expires_at) {
    // The admin check happens inside post_key_request, so it is not repeated here.
    return post_key_request(admin, tenant_path(tenant_id) + "/keys",
                            IssueKeyRequest{std::move(label), std::move(scopes), std::move(expires_at)});
}

// The path is used as given, without escaping, so the caller must pass one that is already
// encoded.
ApiKeyResponse post_key_request(const HubClient& admin, std::string_view path, const IssueKeyRequest& body) {
    require_admin(admin);
    HubRequest request;
    request.method = "POST";
    request.path = std::string(path);
    set_json_body(request, body);
    return send_request<ApiKeyResponse>(admin, request);
}

std::vector<TenantResponse> list_tenants(const HubClient& admin) {
    require_admin(admin);
    return get_json<std::vector<TenantResponse>>(admin, kTenantsPath);
}

std::vector<TenantKeyEntry> list_tenant_keys(const HubClient& admin, const Uuid& tenant_id) {
    require_admin(admin);
    return get_json<std::vector<TenantKeyEntry>>(admin, tenant_path(tenant_id) + "/keys");
}

UsageReport get_usage(const HubClient& admin, const Uuid& tenant_id, const std::optional<CalendarDate>& from,
                      const std::optional<CalendarDate>& to) {
    require_admin(admin);
    // Each bound is added on its own: with only `from` set the query holds one pair, and with
    // neither it stays empty.
    QueryPairs query;
    if (from) query.emplace_back("from", from->to_string());
    if (to) query.emplace_back("to", to->to_string());
    return get_json<UsageReport>(admin, tenant_path(tenant_id) + "/usage", std::move(query));
}

void revoke_key(const HubClient& admin, const Uuid& key_id) {
    require_admin(admin);
    // Keys are addressed by their own id, outside the tenant's path, so no tenant id is needed.
    if (!send_request<RevokedResp>(admin, admin_call("DELETE", "/v1/admin/keys/" + key_id.to_string())).revoked)
        throw std::runtime_error("server did not confirm revocation");
}

std::optional<std::int32_t> set_retention(const HubClient& admin, const Uuid& tenant_id,
                                          std::optional<std::int32_t> days) {
    require_admin(admin);
    HubRequest request = admin_call("PUT", tenant_path(tenant_id) + "/retention");
    // An absent `days` still goes into the request, since it means keeping everything and not
    // leaving the setting alone.
    set_json_body(request, RetentionRequest{days});
    // Returns what the hub reports and not the argument, so callers see the value in force.
    return send_request<RetentionAnswer>(admin, request).document_retention_days;
}

std::vector<AdminSource> list_admin_sources(const HubClient& admin, const Uuid& tenant_id) {
    require_admin(admin);
    return get_json<std::vector<AdminSource>>(admin, tenant_path(tenant_id) + "/sources");
}

AdminSource add_admin_source(const HubClient& admin, const Uuid& tenant_id, const AdminSourceRequest& body) {
    require_admin(admin);
    HubRequest request = admin_call("POST", tenant_path(tenant_id) + "/sources");
    // Adding and changing a source share this body builder, so a change to it affects both
    // requests.
    with_admin_source_body(request, body);
    return send_request<AdminSource>(admin, request);
}

AdminSource change_admin_source(const HubClient& admin, const Uuid& tenant_id, std::string_view source,
                                const AdminSourceRequest& body) {
    require_admin(admin);
    // `source` selects the existing entry through the path, while the changes travel in the body.
    HubRequest request = admin_call("PATCH", source_path(tenant_id, source));
    with_admin_source_body(request, body);
    return send_request<AdminSource>(admin, request);
}

SourceConnection check_admin_source(const HubClient& admin, const Uuid& tenant_id, std::string_view source) {
    require_admin(admin);
    HubRequest request = admin_call("POST", source_path(tenant_id, source) + "/check");
    // The check takes no parameters, so the body is an empty JSON object.
    request.json_body = "{}";
    return send_request<SourceConnection>(admin, request);
}

void remove_admin_source(const HubClient& admin, const Uuid& tenant_id, std::string_view source) {
    require_admin(admin);
    // Same rule as for tenants and keys: a false flag becomes an exception, so a normal return
    // means the source was removed.
    if (!send_request<RemovedResp>(admin, admin_call("DELETE", source_path(tenant_id, source))).removed)
        throw std::runtime_error("server did not confirm the removal");
}

}  // namespace kelvra
