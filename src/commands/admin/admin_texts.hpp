#pragma once
// What the tenant and key administration prints: texts built from the hub's answers, so
// the commands only choose and write them. Hub values are made terminal-safe here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/ops/admin.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// One table cell of hub text: terminal-safe, line breaks turned into spaces.
std::string cell_text(std::string_view hub_text);

// `admin list`: "No tenants found.\n", or the header, a rule of 112 "-" and a row each.
std::string tenant_list_text(const std::vector<TenantResponse>& tenants);

// `admin create-tenant`: the new tenant and how to give it a key.
std::string tenant_created_text(const TenantResponse& tenant, std::string_view program);

// `admin issue-key`: the key, shown this once.
std::string key_issued_text(const ApiKeyResponse& key);

// `admin set-retention`: the sentence for the hub's value, and the JSON object
// {document_retention_days, tenant_id} with a final line feed.
std::string retention_text(const Uuid& tenant_id, std::optional<std::int32_t> days);
std::string retention_json(const Uuid& tenant_id, std::optional<std::int32_t> days);

}  // namespace kelvra
