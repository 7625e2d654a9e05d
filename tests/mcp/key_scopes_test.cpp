// The key-scope check against the stand-in hub: what it logs for each answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_name.hpp"
#include "mcp/key_scopes.hpp"
#include "support/hub_runner.hpp"

namespace kelvra::mcp {
namespace {

class KeyScopes : public ::testing::Test {
protected:
    // The expected log lines begin with this program name, so it is set before a test body runs.
    KeyScopes() { set_program_name("kelvra"); }

    // An empty key stands for the hub's own tenant key; another text is sent as it is. Each call
    // builds a new client and returns only the lines logged during that call.
    std::vector<std::string> report(bool verbose, std::string key = {}) {
        const auto client = HubClient::new_tenant(hub_.url(), key.empty() ? hub_.tenant_key() : key);
        std::vector<std::string> lines;
        report_key_scopes(client, "profile 'demo'", verbose, [&](std::string_view line) { lines.emplace_back(line); });
        return lines;
    }

    // The override holds for later GET /v1/tenant requests until it is replaced or cleared.
    void answer(int status, const std::string& body) {
        test_hub::Override o;
        o.status = status;
        o.body = body;
        hub_->set_override("GET", "/v1/tenant", o);
    }

    // The scopes text is spliced in behind the last member, so it must be empty or begin with a
    // comma. Empty leaves key_scopes out altogether, which is a different case from an empty list.
    static std::string tenant_with(const std::string& scopes) {
        return R"({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":"Skylark","kind":"airline")" + scopes + "}";
    }

    test::RunningHub hub_;
};

std::string warning(const std::string& scopes) {
    return "kelvra mcp: warning: the key of profile 'demo' has the " + scopes +
           " scope as well as read. kelvra mcp only reads, but give the assistant a key with only the read scope "
           "(`kelvra admin issue-key TENANT_ID --scopes read --label mcp`), so the hub refuses any change whatever "
           "the assistant is talked into\n";
}

TEST_F(KeyScopes, ExtraScopesWarnWhateverTheVerboseFlag) {
    const struct {
        std::string scopes;
        std::vector<std::string> lines;
    } cases[] = {
        {R"(,"key_scopes":["read","write"])", {warning("write")}},
        {R"(,"key_scopes":["write","admin"])", {warning("write and admin")}},
        {R"(,"key_scopes":["read"])", {}},
        {R"(,"key_scopes":[])", {}},
        // an empty scope grants nothing: no warning of its own, no word in another's
        {R"(,"key_scopes":["read",""])", {}},
        {R"(,"key_scopes":["write","","admin",""])", {warning("write and admin")}},
    };
    for (const auto& c : cases) {
        answer(200, tenant_with(c.scopes));
        EXPECT_EQ(report(false), c.lines) << c.scopes;
        EXPECT_EQ(report(true), c.lines) << c.scopes;
    }
    // Six cases with two reports each make 12 requests: a report asks the hub once, and no answer
    // is reused.
    EXPECT_EQ(hub_->requests().size(), 12u);
}

TEST_F(KeyScopes, FailuresAndSilentHubsSpeakOnlyWhenVerbose) {
    // Without a key_scopes member the scopes are unknown, which verbose reports; the empty list in
    // the test above is a known answer and stays silent even then.
    answer(200, tenant_with(""));
    EXPECT_TRUE(report(false).empty());
    EXPECT_EQ(report(true), std::vector<std::string>{"kelvra mcp: the hub does not report the key's scopes; make "
                                                     "sure it has only the read scope\n"});
    // With the override gone the hub judges the key itself and answers kv_wrong with 401.
    hub_->clear_overrides();
    EXPECT_TRUE(report(false, "kv_wrong").empty());
    const auto refused = report(true, "kv_wrong");
    ASSERT_EQ(refused.size(), 1u);
    // Finding the text at position 0 makes this a prefix check, so the rest of the hub's message
    // may vary.
    EXPECT_EQ(refused[0].rfind("kelvra mcp: could not check the key's scopes: API returned 401", 0), 0u) << refused[0];

    // The body is cut-off JSON holding a raw escape character. The failure is still logged as one
    // line, but that character must not reach a terminal through it.
    answer(200, "{\"id\":\x1b");
    const auto broken = report(true);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace kelvra::mcp
