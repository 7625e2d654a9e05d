#include "mcp/router.hpp"

#include <nlohmann/json.hpp>

#include <array>

#include "core/error_chain.hpp"
#include "mcp/catalog.hpp"
#include "mcp/tools/tool_table.hpp"
#include "text-fmt/case_mapping.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 4> kProtocolVersions = {"2025-11-25", "2025-06-18", "2025-03-26",
                                                               "2024-11-05"};

constexpr std::string_view kInstructions =
    "The kelvra hub holds an airline's flights with their operational flight plans, NOTAMs, weather, exception "
    "board, EFF package readiness and analytics, synced from its flight planning systems; these tools read them "
    "for one tenant and change nothing. Answers are aids for understanding, not operational data: anything used "
    "for a flight must be checked against the released plan and the official briefing.";

constexpr std::string_view kMarkdown = "text/markdown";

// A member of an object params as text; the empty text when absent or not a string.
std::string router_text_member(const json& object, const char* name) {
    if (!object.is_object()) return {};
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

json initialize(const json& params) {
    std::string_view chosen = kProtocolVersions.front();
    const std::string asked = router_text_member(params, "protocolVersion");
    for (std::string_view version : kProtocolVersions)
        if (asked == version) chosen = version;
    json capabilities = {{"prompts", {{"listChanged", false}}},
                         {"resources", {{"listChanged", false}, {"subscribe", false}}},
                         {"tools", {{"listChanged", false}}}};
    if (chosen >= std::string_view("2025-03-26")) capabilities["completions"] = json::object();
    return {{"capabilities", std::move(capabilities)},
            {"instructions", kInstructions},
            {"protocolVersion", chosen},
            {"serverInfo", {{"name", kServerName}, {"title", kServerTitle}, {"version", kServerVersion}}}};
}

json list_resources() {
    json rows = json::array();
    for (const ResourceSpec& r : resource_table())
        rows.push_back({{"uri", r.uri},
                        {"name", r.name},
                        {"title", r.title},
                        {"description", r.description},
                        {"mimeType", kMarkdown},
                        {"size", r.text.size()}});
    return {{"resources", std::move(rows)}};
}

json read_resource(const json& params) {
    const std::string uri = router_text_member(params, "uri");
    for (const ResourceSpec& r : resource_table())
        if (r.uri == uri)
            return {{"contents", json::array({{{"uri", r.uri}, {"mimeType", kMarkdown}, {"text", r.text}}})}};
    throw RpcError(kResourceNotFound, "no resource " + shortened(uri));
}

json list_prompts() {
    json rows = json::array();
    for (const PromptSpec& p : prompt_table()) {
        json args = json::array();
        for (const PromptArgSpec& a : p.arguments)
            args.push_back({{"name", a.name},
                            {"title", a.title},
                            {"description", a.description},
                            {"required", a.default_value == nullptr}});
        rows.push_back(
            {{"name", p.name}, {"title", p.title}, {"description", p.description}, {"arguments", std::move(args)}});
    }
    return {{"prompts", std::move(rows)}};
}

const PromptSpec& find_prompt(std::string_view name) {
    for (const PromptSpec& p : prompt_table())
        if (p.name == name) return p;
    throw RpcError(kInvalidParams, "no prompt named " + shortened(name));
}

json get_prompt(const McpState& state, const json& params) {
    const std::string name = router_text_member(params, "name");
    const PromptSpec& prompt = find_prompt(name);
    const json* args = nullptr;
    if (params.is_object())
        if (auto it = params.find("arguments"); it != params.end() && it->is_object()) args = &*it;
    std::vector<std::string> values;
    for (const PromptArgSpec& spec : prompt.arguments) {
        std::string text;
        bool given = false;
        if (args)
            if (auto it = args->find(std::string(spec.name)); it != args->end() && it->is_string()) {
                text = it->get<std::string>();
                given = !utf8::trim(text).empty();
            }
        if (!given) {
            if (!spec.default_value)
                throw RpcError(kInvalidParams, "prompt " + name + " needs the argument " + std::string(spec.name) +
                                                   ": " + lowercase_simple(spec.description));
            text = spec.default_value;
        }
        try {
            values.push_back(spec.parse ? spec.parse(text, state.hub) : text);
        } catch (const RpcError&) {
            throw;
        } catch (...) {
            throw RpcError(kInvalidParams, error_outer_message(std::current_exception()));
        }
    }
    return {{"description", prompt.description},
            {"messages", json::array({{{"role", "user"},
                                       {"content", {{"type", "text"}, {"text", prompt.render(values)}}}}})}};
}

json empty_completion() {
    return {{"completion", {{"hasMore", false}, {"total", 0}, {"values", json::array()}}}};
}

json complete(const json& params) {
    json ref = params.is_object() && params.contains("ref") ? params["ref"] : json(nullptr);
    const std::string type = router_text_member(ref, "type");
    if (type == "ref/resource") return empty_completion();
    if (type != "ref/prompt")
        throw RpcError(kInvalidParams, "completion/complete needs a ref of type ref/prompt or ref/resource");
    find_prompt(router_text_member(ref, "name"));
    // Only a prompt's `flight` argument has candidates; they come with the prompts.
    return empty_completion();
}

}  // namespace

json route_request(McpState& state, std::string_view method, const json& params) {
    if (method == "initialize") return initialize(params);
    if (method == "ping") return json::object();
    if (method == "tools/list") return list_tools();
    if (method == "tools/call") return call_tool(state, params);
    if (method == "resources/list") return list_resources();
    if (method == "resources/templates/list") return {{"resourceTemplates", json::array()}};
    if (method == "resources/read") return read_resource(params);
    if (method == "prompts/list") return list_prompts();
    if (method == "prompts/get") return get_prompt(state, params);
    if (method == "completion/complete") return complete(params);
    throw RpcError(kMethodNotFound, "method not found: " + shortened(method));
}

}  // namespace kelvra::mcp
