#pragma once
// The tool table, the tools/list entries and tools/call.
#include <nlohmann/json_fwd.hpp>

#include <span>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "mcp/state.hpp"

namespace kelvra::mcp {

// What a tool's call gets besides its arguments.
struct ToolContext {
    const HubClient& hub;
    const Clock& clock;
};

// One row of the table. The output schema is the document embedded under the tool's name.
struct ToolSpec {
    std::string_view name;
    std::string_view title;
    std::string_view description;
    nlohmann::json (*input_schema)();
    // The result value, or an error that tool_error_text words for the assistant.
    nlohmann::json (*call)(const ToolContext& context, const nlohmann::json& arguments);
};

// In tools/list order.
std::span<const ToolSpec> tool_table();

// Appends the tool's tools/list entry to `entries`.
void tool_descriptor(std::vector<nlohmann::json>& entries, const ToolSpec& tool);

// {"tools": [...]} in table order.
nlohmann::json list_tools();

// The tool result of a tools/call; RpcError -32602 for a missing or unknown name only.
nlohmann::json call_tool(const McpState& state, const nlohmann::json& params);

}  // namespace kelvra::mcp
