#pragma once
// Tenants and API keys: the administration answers, the tenant of a key, and the request
// bodies of tenant creation and key issue.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct TenantResponse {
    Uuid id;
    std::string name;
    std::optional<std::string> kind;  // "halvo" (or none), "sandbox", other texts kept
    std::string created_at;           // the hub's text, not parsed
    std::optional<std::int32_t> document_retention_days;  // none: kept for good
    static const jio::Table& json_table();
};

// The tenant of the key in use (GET /v1/tenant).
struct TenantInfo {
    Uuid id;
    std::string name;
    std::string kind;  // empty when absent
    std::optional<UtcTime> last_synced_at;
    std::optional<std::string> server_version;
    std::optional<std::vector<std::string>> key_scopes;  // none: not reported
    static const jio::Table& json_table();
};

// A newly issued key; `key` is the secret in plain text, shown once.
struct ApiKeyResponse {
    Uuid id;
    std::string key;
    std::string label;
    std::vector<std::string> scopes;
    std::optional<std::string> expires_at;  // the hub's text
    std::string created_at;                 // the hub's text
    static const jio::Table& json_table();
};

// One key of a tenant's key list.
struct TenantKeyEntry {
    Uuid id;
    std::string label;
    std::string key_hash;  // SHA-256 of the full key, lower-case hex
    bool active = false;
    std::string created_at;
    static const jio::Table& json_table();
};

// One-member confirmations; all four go by the type name "Resp".
struct DeletedResp {
    bool deleted = false;
    static const jio::Table& json_table();
};
struct RevokedResp {
    bool revoked = false;
    static const jio::Table& json_table();
};
struct RemovedResp {
    bool removed = false;
    static const jio::Table& json_table();
};
struct AckFlightAnswer {
    std::uint64_t acknowledged = 0;  // exceptions acknowledged
    static const jio::Table& json_table();
};

// Body of POST /v1/admin/tenants: members not set are left out. The passwords travel only
// in this body.
struct CreateTenantRequest {
    std::string name;
    std::optional<std::string> kind{};
    std::optional<std::string> halvo_base_url{};
    std::optional<std::string> halvo_partner_user{};
    std::optional<std::string> halvo_partner_password{};
    std::optional<std::string> halvo_customer_user{};
    std::optional<std::string> halvo_customer_password{};
    static const jio::Table& json_table();
};

// Body of POST /v1/admin/tenants/{id}/keys: `label` is null when not given, the others are
// left out.
struct IssueKeyRequest {
    std::optional<std::string> label{};
    std::optional<std::vector<std::string>> scopes{};
    std::optional<std::string> expires_at{};
    static const jio::Table& json_table();
};

// Writes one tenant as an object (`admin create-tenant --json`, `admin list --json`).
void serialize_tenant(jio::Writer& w, const TenantResponse& tenant);

}  // namespace kelvra
