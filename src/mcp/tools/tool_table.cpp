/*
 * Holds the list of tools and serves the two requests on it: listing them with their schemas, and
 * calling one by name. A call passes through the name lookup, the check of argument names, the
 * tool's own function and the size budget before it is wrapped as content. Failures take two ways:
 * a missing or unknown tool name is thrown as an RpcError, while bad arguments and errors inside
 * the tool come back as an ordinary result with isError set.
 */
#include "mcp/tools/tool_table.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>

#include "json-io/json_value.hpp"
#include "mcp/shape/tenant_status.hpp"
#include "mcp/tools/event_tools.hpp"
#include "mcp/tools/notam_tools.hpp"
#include "mcp/tools/ops_tools.hpp"
#include "mcp/tools/budget.hpp"
#include "mcp/tools/flight_tools.hpp"
#include "mcp/tools/output_schemas.hpp"
#include "mcp/tools/tool_errors.hpp"
#include "text-fmt/join_texts.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

json text_content(std::string text) { return json::array({{{"text", std::move(text)}, {"type", "text"}}}); }

json tool_error(std::string text) { return {{"content", text_content(std::move(text))}, {"isError", true}}; }

// Takes a copy, so sorting leaves the caller's list alone. "none" completes the sentence "it takes
// none" for a tool without arguments.
std::string joined_names(std::vector<std::string> names) {
    if (names.empty()) return "none";
    std::sort(names.begin(), names.end());
    return join_texts(names, ", ");
}

}  // namespace

std::span<const ToolSpec> tool_table() {
    // One row per tool, in tools/list order. Built on first use: most rows are copied from other
    // files, which start-up would otherwise do for every command.
    static const std::array kTools = {
        ToolSpec{
            "tenant_status", "Tenant and hub status",
            "The tenant this connection reads (its name, and kind: halvo, or sandbox for a demo tenant with synthetic "
            "flights), when the hub last synced its flights, each flight source (halvo, tirna, ...) with what it "
            "provides and its last sync, and the hub's version. Call it first when data looks stale or missing: a last "
            "sync far in the past means the hub's data is out of date.",
            &tenant_status_input_schema, &call_tenant_status},
        kListFlightsTool,
        kGetFlightTool,
        kGetOfpTool,
        kWeightAndBalanceTool,
        kAtcPlanTool,
        kAirportTool,
        kFlightNotamsTool,
        kAreaNotamsTool,
        kFlightWeatherTool,
        kRecentEventsTool,
        kFlightChangesTool,
        kEvidenceTrailTool,
        kActualVsPlannedTool,
        kExceptionBoardTool,
        kEffReadinessTool,
        kEffPackagesTool,
        kEffReadyListTool,
        kAnalyticsTool,
    };
    // The span stays valid until the program ends, because the array is static.
    return kTools;
}

// output_schema throws when a tool has no embedded document, so a single missing one makes the
// whole listing fail.
void tool_descriptor(std::vector<json>& entries, const ToolSpec& tool) {
    entries.push_back({{"annotations", {{"readOnlyHint", true}, {"title", tool.title}}},
                       {"description", tool.description},
                       {"inputSchema", tool.input_schema()},
                       {"name", tool.name},
                       {"outputSchema", output_schema(tool.name)},
                       {"title", tool.title}});
}

json list_tools() {
    std::vector<json> entries;
    const std::span<const ToolSpec> tools = tool_table();
    entries.reserve(tools.size());
    for (const ToolSpec& tool : tools) tool_descriptor(entries, tool);
    return {{"tools", std::move(entries)}};
}

json call_tool(const McpState& state, const json& params) {
    const json* name = nullptr;
    if (params.is_object())
        if (auto it = params.find("name"); it != params.end() && it->is_string()) name = &*it;
    if (!name) throw RpcError(kInvalidParams, "tools/call needs a string \"name\"");
    // A reference into params, which outlives its use here; no copy is made.
    const std::string& wanted = name->get_ref<const std::string&>();
    const std::span<const ToolSpec> tools = tool_table();
    const auto tool = std::find_if(tools.begin(), tools.end(), [&](const ToolSpec& t) { return t.name == wanted; });
    if (tool == tools.end()) throw RpcError(kInvalidParams, "unknown tool " + shortened(wanted));

    json arguments = json::object();
    // params is known to be an object here, since the name was found in it. A null counts as no
    // arguments.
    if (auto it = params.find("arguments"); it != params.end() && !it->is_null()) {
        if (!it->is_object()) return tool_error(std::string(tool->name) + ": the arguments must be an object");
        arguments = *it;
    }
    // Only names are checked; types and values are left to the tool. A misspelt optional filter
    // would otherwise be ignored and the answer would look filtered. Sending "fligth" to
    // eff_readiness gives "eff_readiness has no argument fligth; it takes flight".
    if (!arguments.empty()) {
        const json schema = tool->input_schema();
        const json* properties = nullptr;
        if (auto it = schema.find("properties"); it != schema.end() && it->is_object()) properties = &*it;
        std::vector<std::string> unknown, accepted;
        for (const auto& [key, value] : arguments.items())
            if (!properties || !properties->contains(key)) unknown.push_back(key);
        if (properties)
            for (const auto& [key, value] : properties->items()) accepted.push_back(key);
        if (!unknown.empty())
            return tool_error(std::string(tool->name) + " has no argument " + joined_names(std::move(unknown)) +
                              "; it takes " + joined_names(std::move(accepted)));
    }

    json result;
    // Covers the tool's function alone; an exception from the budget or the writer below goes on
    // to the caller.
    try {
        result = tool->call(ToolContext{state.hub, state.clock}, arguments);
    } catch (...) {
        return tool_error(tool_error_text(std::current_exception()));
    }
    // Must run before the text is written, so that the text and structuredContent carry the same,
    // already reduced result.
    apply_budget(result);
    // Written before the return, which moves `result` away.
    std::string text = jio::write_json(result, jio::Layout::compact);
    return {{"content", text_content(std::move(text))}, {"isError", false}, {"structuredContent", std::move(result)}};
}

}  // namespace kelvra::mcp
