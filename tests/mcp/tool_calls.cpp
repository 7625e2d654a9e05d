/*
 * Turns a list of tool calls into JSON-RPC lines, runs them in one session against a hub, and
 * turns the replies into values or error texts. The tool list is requested first, because its
 * output schemas are what the later successes are checked against.
 */
#include "mcp/tool_calls.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "json-io/json_value.hpp"
#include "support/json_schema_check.hpp"

namespace kelvra::test {

using nlohmann::json;

// The first piece needs the `j` delimiter: the name ends in a parenthesis followed by a quote,
// which would close a plain raw string early.
const std::string kTenantReadOnly =
    R"j({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":"Skylark Regional (demo)","kind":"airline",)j"
    R"("last_synced_at":"2026-06-15T05:58:12Z","server_version":"3.64.0","key_scopes":["read"]})";

std::string tool_call_line(int id, const std::string& tool, const json& arguments) {
    // `dump()` without an indent keeps the request on one line and escapes line breaks inside
    // strings.
    return json{{"jsonrpc", "2.0"},
                {"id", id},
                {"method", "tools/call"},
                {"params", {{"name", tool}, {"arguments", arguments}}}}
        .dump();
}

// Only text after the first question mark is changed: "/a:b?x=1,2" becomes "/a:b?x=1%2C2".
std::string encoded_query(const std::string& path_query) {
    const auto q = path_query.find('?');
    if (q == std::string::npos) return path_query;
    std::string out = path_query.substr(0, q + 1);
    for (char c : path_query.substr(q + 1)) out += c == ',' ? "%2C" : c == ':' ? "%3A" : std::string(1, c);
    return out;
}

::testing::AssertionResult succeeded(const ToolAnswer& answer) {
    // A reply without an error still fails here if its value is not an object.
    if (!answer.error && answer.value.is_object()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the tool failed: " << answer.error.value_or("(no structured result)");
}

::testing::AssertionResult failed(const ToolAnswer& answer) {
    if (answer.error) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the tool succeeded: " << answer.value.dump();
}

std::vector<ToolAnswer> call_tools(RunningHub& hub, const std::string& home,
                                   const std::vector<std::pair<std::string, json>>& calls,
                                   std::optional<std::vector<std::string>> requests,
                                   std::vector<std::pair<std::string, std::string>> env) {
    // The list request has id 0 and the calls follow with ids from 1, so reply `i + 1` belongs to
    // call `i`. Replies are paired by position.
    McpRow row{"calls", {R"({"jsonrpc":"2.0","id":0,"method":"tools/list"})"}, {}, std::move(requests), ""};
    row.exact_replies = false;
    for (std::size_t i = 0; i < calls.size(); ++i)
        row.lines.push_back(tool_call_line(static_cast<int>(i + 1), calls[i].first, calls[i].second));
    const auto run = run_mcp_row(hub, row, std::move(env), home);
    std::vector<ToolAnswer> answers;
    EXPECT_EQ(run.replies.size(), calls.size() + 1);
    // On a wrong reply count the result is empty, so callers must check its size before indexing.
    if (run.replies.size() != calls.size() + 1) return answers;
    json schemas;
    const json listed = jio::read_json(run.replies[0]);
    for (const json& tool : listed["result"]["tools"]) schemas[tool["name"].get<std::string>()] = tool["outputSchema"];
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const json r = jio::read_json(run.replies[i + 1])["result"];
        if (r["isError"].get<bool>()) {
            answers.push_back({nullptr, r["content"][0]["text"].get<std::string>()});
            continue;
        }
        EXPECT_THAT(schema_violations(schemas[calls[i].first], r["structuredContent"]),
                    ::testing::IsEmpty())
            << calls[i].first;
        // The text content must parse to the same JSON as the structured content, so clients
        // reading either one see equal data.
        EXPECT_EQ(jio::read_json(r["content"][0]["text"].get<std::string>()), r["structuredContent"]);
        answers.push_back({r["structuredContent"], std::nullopt});
    }
    return answers;
}

}  // namespace kelvra::test
