// `kelvra mcp` itself: the scripted client against the real binary and the stand-in hub.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "hub/gzip_body.hpp"
#include "json-io/json_value.hpp"
#include "mcp/tools/output_schemas.hpp"
#include "mcp/tools/tool_table.hpp"
#include "support/json_schema_check.hpp"
#include "support/mcp_script.hpp"
#include "support/temp_dir.hpp"
#include "support/url_credentials.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;
using test::McpRow;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// The tenant record of a key that can only read, which gives the scope check nothing to warn
// about. The first piece needs the j delimiter because the name ends in a bracket followed by a
// quote, which would close a plain raw string early.
const std::string kTenantReadOnly =
    R"j({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":"Skylark Regional (demo)","kind":"airline",)j"
    R"("last_synced_at":"2026-06-15T05:58:12Z","server_version":"3.64.0","key_scopes":["read"]})";

// Null params are left out of the message altogether, so request(7, "initialize") sends none. The
// id is a json value and keeps its type: 1 goes out as a number, "p" as a string.
std::string request(const json& id, const std::string& method, const json& params = nullptr) {
    json r = {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}};
    if (!params.is_null()) r["params"] = params;
    return r.dump();
}

// Replies are compared as text, so the keys stand in the sorted order the server writes. The id is
// pasted in as JSON source: a string id has to bring its own quotes, as in "\"p\"".
std::string result(const std::string& id, const std::string& value) {
    return R"({"id":)" + id + R"(,"jsonrpc":"2.0","result":)" + value + "}";
}

// The message is pasted in without escaping, so a caller whose message holds quotes must write
// them as \" already. tool_error() differs: it escapes its text itself.
std::string error(const std::string& id, int code, const std::string& message) {
    return R"({"error":{"code":)" + std::to_string(code) + R"(,"message":")" + message + R"("},"id":)" + id +
           R"(,"jsonrpc":"2.0"})";
}

// The completions capability is announced for the protocol versions from 2025-03-26 on and left
// out for 2024-11-05, so the caller passes it along with the version.
std::string initialized(const std::string& id, const std::string& version, bool completions) {
    return result(id, std::string(R"({"capabilities":{)") + (completions ? R"("completions":{},)" : "") +
                          R"("prompts":{"listChanged":false},"resources":{"listChanged":false,"subscribe":false},)"
                          R"("tools":{"listChanged":false}},"instructions":"The kelvra hub holds an airline's )"
                          R"(flights with their operational flight plans, NOTAMs, weather, exception board, EFF )"
                          R"(package readiness and analytics, synced from its flight planning systems; these )"
                          R"(tools read them for one tenant and change nothing. Answers are aids for )"
                          R"(understanding, not operational data: anything used for a flight must be checked )"
                          R"(against the released plan and the official briefing.","protocolVersion":")" +
                          version + R"(","serverInfo":{"name":"kelvra","title":"kelvra hub","version":"6.10.3"}})");
}

// A failed tool call is a JSON-RPC result with isError true, not a JSON-RPC error, so the
// assistant gets the reason as text. The text is given plain and dump() adds the quotes and
// escapes.
std::string tool_error(const std::string& id, const std::string& text) {
    return result(id, R"({"content":[{"text":)" + json(text).dump() + R"(,"type":"text"}],"isError":true})");
}

// What the tool makes of two hub answers: server_version from the tenant record comes out as
// hub_version, the sources come from /v1/sources, and key_scopes is dropped. Key order matters, as
// the text is compared byte for byte.
const std::string kTenantStatus =
    R"({"hub_version":"3.64.0","last_synced_at":"2026-06-15T05:58:12Z","sources":[{"capabilities":["ofp",)"
    R"("atc_plan","weight_and_balance","refresh"],"last_synced_at":"2026-06-15T05:58:12Z","name":"halvo"},)"
    R"({"capabilities":["actuals"],"last_synced_at":"2026-06-15T05:55:40Z","name":"tirna"}],"tenant":{"id":)"
    R"j("5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","kind":"airline","name":"Skylark Regional (demo)"}})j";

// The same value goes in twice, once escaped as a string in the text content and once as bare JSON
// in structuredContent, so the two cannot drift apart in the expectation.
std::string tenant_status_reply(const std::string& id, const std::string& value = kTenantStatus) {
    return result(id, R"({"content":[{"text":)" + json(value).dump() +
                          R"(,"type":"text"}],"isError":false,"structuredContent":)" + value + "}");
}

// The sample tenant with an empty source list.
std::string tenant_without_sources() {
    std::string value = kTenantStatus;
    // The searched text is 11 characters long (9 for the quoted name, then the colon and the
    // bracket), so from points just behind the opening bracket.
    const auto from = value.find(R"("sources":[)") + 11;
    // The end is found by the bracket together with the tenant key, because the capabilities
    // arrays inside the list have closing brackets too. What remains is an empty sources array
    // followed by the tenant.
    value.erase(from, value.find(R"(],"tenant")") - from);
    return value;
}

std::string tools_list_reply() {
    const std::string entry =
        R"({"annotations":{"readOnlyHint":true,"title":"Tenant and hub status"},"description":"The tenant this )"
        R"(connection reads (its name, and kind: halvo, or sandbox for a demo tenant with synthetic flights), when )"
        R"(the hub last synced its flights, each flight source (halvo, tirna, ...) with what it provides and its )"
        R"(last sync, and the hub's version. Call it first when data looks stale or missing: a last sync far in )"
        R"(the past means the hub's data is out of date.","inputSchema":{"additionalProperties":false,)"
        R"("properties":{},"required":[],"type":"object"},"name":"tenant_status","outputSchema":{"properties":)"
        R"({"hub_version":{"type":["string","null"]},"last_synced_at":{"description":"When the hub last )"
        R"(completed a sync of the tenant's flights; null if never","format":"date-time","type":["string",)"
        R"("null"]},"sources":{"items":{"properties":{"capabilities":{"items":{"type":"string"},"type":"array"},)"
        R"("last_synced_at":{"description":"When the hub last completed a sync of this source; null if never",)"
        R"("format":"date-time","type":["string","null"]},"name":{"description":"halvo, tirna, ...","type":)"
        R"("string"}},"required":["name","capabilities","last_synced_at"],"type":"object"},"type":"array"},)"
        R"("tenant":{"properties":{"id":{"format":"uuid","type":"string"},"kind":{"description":"halvo, or )"
        R"(sandbox: a demo tenant whose flights are synthetic","type":["string","null"]},"name":{"type":)"
        R"("string"}},"required":["id","name","kind"],"type":"object"}},"required":["tenant","last_synced_at",)"
        R"("hub_version","sources"],"type":"object"},"title":"Tenant and hub status"})";
    // Stops after the first entry with the tools array still open, so this is a prefix to match
    // against and not a whole reply.
    return R"({"id":1,"jsonrpc":"2.0","result":{"tools":[)" + entry;
}

// tools/list leads with tenant_status; the rows after it are checked where they are built.
void expect_tools_list(const test::McpRun& run) {
    // Guards the index below. A failed ASSERT here leaves only this helper, and the calling test
    // goes on.
    ASSERT_FALSE(run.replies.empty());
    // The added comma requires at least one more tool after tenant_status.
    EXPECT_THAT(run.replies[0], ::testing::StartsWith(tools_list_reply() + ","));
}

// Sent without an arguments member, which the tool accepts. It shares id 1 with the tools/list
// requests below, so those tests tell the two replies apart by position.
const std::string kCallTenant = request(1, "tools/call", {{"name", "tenant_status"}});

// Runs the real binary against a hub of its own for each test. A test sets the hub's answers,
// describes a run as an McpRow (the lines to send, then the replies, hub requests and stderr to
// expect) and passes it to run(), which gives back the outcome for closer checks. A few tests
// start the program directly, where the streams or the environment are the point.
class McpServer : public ::testing::Test {
protected:
    // The hub's own tenant record belongs to a key that can also write, and the scope check would
    // warn about it on stderr. This answer keeps stderr empty for the rows that expect it so.
    McpServer() { answer("/v1/tenant", 200, kTenantReadOnly); }

    // Sets the hub's answer to a GET on the path for the runs that follow, until it is set again
    // or the overrides are cleared.
    void answer(const std::string& path, int status, std::string body,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        test_hub::Override o;
        o.status = status;
        o.body = std::move(body);
        o.head_delay = delay;
        // Looks at o.body because body has been moved from. An empty body goes out without a
        // content type, as in the 404 case of HubFailuresAreToolErrors.
        if (!o.body->empty()) o.headers = {{"Content-Type", "application/json"}};
        hub_->set_override("GET", path, o);
    }

    // Adds the fixture's hub and home directory to the row. Entries in env can point the run at
    // another hub, as the tests with their own KELVRA_HUB_URL do.
    test::McpRun run(const McpRow& row, std::vector<std::pair<std::string, std::string>> env = {}) {
        return test::run_mcp_row(hub_, row, std::move(env), home_.path().string());
    }

    std::string key() const { return hub_.tenant_key(); }

    // GoogleTest builds a new fixture for each test, so overrides and recorded requests do not
    // carry over. Within one test they do, from run to run.
    test::RunningHub hub_;
    // The home directory of the runs, empty at first, so the only profiles a run can find there
    // are those its test wrote.
    test::TempDir home_;
};

// Each row is a run of its own, and its lines are answered in order. None of them may reach the
// hub for a tool: even the tenant_status calls with wrong arguments are refused first. In the
// rejections row a readable id comes back with the error, even one of a wrong type such as false
// or {}, while text that is not JSON, an array and a bare null get id null. The id 1.5 is a number
// and is served.
TEST_F(McpServer, ProtocolRows) {
    // The backslashes are part of the text, since error() does not escape its message.
    const std::string bad = R"(a request needs a string \"method\" and a string or number \"id\")";
    const std::string pong = result("\"p\"", "{}");
    // Sent after each bad line to show that the server still serves. Its string id sets its reply
    // apart from those to the numbered requests.
    const std::string ping = request("p", "ping");
    // Longer than the 100 characters the server repeats from an unknown method name: the expected
    // message holds 100 of the 150 letters and then an ellipsis.
    const std::string name150(150, 'n');
    // In the line limit row, the JSON before the x run is 45 bytes and the closing quote and brace
    // are 2. The first filler of 1048576 - 45 - 2 therefore makes a line of exactly 1048576 bytes,
    // which is served. The second is one byte longer and is refused with id null, although the
    // line holds id 2. The empty line and the one of blanks get no reply at all.
    const std::vector<McpRow> rows = {
        {"initialize, each version",
         {request(1, "initialize", {{"protocolVersion", "2025-11-25"}}),
          request(2, "initialize", {{"protocolVersion", "2025-06-18"}}),
          request(3, "initialize", {{"protocolVersion", "2025-03-26"}}),
          request(4, "initialize", {{"protocolVersion", "2024-11-05"}}),
          request(5, "initialize", {{"protocolVersion", "1999-01-01"}}),
          request(6, "initialize", {{"protocolVersion", 2025}}), request(7, "initialize")},
         {initialized("1", "2025-11-25", true), initialized("2", "2025-06-18", true),
          initialized("3", "2025-03-26", true), initialized("4", "2024-11-05", false),
          initialized("5", "2025-11-25", true), initialized("6", "2025-11-25", true),
          initialized("7", "2025-11-25", true)},
         std::vector<std::string>{},
         ""},
        {"ping and the method faults",
         {request(1, "ping"), request(2, "Ping"), request(3, name150),
          request(4, "tools/call", {{"name", 5}}), request(5, "tools/call", {{"name", "nope"}}),
          request(6, "prompts/get", {{"name", "x"}}), request(7, "completion/complete", {{"ref", {{"type", "r"}}}}),
          request(8, "resources/read", {{"uri", "kelvra://Glossary"}})},
         {result("1", "{}"), error("2", -32601, "method not found: Ping"),
          error("3", -32601, "method not found: " + name150.substr(0, 100) + "…"),
          error("4", -32602, R"(tools/call needs a string \"name\")"), error("5", -32602, "unknown tool nope"),
          error("6", -32602, "no prompt named x"),
          error("7", -32602, "completion/complete needs a ref of type ref/prompt or ref/resource"),
          error("8", -32002, "no resource kelvra://Glossary")},
         std::vector<std::string>{},
         ""},
        {"notifications and client responses are silent",
         {R"({"jsonrpc":"2.0","method":"notifications/initialized"})",
          R"({"jsonrpc":"2.0","method":"notifications/cancelled","params":{"requestId":1}})",
          R"({"jsonrpc":"2.0","method":"no/such/method"})", R"({"jsonrpc":"2.0","id":5,"result":{}})",
          R"({"jsonrpc":"2.0","id":"s","error":{"code":-1,"message":"no"}})", ping},
         {pong},
         std::vector<std::string>{},
         ""},
        {"rejections, each followed by a served line",
         {"{not json", ping, "[]", ping, "null", ping, R"({"jsonrpc":"2.00","id":1,"method":"ping"})", ping,
          R"({"jsonrpc":2.0,"id":2,"method":"ping"})", ping, R"({"id":3,"method":"ping"})", ping,
          R"({"jsonrpc":"2.0","id":null,"method":"ping"})", ping, R"({"jsonrpc":"2.0","id":false,"method":"ping"})",
          ping, R"({"jsonrpc":"2.0","id":{},"method":"ping"})", ping, R"({"jsonrpc":"2.0","id":1.5,"method":"ping"})"},
         {error("null", -32700, "not JSON: key must be a string at line 1 column 2"), pong,
          error("null", -32600, "batches (JSON arrays) are not supported: send one message per line"), pong,
          error("null", -32600, "not a JSON-RPC message: expected an object"), pong,
          error("1", -32600, R"(\"jsonrpc\" must be \"2.0\")"), pong,
          error("2", -32600, R"(\"jsonrpc\" must be \"2.0\")"), pong,
          error("3", -32600, R"(\"jsonrpc\" must be \"2.0\")"), pong, error("null", -32600, bad), pong,
          error("false", -32600, bad), pong, error("{}", -32600, bad), pong, result("1.5", "{}")},
         std::vector<std::string>{},
         ""},
        {"blank lines and the line limit",
         {"", "   \t", std::string(R"({"jsonrpc":"2.0","id":1,"method":"ping","x":")") + std::string(1048576 - 45 - 2, 'x') + "\"}",
          std::string(R"({"jsonrpc":"2.0","id":2,"method":"ping","x":")") + std::string(1048577 - 45 - 2, 'x') + "\"}",
          ping},
         {result("1", "{}"), error("null", -32600, "message longer than 1048576 bytes"), pong},
         std::vector<std::string>{},
         ""},
        {"tools/call argument faults",
         {request(1, "tools/call", {{"name", "tenant_status"}, {"arguments", json::array()}}),
          request(2, "tools/call", {{"name", "tenant_status"}, {"arguments", {{"tenant", "x"}}}})},
         {tool_error("1", "tenant_status: the arguments must be an object"),
          tool_error("2", "tenant_status has no argument tenant; it takes none")},
         std::vector<std::string>{},
         ""},
    };
    for (const McpRow& row : rows) run(row);
}

TEST_F(McpServer, ToolsListAnnouncesTenantStatus) {
    McpRow row{"tools/list before initialize", {request(1, "tools/list")}, {}, std::vector<std::string>{}, ""};
    // The row lists no replies because only the start of this one is checked, so the exact
    // comparison has to be off before the run.
    row.exact_replies = false;
    expect_tools_list(run(row));
}

// Each structuredContent follows the outputSchema that run announced; the text is the same value.
void expect_valid_results(const test::McpRun& run) {
    // Tool names mapped to their output schemas. It stays null when the run never asked for
    // tools/list, and the contains() check below then fails instead of passing unchecked.
    json schemas;
    // A pass of its own, so the schemas are complete before any result is checked, wherever in the
    // run the list was asked for.
    for (const std::string& line : run.replies) {
        const json reply = jio::read_json(line);
        if (reply.contains("result") && reply["result"].contains("tools"))
            for (const json& tool : reply["result"]["tools"]) schemas[tool["name"].get<std::string>()] = tool["outputSchema"];
    }
    for (const std::string& line : run.replies) {
        const json reply = jio::read_json(line);
        // An error reply has no result and becomes null here, which the next line skips.
        const json& r = reply.contains("result") ? reply["result"] : json();
        // Passes over the tools/list reply and tool errors, which carry no structured value to
        // check.
        if (!r.is_object() || !r.contains("structuredContent")) continue;
        // Must come before the lookup, since operator[] on a missing key would quietly add a null
        // schema. Each result is held against this one schema, so only runs that call no other
        // tool may be passed in.
        ASSERT_TRUE(schemas.contains("tenant_status"));
        EXPECT_THAT(test::schema_violations(schemas["tenant_status"], r["structuredContent"]), IsEmpty());
        // Compared as parsed values, so spacing and key order in the text do not matter here.
        EXPECT_EQ(jio::read_json(r["content"][0]["text"].get<std::string>()), r["structuredContent"]);
    }
}

// One call costs two hub requests, the tenant first and then the sources, both with the run's key.
// The sources are the hub's own, as nothing overrides them here.
TEST_F(McpServer, TenantStatusAsksTwiceAndAnswersInItsSchema) {
    McpRow row{"tenant_status",
               {request(1, "tools/list"), kCallTenant},
               {},
               std::vector<std::string>{"GET /v1/tenant " + key(), "GET /v1/sources " + key()},
               ""};
    // The tools/list reply is checked only by its start, so the replies are compared below instead
    // of in the row.
    row.exact_replies = false;
    const auto done = run(row);
    // Stops the test before replies[1] is read out of range.
    ASSERT_EQ(done.replies.size(), 2u);
    expect_tools_list(done);
    EXPECT_EQ(done.replies[1], tenant_status_reply("1"));
    // This is why the run asks for tools/list too: the schema comes from the same run as the
    // result.
    expect_valid_results(done);
}

TEST_F(McpServer, TenantStatusNullsAndEmptiesFollowTheSchema) {
    // Leaves out last_synced_at and server_version and sends an empty kind; all three must come
    // out as null. The id is sent in upper case and expected in lower case.
    answer("/v1/tenant", 200,
           R"({"id":"5E1F0C3A-8D2B-4C6E-9F70-1A2B3C4D5E6F","name":"S","kind":"","key_scopes":["read"]})");
    // A source that has never synced gets a null time, but its empty capabilities stay an empty
    // array.
    answer("/v1/sources", 200, R"({"sources":[{"name":"tirna","capabilities":[]}]})");
    McpRow row{"tenant_status without syncs", {request(1, "tools/list"), kCallTenant}, {}, std::nullopt, ""};
    // Written out in the server's key order, because it is compared as text below, both escaped
    // and bare.
    const std::string value_text =
        R"({"hub_version":null,"last_synced_at":null,"sources":[{"capabilities":[],"last_synced_at":null,)"
        R"("name":"tirna"}],"tenant":{"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","kind":null,"name":"S"}})";
    row.exact_replies = false;
    const auto done = run(row);
    ASSERT_EQ(done.replies.size(), 2u);
    expect_tools_list(done);
    EXPECT_EQ(done.replies[1], result("1", R"({"content":[{"text":)" + json(value_text).dump() +
                                               R"(,"type":"text"}],"isError":false,"structuredContent":)" +
                                               value_text + "}"));
    // Checks the value again after parsing, so a mismatch here is one of content and not of key
    // order or escaping.
    const json value = jio::read_json(done.replies[1])["result"]["structuredContent"];
    EXPECT_EQ(value, jio::read_json(R"({"hub_version":null,"last_synced_at":null,"sources":[{"capabilities":[],)"
                                    R"("last_synced_at":null,"name":"tirna"}],"tenant":{"id":)"
                                    R"("5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","kind":null,"name":"S"}})"));
    expect_valid_results(done);
}

// One of the two hub answers fails in each case and the call as a whole becomes a tool error, with
// no partial status. The text names the HTTP status and the hub's own error, and 401 adds a hint
// about the key. An empty 404 is read as a hub too old to have the path.
TEST_F(McpServer, HubFailuresAreToolErrors) {
    struct Case {
        std::string name;
        std::string path;
        int status;
        std::string body;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"401", "/v1/sources", 401, R"({"error":"invalid api key"})",
         "API returned 401 Unauthorized: invalid api key (check the profile's API key and its scopes)"},
        {"404 empty (an older hub)", "/v1/tenant", 404, "",
         "the hub at http://127.0.0.1 is older than this kelvra needs (hub 3.61 or later): it has no /v1/tenant. "
         "Update the hub, or use a kelvra of the hub's version. (the hub is older than this kelvra)"},
        {"429", "/v1/sources", 429, R"({"error":"slow down"})", "API returned 429 Too Many Requests: slow down"},
        {"503", "/v1/tenant", 503, R"({"error":"maintenance"})", "API returned 503 Service Unavailable: maintenance"},
    };
    for (const Case& c : cases) {
        // Removes the failure of the previous case, which would otherwise still answer on its
        // path.
        hub_->clear_overrides();
        answer("/v1/tenant", 200, kTenantReadOnly);
        // Has to come after the good tenant answer: where the failing path is /v1/tenant too, the
        // later answer is the one that counts.
        answer(c.path, c.status, c.body);
        // Stderr is expected to be empty here as well, even where the failing path is the one the
        // scope check reads.
        const auto done = run({c.name, {kCallTenant}, {tool_error("1", c.text)}, std::nullopt, ""});
        (void)done;
    }
}

// A gzip answer that stops inside its trailer holds the whole record, unchecked: the tool
// fails instead of answering from it.
TEST_F(McpServer, AGzipAnswerCutShortIsAToolError) {
    const std::string gz = test_hub::gzip_compress(kTenantReadOnly);
    test_hub::Override cut;
    cut.status = 200;
    // A gzip stream ends in 8 bytes, the checksum and then the length. Dropping 4 removes the
    // length and leaves the compressed data complete, so a decoder that ignored the trailer would
    // still get the full record.
    cut.body = gz.substr(0, gz.size() - 4);
    // Set by hand because answer() offers no way to send a Content-Encoding, and without it the
    // client would not unpack the body.
    cut.headers = {{"Content-Type", "application/json"}, {"Content-Encoding", "gzip"}};
    hub_->set_override("GET", "/v1/tenant", cut);
    run({"cut gzip", {kCallTenant},
         {tool_error("1", "parsing API response: error decoding response body: transfer closed before the end of "
                          "the gzip-encoded body")},
         std::nullopt, ""});
}

TEST_F(McpServer, AHubThatIsDownIsAToolError) {
    // A port where no server is expected to listen, so the connection is refused.
    const std::vector<std::pair<std::string, std::string>> env = {{"KELVRA_HUB_URL", "http://127.0.0.1:1"}};
    McpRow row{"hub down", {kCallTenant}, {}, std::nullopt, ""};
    row.exact_replies = false;  // curl names how long the refusal took
    const auto done = test::run_mcp_row(hub_, row, env, home_.path().string());
    ASSERT_EQ(done.replies.size(), 1u);
    const json text = jio::read_json(done.replies[0])["result"]["content"][0]["text"];
    // MatchesRegex has to match the whole text, so the start and the closing hint are fixed and
    // only curl's reason in the middle is free.
    EXPECT_THAT(text.get<std::string>(),
                MatchesRegex("connecting to http://127\\.0\\.0\\.1:1/v1/tenant: .* \\(the hub cannot be reached now\\)"));
}

TEST_F(McpServer, WithoutAKeyTheRunEndsBeforeReading) {
    test::RunOptions options;
    // Gives a hub but no key, and the home directory holds no profile that could supply one.
    options.env = {{"KELVRA_HUB_URL", hub_.url()}};
    options.home = home_.path();
    // A call that would be answered if the server got that far, so the empty stdout below means
    // something.
    options.stdin_text = kCallTenant + "\n";
    const auto r = test::run_kelvra({"mcp"}, options);
    // A missing key has its own exit code, apart from the 1 for stream errors and the 2 for an
    // unknown profile in the tests below.
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_THAT(r.out, IsEmpty());
    EXPECT_THAT(r.err, ::testing::StartsWith("error: "));
    EXPECT_EQ(hub_->requests().size(), 0u);
}

TEST_F(McpServer, AProfileBringsItsOwnHubAndKey) {
    std::filesystem::create_directories(home_.path() / ".config/kelvra");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // on disk before the run starts.
    std::ofstream(home_.path() / ".config/kelvra/profiles.toml")
        << "[profiles.assistant]\napi_key = \"" << key() << "\"\nbase_url = \"" << hub_.url() << "\"\n";
    // Both variables are wrong on purpose. If either won over the profile, the call would fail or
    // reach the hub with another key.
    const std::vector<std::pair<std::string, std::string>> env = {{"KELVRA_HUB_URL", "http://127.0.0.1:1"},
                                                                   {"KELVRA_API_KEY", "kv_not_this_one"}};
    McpRow row{"--profile", {kCallTenant}, {tenant_status_reply("1")},
               std::vector<std::string>{"GET /v1/tenant " + key(), "GET /v1/sources " + key()}, ""};
    row.args = {"mcp", "--profile", "assistant"};
    run(row, env);
    // The same row is used again for a profile that is not in the file. The expectations set for
    // the first run have to be replaced one by one, or they would be held against this one.
    row.args = {"mcp", "--profile", "other"};
    row.replies = {};
    // An empty list demands that no request is made, so the run must not fall back on the hub from
    // the environment.
    row.requests = std::vector<std::string>{};
    row.err = std::nullopt;
    row.exit_code = 2;
    const auto missing = run(row, env);
    // The message has to name the profile that was asked for; the rest of its wording is left
    // open.
    EXPECT_THAT(missing.result.err, ::testing::HasSubstr("other"));
}

TEST_F(McpServer, AKeyThatCanWriteIsWarnedAboutAlways) {
    // Drops the fixture's read-only answer, so the check sees the hub's own record with the write
    // and webhooks scopes.
    hub_->clear_overrides();
    // The call waits for the check to be done, so its line is sure to come.
    answer("/v1/sources", 200, R"({"sources":[]})", std::chrono::milliseconds(700));
    const std::string warning =
        "kelvra mcp: warning: the key of the active profile has the write and webhooks scope as well as read. "
        "kelvra mcp only reads, but give the assistant a key with only the read scope (`kelvra admin issue-key "
        "TENANT_ID --scopes read --label mcp`), so the hub refuses any change whatever the assistant is talked "
        "into\n";
    // The sources are overridden with an empty list, so the expected reply has none either.
    const std::string reply = tenant_status_reply("1", tenant_without_sources());
    // Runs without --verbose, so the warning must not depend on that flag. The tool call is still
    // answered in full.
    run({"read+write key", {kCallTenant}, {reply}, std::nullopt, warning});
    // A read key with the same wait stays silent (the fixture's answer: read only).
    answer("/v1/tenant", 200, kTenantReadOnly);
    // The slow /v1/sources answer is still set from above, which gives the check time to speak up
    // before the run ends.
    run({"read key", {kCallTenant}, {reply}, std::nullopt, ""});
}

TEST_F(McpServer, VerboseLinesNameTheRunAndEachRequest) {
    // The stderr expectation is left empty because the lines hold timings; the pattern below
    // checks them instead.
    McpRow row{"--verbose", {request(1, "ping"), "[]", kCallTenant}, {}, std::nullopt, std::nullopt};
    row.args = {"mcp", "--verbose"};
    row.replies = {result("1", "{}"),
                   error("null", -32600, "batches (JSON arrays) are not supported: send one message per line"),
                   tenant_status_reply("1")};
    const auto done = run(row);
    ASSERT_EQ(done.replies.size(), 3u);
    const std::string url = hub_.url();
    std::string err = done.result.err;
    // The pattern covers the whole of stderr, so it also fixes the order of the lines and allows
    // no others. A rejected message is logged by its code alone, and a tool call with the name of
    // the tool.
    EXPECT_THAT(err, MatchesRegex("kelvra mcp: serving the active profile at " + url +
                                  " on stdio\n"
                                  "kelvra mcp: ping: ok in [0-9]+ ms\n"
                                  "kelvra mcp: rejected a message: error -32600\n"
                                  "kelvra mcp: tools/call tenant_status: ok in [0-9]+ ms\n"
                                  "kelvra mcp: stdin closed, done\n"));
}

// Credentials in the hub URL, whatever the password holds, show as a mark in the serving
// line and in the tool error the assistant gets; nothing else of them shows.
TEST_F(McpServer, CredentialsInTheHubUrlShowAsAMark) {
    // Nothing is expected to answer here, so each call ends in the connection error whose text
    // repeats the URL.
    const std::string closed = "http://127.0.0.1:1";
    for (const auto password : test::kUrlPasswords) {
        McpRow row{std::string(password), {kCallTenant}, {}, std::nullopt, std::nullopt};
        row.args = {"mcp", "--verbose"};
        row.exact_replies = false;  // the transport's reason varies
        const auto done = run(row, {{"KELVRA_HUB_URL", test::with_credentials(closed, password)}});
        // Only the first line is fixed, since later ones depend on how the connection fails.
        EXPECT_THAT(done.result.err, ::testing::StartsWith("kelvra mcp: serving the active profile at " +
                                                           test::shown_with_mark(closed) + " on stdio\n"));
        ASSERT_EQ(done.replies.size(), 1u) << password;
        const json text = jio::read_json(done.replies[0])["result"]["content"][0]["text"];
        EXPECT_THAT(text.get<std::string>(),
                    ::testing::StartsWith("connecting to " + test::shown_with_mark(closed) + "/v1/tenant: "));
        // Looks through stderr and the raw reply line together, beyond the two places where the
        // mark was matched.
        EXPECT_FALSE(test::shows_credentials(done.result.err + done.replies[0])) << done.result.err << done.replies[0];
    }
}

// A hub URL whose password holds a raw "@" before a "#" names two hosts: it reaches neither,
// at the scope check or a tool call, and the tool error says why without any of the password.
TEST_F(McpServer, AUrlNamingTwoHostsReachesNeither) {
    // A second hub at the place a parser would take for the host if it ended the host at the "#".
    // The fixture's hub stands behind the last "@".
    test::RunningHub parsed;
    const std::string meant = hub_.url().substr(std::string("http://").size());
    // Both substr calls cut the 7 characters of the scheme. With A for the second hub's host and
    // port and B for the fixture's, the result reads bob:Pw1@A#Pw2@B after the scheme.
    const std::string url = "http://bob:Pw1@" + parsed.url().substr(7) + "#Pw2@" + meant;
    McpRow row{"two hosts", {kCallTenant}, {}, std::nullopt, std::nullopt};
    row.args = {"mcp", "--verbose"};
    row.exact_replies = false;
    const auto done = run(row, {{"KELVRA_HUB_URL", url}});
    // The mark replaces everything up to the last "@", so the second hub's host and port vanish
    // with the password.
    EXPECT_THAT(done.result.err, ::testing::StartsWith("kelvra mcp: serving the active profile at http://***@" + meant));
    ASSERT_EQ(done.replies.size(), 1u);
    const json text = jio::read_json(done.replies[0])["result"]["content"][0]["text"];
    EXPECT_THAT(text.get<std::string>(),
                ::testing::StartsWith("connecting to http://***@" + meant +
                                      "/v1/tenant: the URL holds an \"@\" that does not end its user information"));
    EXPECT_FALSE(test::shows_credentials(done.result.err + done.replies[0])) << done.result.err << done.replies[0];
    EXPECT_EQ(hub_->requests().size(), 0u);
    // Both hubs are counted, since a request to either one would mean that one reading of the URL
    // had been picked.
    EXPECT_EQ(parsed->requests().size(), 0u);
}

// Goes through bash because its >&- and <&- close a descriptor before the program starts. The
// quotes around the path keep it one word if it holds blanks.
TEST_F(McpServer, ClosedStandardStreamsEndTheRunBeforeAnyRequest) {
    test::RunOptions options;
    options.env = hub_.kelvra_env();
    options.home = home_.path();
    // A request lies ready, so the first run fails for its closed stdout and not for want of
    // input.
    options.stdin_text = request(1, "ping") + "\n";
    const std::string bin = test::kelvra_binary().string();
    const auto no_out = test::run_program("bash", {"-c", "'" + bin + "' mcp >&-"}, options);
    EXPECT_EQ(no_out.exit_code, 1);
    EXPECT_EQ(no_out.err, "error: writing to stdout: Bad file descriptor\n");
    const auto no_in = test::run_program("bash", {"-c", "'" + bin + "' mcp <&-"}, options);
    EXPECT_EQ(no_in.exit_code, 1);
    EXPECT_EQ(no_in.err, "error: reading stdin: Bad file descriptor\n");
    // No request at all, so the streams are tested before the scope check sends its own.
    EXPECT_EQ(hub_->requests().size(), 0u);
}

// A standard input that cannot be read is a failure, not the end of the input.
TEST_F(McpServer, AnUnreadableStdinIsAnError) {
    test::RunOptions options;
    options.env = hub_.kelvra_env();
    options.home = home_.path();
    // The second case makes bash create a file named written-only, and this puts it in the
    // temporary directory.
    options.working_dir = home_.path();
    const std::string bin = test::kelvra_binary().string();
    // Both redirections open without trouble and fail on reading: a directory cannot be read as a
    // file, and the second opens descriptor 0 for writing only.
    const std::pair<const char*, const char*> cases[] = {
        {"< /", "error: reading stdin: Is a directory\n"},
        {"0>written-only", "error: reading stdin: Bad file descriptor\n"},
    };
    for (const auto& [redirection, message] : cases) {
        // Needs --verbose, because the closing line looked for below is printed only then, and its
        // absence would otherwise prove nothing.
        const auto r = test::run_program("bash", {"-c", "'" + bin + "' mcp --verbose " + redirection}, options);
        EXPECT_EQ(r.exit_code, 1) << redirection;
        // Only the end is compared, as the verbose lines come before the error.
        EXPECT_THAT(r.err, ::testing::EndsWith(message)) << redirection;
        EXPECT_THAT(r.err, ::testing::Not(::testing::HasSubstr("stdin closed, done"))) << redirection;
    }
}

TEST_F(McpServer, TheEndOfInputDoesNotWaitForTheScopeCheck) {
    // A check that outlasts any run, even a starved one: a run that waited for it shows.
    answer("/v1/tenant", 200, kTenantReadOnly, std::chrono::seconds(60));
    // A steady clock, so a change of the system time during the run cannot distort the
    // measurement.
    const auto started = std::chrono::steady_clock::now();
    run({"EOF while the check waits", {request(1, "ping")}, {result("1", "{}")}, std::nullopt, ""});
    // A run that waited for the check would take at least 60 seconds, so 45 tells the two apart
    // and still leaves a slow machine plenty of time.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(45));
}

}  // namespace
}  // namespace kelvra::mcp
