// tenant_status's output schema document, the validator the server tests check results
// with, and the tool's time-out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "mcp/tools/output_schemas.hpp"
#include "mcp/mcp_in_process.hpp"
#include "support/json_schema_check.hpp"

namespace kelvra::mcp {
namespace {

using test::McpInProcess;
using test::Served;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The loop walks the whole list of embedded documents, so a new one is covered without a change
// here. An empty list would make the loop pass without checking anything, which is why it is ruled
// out first.
TEST(OutputSchemas, EveryEmbeddedDocumentReads) {
    ASSERT_FALSE(output_schema_documents().empty());
    for (const EmbeddedDocument& doc : output_schema_documents()) {
        const json schema = output_schema(doc.name);
        // An empty object may well break a schema, for instance by lacking required members. Those
        // violations are tolerated, and only a message containing "unknown keyword" fails the
        // test.
        EXPECT_EQ(schema["type"], "object") << doc.name;
        // The validator knows every keyword a document uses.
        EXPECT_THAT(test::schema_violations(schema, json::object()),
                    ::testing::Each(::testing::Not(::testing::HasSubstr("unknown keyword"))))
            << doc.name;
    }
    // A name with no document is reported as a std::logic_error, not as an empty schema that would
    // accept any result.
    EXPECT_THROW(output_schema("no_such_tool"), std::logic_error);
}

TEST(TenantStatusSchema, SpotTable) {
    const json s = output_schema("tenant_status");
    // Both references point into s, so s has to outlive them. It is const, so looking up a key
    // never inserts it, and each key used here must exist.
    const json& tenant = s["properties"]["tenant"];
    const json& source = s["properties"]["sources"]["items"];
    // nlohmann reads a braced list as an object when each element is a pair starting with a
    // string, and otherwise as an array. So {{"type", {"string", "null"}}} becomes
    // {"type":["string","null"]}, while the lists of required names stay arrays.
    const std::vector<std::pair<json, json>> spots = {
        {s["required"], {"tenant", "last_synced_at", "hub_version", "sources"}},
        {tenant["required"], {"id", "name", "kind"}},
        {source["required"], {"name", "capabilities", "last_synced_at"}},
        {s["properties"]["hub_version"], {{"type", {"string", "null"}}}},
        {tenant["properties"]["id"], {{"format", "uuid"}, {"type", "string"}}},
        {tenant["properties"]["name"], {{"type", "string"}}},
        {s["properties"]["last_synced_at"],
         {{"description", "When the hub last completed a sync of the tenant's flights; null if never"},
          {"format", "date-time"},
          {"type", {"string", "null"}}}},
        {source["properties"]["last_synced_at"]["description"],
         "When the hub last completed a sync of this source; null if never"},
        {source["properties"]["capabilities"], {{"items", {{"type", "string"}}}, {"type", "array"}}},
        {s["properties"]["sources"].contains("description"), false},
    };
    // Equality is deep: the order of array elements counts, the order of object keys does not. An
    // extra keyword on a compared fragment therefore fails as well.
    for (const auto& [got, want] : spots) EXPECT_EQ(got, want);
    // Searching the serialised text finds the keyword at any depth. Without it a JSON Schema
    // admits extra members, so results can gain fields and still match.
    EXPECT_EQ(jio::write_json(s, jio::Layout::compact).find("additionalProperties"), std::string::npos);
}

TEST(SchemaCheck, CatchesWhatItChecks) {
    const json schema = jio::read_json(R"({"type":"object","required":["id","n"],"additionalProperties":false,
        "properties":{"id":{"type":"string","format":"uuid"},"n":{"type":["integer","null"]},
        "at":{"type":"string","format":"date-time"},"k":{"enum":["a","b"]},
        "rows":{"type":"array","items":{"type":"boolean"}}}})");
    // A null n passes because its type list includes null. That differs from leaving n out, which
    // the empty object below shows to be a violation.
    EXPECT_THAT(test::schema_violations(schema, jio::read_json(R"({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","n":null,"at":"2026-06-15T05:58:12Z","k":"a","rows":[true]})")),
                IsEmpty());
    // Each member breaks one rule. Violations are expected in key order (at, id, k, n, rows, x),
    // not in the order of the input, and array elements are addressed by index, as in /rows/0. The
    // id is the valid one from above in upper case, so the uuid check accepts lower case only.
    EXPECT_THAT(test::schema_violations(schema, jio::read_json(R"({"id":"5E1F0C3A-8D2B-4C6E-9F70-1A2B3C4D5E6F","n":1.5,"at":"yesterday","k":"c","rows":[1],"x":0})")),
                ElementsAre("/at: yesterday is not a date-time", "/id: 5E1F0C3A-8D2B-4C6E-9F70-1A2B3C4D5E6F is not a uuid",
                            "/k: \"c\" is not one of [\"a\",\"b\"]", "/n: 1.5 is not of type [\"integer\",\"null\"]",
                            "/rows/0: 1 is not of type \"boolean\"", "/x: not allowed"));
    // The path of the root is empty, so these messages start with the colon. The absent at, k and
    // rows are not reported because they are not required.
    EXPECT_THAT(test::schema_violations(schema, json::object()), ElementsAre(": missing id", ": missing n"));
    // An unsupported keyword is reported instead of skipped. EveryEmbeddedDocumentReads relies on
    // this message text.
    EXPECT_THAT(test::schema_violations(json{{"type", "object"}, {"minProperties", 1}}, json::object()),
                ElementsAre(": unknown keyword minProperties"));
}

class TenantStatusTimeout : public McpInProcess {};

TEST_F(TenantStatusTimeout, ASlowHubIsAToolError) {
    test_hub::Override slow;
    // The 1500 ms delay must stay well above the 200 ms passed to serve, or the hub would answer
    // in time. The override has to be in place before serve sends the call.
    slow.head_delay = std::chrono::milliseconds(1500);
    hub_->set_override("GET", "/v1/tenant", slow);
    const Served s = serve(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"tenant_status"}})"
                           "\n",
                           false, std::chrono::milliseconds(200));
    ASSERT_EQ(s.replies.size(), 1u);
    // The failure is read from the reply's result, with isError set, and not from a JSON-RPC error
    // member, so its text reaches the assistant as tool content.
    const json result = jio::read_json(s.replies[0])["result"];
    EXPECT_EQ(result["isError"], true);
    const std::string text = result["content"][0]["text"].get<std::string>();
    // Only the two ends are fixed, leaving the wording of the time-out itself open. The ending is
    // the hint that tool_error_text adds for connect and time-out errors.
    EXPECT_THAT(text, ::testing::StartsWith("connecting to " + hub_.url() + "/v1/tenant: "));
    EXPECT_THAT(text, ::testing::EndsWith(" (the hub cannot be reached now)"));
}

}  // namespace
}  // namespace kelvra::mcp
