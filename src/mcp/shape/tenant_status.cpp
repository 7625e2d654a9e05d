/*
 * Reports the connected tenant and its data sources as one JSON object. call_tenant_status fetches
 * both from the hub and hands them to shape_tenant_status, which makes no requests itself and so
 * works on any pair of answers.
 */
#include "mcp/shape/tenant_status.hpp"

#include <nlohmann/json.hpp>

#include "client/endpoints/tenant_endpoints.hpp"
#include "mcp/shape/result_helpers.hpp"
#include "mcp/tools/arguments.hpp"

namespace kelvra::mcp {

nlohmann::json tenant_status_input_schema() { return object_schema(nlohmann::json::object()); }

nlohmann::json shape_tenant_status(const TenantInfo& tenant, const std::vector<SourceInfo>& sources) {
    using nlohmann::json;
    // An explicit array, so a tenant without sources gives [] and not null.
    json rows = json::array();
    for (const SourceInfo& source : sources)
        rows.push_back({{"capabilities", source.capabilities},
                        {"last_synced_at", utc_time_or_null(source.last_synced_at)},
                        {"name", source.name}});
    // Nested braces become objects because each inner pair starts with a string. A missing hub
    // version and an empty kind are both given as null.
    return {{"hub_version", tenant.server_version ? json(*tenant.server_version) : json(nullptr)},
            {"last_synced_at", utc_time_or_null(tenant.last_synced_at)},
            {"sources", std::move(rows)},
            {"tenant",
             {{"id", tenant.id.to_string()},
              {"kind", tenant.kind.empty() ? json(nullptr) : json(tenant.kind)},
              {"name", tenant.name}}}};
}

// The arguments are left unnamed because the tool reads none, matching its empty input schema.
nlohmann::json call_tenant_status(const ToolContext& context, const nlohmann::json&) {
    const TenantInfo tenant = get_tenant(context.hub);
    const std::vector<SourceInfo> sources = list_sources(context.hub);
    return shape_tenant_status(tenant, sources);
}

}  // namespace kelvra::mcp
