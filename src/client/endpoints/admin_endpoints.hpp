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
#include "models/ops/sources.hpp"
#include "models/ops/usage.hpp"
#include "values/calendar_date.hpp"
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

// Every tenant of the hub, in the hub's order.
std::vector<TenantResponse> list_tenants(const HubClient& admin);

// The tenant's keys, revoked ones included.
std::vector<TenantKeyEntry> list_tenant_keys(const HubClient& admin, const Uuid& tenant_id);

// A bound not given is left out of the query; the hub then chooses it.
UsageReport get_usage(const HubClient& admin, const Uuid& tenant_id, const std::optional<CalendarDate>& from,
                      const std::optional<CalendarDate>& to);

// Succeeds only when the hub confirms; `revoked` false fails with "server did not confirm
// revocation".
void revoke_key(const HubClient& admin, const Uuid& key_id);

// `days` none keeps everything; sent unchanged (the hub enforces its bounds). The hub's
// value after the change, none for kept for good.
std::optional<std::int32_t> set_retention(const HubClient& admin, const Uuid& tenant_id,
                                          std::optional<std::int32_t> days);

// The tenant's sources as the administration sees them, in the hub's order.
std::vector<AdminSource> list_admin_sources(const HubClient& admin, const Uuid& tenant_id);

// `source` is a name that passed the source-name rule.
AdminSource add_admin_source(const HubClient& admin, const Uuid& tenant_id, const AdminSourceRequest& body);
AdminSource change_admin_source(const HubClient& admin, const Uuid& tenant_id, std::string_view source,
                                const AdminSourceRequest& body);
SourceConnection check_admin_source(const HubClient& admin, const Uuid& tenant_id, std::string_view source);
// Succeeds only when the hub confirms; `removed` false fails with "server did not confirm
// the removal".
void remove_admin_source(const HubClient& admin, const Uuid& tenant_id, std::string_view source);

}  // namespace kelvra
