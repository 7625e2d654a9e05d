#pragma once
// The tool tenant_status: which tenant the connection reads, its sources and the hub.
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "mcp/tools/tool_table.hpp"
#include "models/ops/admin.hpp"
#include "models/ops/sources.hpp"

namespace kelvra::mcp {

nlohmann::json tenant_status_input_schema();

// The result from the hub's two answers.
nlohmann::json shape_tenant_status(const TenantInfo& tenant, const std::vector<SourceInfo>& sources);

// Asks for the tenant, then its sources; either failure ends the call.
nlohmann::json call_tenant_status(const ToolContext& context, const nlohmann::json& arguments);

}  // namespace kelvra::mcp
