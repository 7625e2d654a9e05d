#pragma once
// Tenant administration with the hub's admin secret: creating and deleting tenants and
// issuing API keys. The client must be an admin client (HubClient::new_admin), so these
// calls carry X-Admin-Secret and never a tenant's Authorization.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "models/ops/admin.hpp"
#include "values/uuid.hpp"

namespace kelvra {

TenantResponse create_tenant(const HubClient& admin, const CreateTenantRequest& request);

// Succeeds only when the hub confirms; `deleted` false fails with "server did not
// confirm deletion".
void delete_tenant(const HubClient& admin, const Uuid& tenant_id);

// POST /v1/admin/tenants/{id}/keys; a label not given goes out as null.
ApiKeyResponse issue_key(const HubClient& admin, const Uuid& tenant_id, std::optional<std::string> label,
                         std::optional<std::vector<std::string>> scopes, std::optional<std::string> expires_at);

// The key request to a path beginning with "/v1".
ApiKeyResponse post_key_request(const HubClient& admin, std::string_view path, const IssueKeyRequest& request);

}  // namespace kelvra
