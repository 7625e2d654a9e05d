/*
 * Maps a method name and its params to the result object of a reply. route_request picks the
 * handler by exact name; a handler returns JSON or throws RpcError, which handle_line turns into
 * an error reply. Listings are built from static tables, while prompts/get and completion/complete
 * also use the hub, clock and completion held in McpState. No handler here checks that initialize
 * came first.
 */
#include "mcp/router.hpp"

#include <nlohmann/json.hpp>

#include <array>

#include "mcp/catalog.hpp"
#include "mcp/prompts/completion.hpp"
#include "mcp/prompts/flight_lookup.hpp"
#include "mcp/prompts/prompt_table.hpp"
#include "mcp/tools/tool_table.hpp"
#include "text-fmt/case_mapping.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

// Newest first: the front entry is the answer to a version not listed here. Being ISO dates, the
// entries also compare in time order as plain text, which initialize relies on.
constexpr std::array<std::string_view, 4> kProtocolVersions = {"2025-11-25", "2025-06-18", "2025-03-26",
                                                               "2024-11-05"};

constexpr std::string_view kInstructions =
    "The kelvra hub holds an airline's flights with their operational flight plans, NOTAMs, weather, exception "
    "board, EFF package readiness and analytics, synced from its flight planning systems; these tools read them "
    "for one tenant and change nothing. Answers are aids for understanding, not operational data: anything used "
    "for a flight must be checked against the released plan and the official briefing.";

// Used by both resources/list and resources/read, so the two agree on the type of a resource.
constexpr std::string_view kMarkdown = "text/markdown";

// A member of an object params as text; the empty text when absent or not a string.
std::string router_text_member(const json& object, const char* name) {
    // handle_line passes null when a request has no params. Handling that here spares the callers
    // their own check, and a missing member then fails like an unknown name.
    if (!object.is_object()) return {};
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Picks the version to speak: "2025-03-26" is answered with itself, an unknown "2023-01-01" or a
// missing one with "2025-11-25". The choice is not stored, so later requests are handled alike
// whatever was agreed.
json initialize(const json& params) {
    std::string_view chosen = kProtocolVersions.front();
    const std::string asked = router_text_member(params, "protocolVersion");
    for (std::string_view version : kProtocolVersions)
        if (asked == version) chosen = version;
    json capabilities = {{"prompts", {{"listChanged", false}}},
                         {"resources", {{"listChanged", false}, {"subscribe", false}}},
                         {"tools", {{"listChanged", false}}}};
    // A text comparison of dates: "2025-06-18" passes, while "2024-11-05" sorts lower and its
    // reply leaves completions out.
    if (chosen >= std::string_view("2025-03-26")) capabilities["completions"] = json::object();
    return {{"capabilities", std::move(capabilities)},
            {"instructions", kInstructions},
            {"protocolVersion", chosen},
            {"serverInfo", {{"name", kServerName}, {"title", kServerTitle}, {"version", kServerVersion}}}};
}

// The size is the length of the stored text in bytes, taken from the same text resources/read
// returns.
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

// The uri must match a table entry exactly. The contents are wrapped in json::array because
// nlohmann may read a bare brace list of string-led pairs as an object.
json read_resource(const json& params) {
    const std::string uri = router_text_member(params, "uri");
    for (const ResourceSpec& r : resource_table())
        if (r.uri == uri)
            return {{"contents", json::array({{{"uri", r.uri}, {"mimeType", kMarkdown}, {"text", r.text}}})}};
    throw RpcError(kResourceNotFound, "no resource " + shortened(uri));
}

json list_prompts() {
    json rows = json::array();
    for (const PromptDefinition& p : prompt_definitions()) {
        json args = json::array();
        for (const PromptArgument* a : p.arguments)
            args.push_back({{"name", a->name},
                            {"title", a->title},
                            {"description", a->description},
                            {"required", a->required()}});
        rows.push_back(
            {{"name", p.name}, {"title", p.title}, {"description", p.description}, {"arguments", std::move(args)}});
    }
    return {{"prompts", std::move(rows)}};
}

// Shared by prompts/get and completion/complete, so both refuse an unknown name with the same
// error. The reference points into the static prompt table.
const PromptDefinition& prompt_named(std::string_view name) {
    if (const PromptDefinition* prompt = find_prompt(name)) return *prompt;
    throw RpcError(kInvalidParams, "no prompt named " + shortened(name));
}

// Parses the arguments in the order the prompt declares them, not the order the client sent, then
// renders. The first argument that is missing or refused ends the request, so a render only sees
// accepted values.
json get_prompt(const McpState& state, const json& params) {
    const std::string name = router_text_member(params, "name");
    const PromptDefinition& prompt = prompt_named(name);
    // Stays null when arguments is absent or not an object; each argument then counts as not
    // given.
    const json* args = nullptr;
    if (params.is_object())
        if (auto it = params.find("arguments"); it != params.end() && it->is_object()) args = &*it;
    const HubFlightLookup lookup(state.hub);
    // Read once and used for every parser and the render, so a request that crosses midnight keeps
    // to one day.
    const UtcTime now = state.clock();
    std::vector<std::string> values;
    for (const PromptArgument* spec : prompt.arguments) {
        std::string text;
        bool given = false;
        if (args)
            if (auto it = args->find(spec->name); it != args->end() && it->is_string()) {
                text = it->get<std::string>();
                // Blank text counts as not given, and so does a value that is not a string. For
                // shift_handover, "  " and the JSON number 12 both lead to the default "8".
                given = !utf8::trim(text).empty();
            }
        if (!given) {
            if (spec->required())
                throw RpcError(kInvalidParams, "prompt " + name + " needs the argument " + spec->name + ": " +
                                                   lowercase_simple(spec->description));
            // Not null here, since required() is true exactly when the default is null.
            text = spec->default_value;
        }
        PromptArgOutcome outcome = spec->parse(text, lookup, now);
        // On failure the text field holds the refusal message instead of a value, so it has to be
        // checked before the text is stored.
        if (outcome.failed) throw RpcError(kInvalidParams, std::move(outcome.text));
        values.push_back(std::move(outcome.text));
    }
    return {{"description", prompt.description},
            {"messages", json::array({{{"role", "user"},
                                       {"content", {{"type", "text"}, {"text", prompt.render(values, now)}}}}})}};
}

// Offers suggestions for the flight argument alone. An unknown prompt or ref type is an error,
// while an argument without suggestions gets an empty completion.
json complete(McpState& state, const json& params) {
    json ref = params.is_object() && params.contains("ref") ? params["ref"] : json(nullptr);
    const std::string type = router_text_member(ref, "type");
    if (type == "ref/resource") return empty_completion();
    if (type != "ref/prompt")
        throw RpcError(kInvalidParams, "completion/complete needs a ref of type ref/prompt or ref/resource");
    const PromptDefinition& prompt = prompt_named(router_text_member(ref, "name"));
    const json argument = params.contains("argument") ? params["argument"] : json(nullptr);
    const std::string argument_name = router_text_member(argument, "name");
    bool flight = false;
    // The argument must belong to the named prompt: "flight" with board_summary, which has no
    // arguments, gives an empty completion, and so does "hours" with shift_handover.
    for (const PromptArgument* a : prompt.arguments) flight = flight || (argument_name == a->name);
    if (!flight || argument_name != "flight") return empty_completion();
    const std::string typed = router_text_member(argument, "value");
    const HubClient& hub = state.hub;
    // The loader is handed over as a function, so flights are fetched from the hub only if the
    // completion calls it. It captures the hub in state by reference and must not outlive that
    // state.
    return state.completion.complete(
        typed, [&hub](const UtcTime& now) { return load_completion_flights(hub, now); }, state.clock, state.verbose,
        state.log);
}

}  // namespace

json route_request(McpState& state, std::string_view method, const json& params) {
    if (method == "initialize") return initialize(params);
    if (method == "ping") return json::object();
    if (method == "tools/list") return list_tools();
    if (method == "tools/call") return call_tool(state, params);
    if (method == "resources/list") return list_resources();
    // Answered with an empty list, because the resources have fixed addresses; without this line
    // the client would get a method-not-found error.
    if (method == "resources/templates/list") return {{"resourceTemplates", json::array()}};
    if (method == "resources/read") return read_resource(params);
    if (method == "prompts/list") return list_prompts();
    if (method == "prompts/get") return get_prompt(state, params);
    if (method == "completion/complete") return complete(state, params);
    throw RpcError(kMethodNotFound, "method not found: " + shortened(method));
}

}  // namespace kelvra::mcp
