#include "client/endpoints/admin_endpoints.hpp"

#include <stdexcept>
#include <utility>

#include "client/request_recipe.hpp"

namespace kelvra {
namespace {

constexpr const char* kTenantsPath = "/v1/admin/tenants";

// A tenant client here would send its bearer key to the admin routes.
void require_admin(const HubClient& client) {
    if (client.kind() != CredentialKind::Admin)
        throw std::logic_error("tenant administration needs a client with the admin secret");
}

std::string tenant_path(const Uuid& tenant_id) { return std::string(kTenantsPath) + "/" + tenant_id.to_string(); }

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
    if (!send_request<DeletedResp>(admin, request).deleted)
        throw std::runtime_error("server did not confirm deletion");
}

ApiKeyResponse issue_key(const HubClient& admin, const Uuid& tenant_id, std::optional<std::string> label,
                         std::optional<std::vector<std::string>> scopes, std::optional<std::string> expires_at) {
    return post_key_request(admin, tenant_path(tenant_id) + "/keys",
                            IssueKeyRequest{std::move(label), std::move(scopes), std::move(expires_at)});
}

ApiKeyResponse post_key_request(const HubClient& admin, std::string_view path, const IssueKeyRequest& body) {
    require_admin(admin);
    HubRequest request;
    request.method = "POST";
    request.path = std::string(path);
    set_json_body(request, body);
    return send_request<ApiKeyResponse>(admin, request);
}

}  // namespace kelvra
