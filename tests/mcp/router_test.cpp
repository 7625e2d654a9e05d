// The method router and tools/call, through the loop: exact results and errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mcp/catalog.hpp"
#include "mcp/tools/tool_table.hpp"

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "mcp/tools/tool_table.hpp"
#include "mcp/mcp_in_process.hpp"

namespace kelvra::mcp {
namespace {

using test::McpInProcess;
using test::Served;
using nlohmann::json;

// Sends single JSON-RPC requests through the in-process server and hands back the parsed replies,
// so that tests compare whole results and errors. The tests reach the hub double through hub_,
// which comes from the base class.
class Router : public McpInProcess {
protected:
    // The reply to one request with these params (absent when null).
    json ask(const std::string& method, const json& params = nullptr) {
        json request = {{"jsonrpc", "2.0"}, {"id", 7}, {"method", method}};
        // Null params leave the member out altogether, which is how the tests below send a request
        // with no params. To send a null further down, such as "arguments": null, it has to sit
        // inside an object.
        if (!params.is_null()) request["params"] = params;
        const Served s = serve(request.dump() + "\n");
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // The next line therefore handles the empty case itself and returns a null json.
        EXPECT_EQ(s.replies.size(), 1u);
        return s.replies.empty() ? json() : jio::read_json(s.replies[0]);
    }
    // A reply without an error yields null here, so a request that unexpectedly succeeds fails the
    // comparison in the caller.
    json error_of(const std::string& method, const json& params = nullptr) { return ask(method, params)["error"]; }
};

TEST_F(Router, InitializeChoosesTheVersion) {
    struct Case {
        json params;
        std::string version;
        bool completions;
    };
    // A version in the supported set is echoed. An unknown one, a number in place of a string, or
    // no params at all falls back to 2025-11-25. The completions capability is expected for every
    // version here except 2024-11-05. The nullptr row sends no params member.
    const std::vector<Case> cases = {
        {{{"protocolVersion", "2025-11-25"}}, "2025-11-25", true},
        {{{"protocolVersion", "2025-06-18"}}, "2025-06-18", true},
        {{{"protocolVersion", "2025-03-26"}}, "2025-03-26", true},
        {{{"protocolVersion", "2024-11-05"}}, "2024-11-05", false},
        {{{"protocolVersion", "2099-01-01"}}, "2025-11-25", true},
        {{{"protocolVersion", 20250618}}, "2025-11-25", true},
        {nullptr, "2025-11-25", true},
    };
    for (const Case& c : cases) {
        const json result = ask("initialize", c.params)["result"];
        EXPECT_EQ(result["protocolVersion"], c.version) << c.params;
        EXPECT_EQ(result["capabilities"].contains("completions"), c.completions) << c.params;
    }
    const std::string text = jio::write_json(ask("initialize")["result"], jio::Layout::compact);
    // Members are written in name order, so capabilities come before instructions and the version
    // and server info after them. Checking the text up to "instructions" and then the ending pins
    // everything except the instructions' own wording.
    EXPECT_EQ(text.substr(0, text.find("\"instructions\"")),
              R"({"capabilities":{"completions":{},"prompts":{"listChanged":false},)"
              R"("resources":{"listChanged":false,"subscribe":false},"tools":{"listChanged":false}},)");
    EXPECT_THAT(text, ::testing::EndsWith(
                          R"("protocolVersion":"2025-11-25","serverInfo":{"name":"kelvra","title":"kelvra hub","version":"6.10.3"}})"));
}

TEST_F(Router, ToolsListHoldsTheNineteenToolsInTableOrder) {
    std::vector<std::string> names;
    // The reply is held in a variable because operator[] returns a reference into it. Looping
    // directly over ask(...)["result"]["tools"] would leave that reference pointing into a
    // destroyed temporary before C++23.
    const json listed = ask("tools/list");
    for (const json& tool : listed["result"]["tools"]) {
        names.push_back(tool["name"]);
        EXPECT_TRUE(tool.contains("outputSchema")) << tool["name"];
    }
    // Compares order as well as names, so a new or moved tool has to be entered at its place here.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "tenant_status", "list_flights", "get_flight", "get_ofp", "weight_and_balance", "atc_plan",
                         "airport", "flight_notams", "area_notams", "flight_weather", "recent_events", "flight_changes",
                         "evidence_trail", "actual_vs_planned", "exception_board", "eff_readiness", "eff_packages",
                         "eff_ready_list", "analytics"}));
}

TEST_F(Router, FixedAnswers) {
    // A params member that ping has no use for does not turn the answer into an error.
    EXPECT_EQ(ask("ping", {{"any", 1}})["result"], json::object());
    EXPECT_EQ(ask("resources/templates/list")["result"], json({{"resourceTemplates", json::array()}}));
    // Counted against resource_table, so adding a resource needs no change here, unlike the
    // prompts below, which are listed by name.
    EXPECT_EQ(ask("resources/list")["result"]["resources"].size(), resource_table().size());
    std::vector<std::string> prompts;
    const json listed = ask("prompts/list");
    for (const json& p : listed["result"]["prompts"]) prompts.push_back(p["name"]);
    EXPECT_EQ(prompts, (std::vector<std::string>{"flight_briefing", "why_not_ready", "board_summary", "shift_handover",
                                                 "what_changed_since_release", "post_flight_fuel_review"}));
    // Completion for a resource reference succeeds with an empty list, even for a uri like "x"; a
    // ref of another type is an error, as the next test shows.
    EXPECT_EQ(ask("completion/complete", {{"ref", {{"type", "ref/resource"}, {"uri", "x"}}}})["result"],
              json({{"completion", {{"hasMore", false}, {"total", 0}, {"values", json::array()}}}}));
}

TEST_F(Router, MethodAndParameterFaults) {
    // Long enough to be cut in the message. The whitespace run in "x \t\n y" shrinks to one space,
    // leaving "x y"; with 97 of the q's that makes 100 characters, and then the ellipsis.
    const std::string long_name(150, 'q');
    // Each row holds the error received and the one wanted; the requests run while the list is
    // built. Unknown methods give -32601, unknown resources -32002, and bad params, prompts or
    // tools -32602. Names match by exact case, so "Ping" and "Tenant_Status" are unknown. A
    // missing uri is reported like an unknown one, with nothing after "no resource".
    const std::vector<std::pair<json, json>> cases = {
        {ask("Ping")["error"], {{"code", -32601}, {"message", "method not found: Ping"}}},
        {ask("TOOLS/LIST")["error"], {{"code", -32601}, {"message", "method not found: TOOLS/LIST"}}},
        {ask("x \t\n y" + long_name)["error"],
         {{"code", -32601}, {"message", "method not found: x y" + long_name.substr(0, 97) + "…"}}},
        {error_of("resources/read", {{"uri", "kelvra://GLOSSARY"}}),
         {{"code", -32002}, {"message", "no resource kelvra://GLOSSARY"}}},
        {error_of("resources/read"), {{"code", -32002}, {"message", "no resource "}}},
        {error_of("prompts/get", {{"name", "Flight_briefing"}}),
         {{"code", -32602}, {"message", "no prompt named Flight_briefing"}}},
        {error_of("completion/complete", {{"ref", {{"type", "ref/other"}}}}),
         {{"code", -32602}, {"message", "completion/complete needs a ref of type ref/prompt or ref/resource"}}},
        {error_of("completion/complete"),
         {{"code", -32602}, {"message", "completion/complete needs a ref of type ref/prompt or ref/resource"}}},
        {error_of("completion/complete", {{"ref", {{"type", "ref/prompt"}, {"name", "nope"}}}}),
         {{"code", -32602}, {"message", "no prompt named nope"}}},
        {error_of("tools/call"), {{"code", -32602}, {"message", "tools/call needs a string \"name\""}}},
        {error_of("tools/call", {{"name", 5}}), {{"code", -32602}, {"message", "tools/call needs a string \"name\""}}},
        {error_of("tools/call", {{"name", "Tenant_Status"}}), {{"code", -32602}, {"message", "unknown tool Tenant_Status"}}},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST_F(Router, ToolsListHasOneEntryPerRow) {
    const json tools = ask("tools/list")["result"]["tools"];
    // Has to stop the test on a mismatch, since tools[0] is read next.
    ASSERT_EQ(tools.size(), tool_table().size());
    const json& entry = tools[0];
    std::vector<std::string> members;
    // json objects iterate in name order, so this list is alphabetical whatever order the entry
    // was built in.
    for (const auto& [k, v] : entry.items()) members.push_back(k);
    EXPECT_EQ(members, (std::vector<std::string>{"annotations", "description", "inputSchema", "name",
                                                 "outputSchema", "title"}));
    EXPECT_EQ(entry["annotations"], json({{"readOnlyHint", true}, {"title", "Tenant and hub status"}}));
    // A tool without arguments still spells out empty properties and an empty required array, and
    // it refuses extra members. ToolCallArgumentFaultsAreToolErrors shows that refusal in a call.
    EXPECT_EQ(entry["inputSchema"],
              json({{"additionalProperties", false}, {"properties", json::object()}, {"required", json::array()},
                    {"type", "object"}}));
    // Built anew on each request: two lists are equal.
    EXPECT_EQ(ask("tools/list"), ask("tools/list"));
}

TEST_F(Router, ToolCallArgumentFaultsAreToolErrors) {
    // Builds the expected shape of a failed tool call: an ordinary result with isError set and the
    // text as content. Faults in the arguments take this form, while a missing or unknown tool
    // name is a protocol error, as in MethodAndParameterFaults.
    auto tool_error = [](const std::string& text) {
        return json({{"content", {{{"text", text}, {"type", "text"}}}}, {"isError", true}});
    };
    EXPECT_EQ(ask("tools/call", {{"name", "tenant_status"}, {"arguments", json::array()}})["result"],
              tool_error("tenant_status: the arguments must be an object"));
    EXPECT_EQ(ask("tools/call", {{"name", "tenant_status"}, {"arguments", "x"}})["result"],
              tool_error("tenant_status: the arguments must be an object"));
    // Sent as z, a but reported as a, z, since json members are kept in name order. An argument
    // whose value is null still counts as given.
    EXPECT_EQ(ask("tools/call", {{"name", "tenant_status"}, {"arguments", {{"z", 1}, {"a", nullptr}}}})["result"],
              tool_error("tenant_status has no argument a, z; it takes none"));
    // The refused calls above must not have reached the hub. This has to come before the calls
    // below that do run.
    EXPECT_EQ(hub_->requests().size(), 0u);
    // Null and an empty object run the call.
    EXPECT_EQ(ask("tools/call", {{"name", "tenant_status"}, {"arguments", nullptr}})["result"]["isError"], false);
    EXPECT_EQ(ask("tools/call", {{"name", "tenant_status"}, {"arguments", json::object()}})["result"]["isError"], false);
}

}  // namespace
}  // namespace kelvra::mcp
