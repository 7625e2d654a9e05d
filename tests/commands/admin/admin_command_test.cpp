// `admin`, `setup` and `mcp --print-config` through the real program against the stand-in
// hub: the credential each request carries, the texts, and what is refused before sending.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands/command_run.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kTenant = "5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f";
const std::string kDemoKey = "kv_demo_7f3c9a1e4b2d8f60";

class AdminCommand : public CommandRun {
protected:
    // The hub's URL and the admin secret only: no tenant key in the run.
    test::RunResult admin(const std::vector<std::string>& args, std::optional<std::string> stdin_text = "") {
        return run_plain(args, {{"KELVRA_HUB_URL", hub_.url()}, {"KELVRA_ADMIN_SECRET", hub_->admin_secret()}},
                         std::move(stdin_text));
    }
    // Must name the same place the program uses under its home directory, because setup writes
    // this file and the tests read it back.
    std::filesystem::path store_path() const { return home_.path() / ".config" / "kelvra" / "profiles.toml"; }
    void write_store(const std::string& text) {
        // An output stream does not create directories, so without this step the write below would
        // fail silently.
        std::filesystem::create_directories(store_path().parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the program starts.
        std::ofstream(store_path()) << text;
    }
    std::string store_text() const {
        // A file that does not exist reads as empty text.
        std::ifstream in(store_path());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void expect_admin_credential_only() {
        // The log gathers requests over a whole test, so one call at the end covers several runs,
        // such as the text and the JSON listing.
        for (const auto& r : hub_->requests().all()) {
            EXPECT_EQ(r.header("X-Admin-Secret"), hub_->admin_secret()) << r.path;
            // Comparing with nullopt asks for the header to be absent; an empty header value would
            // not match.
            EXPECT_EQ(r.header("Authorization"), std::nullopt) << r.path;
        }
    }
};

TEST_F(AdminCommand, EverySubcommandNeedsTheSecretBeforeSending) {
    const std::vector<std::vector<std::string>> commands = {
        {"admin", "list"},
        {"admin", "create-tenant", "--name", "x", "--sandbox"},
        {"admin", "issue-key", kTenant},
        {"admin", "revoke-key", kTenant},
        {"admin", "usage", kTenant},
        {"admin", "remove-tenant", kTenant},
        {"admin", "set-retention", kTenant, "--keep"},
        {"admin", "sources", "list", kTenant},
        {"admin", "sources", "check", kTenant, "halvo"},
        {"setup", "--sandbox", "--name", "x"},
    };
    for (const auto& args : commands) {
        // The tenant key of the environment is no substitute.
        const auto unset = run_plain(args, {{"KELVRA_HUB_URL", hub_.url()}, {"KELVRA_API_KEY", kDemoKey}});
        // The label is the second argument, so a failure of the last row shows as --sandbox and
        // not as setup.
        EXPECT_EQ(unset.exit_code, 3) << args[1];
        EXPECT_EQ(unset.err, "error: Admin secret is not set. Pass --admin-secret or set KELVRA_ADMIN_SECRET in .env\n")
            << args[1];
        EXPECT_THAT(unset.out, IsEmpty());
    }
    // Checked once after the loop: a request from any of the ten runs would make the count
    // nonzero.
    EXPECT_EQ(hub_->requests().size(), 0u);
}

TEST_F(AdminCommand, ListTextAndJson) {
    const auto text = admin({"admin", "list"});
    EXPECT_EQ(text.exit_code, 0) << text.err;
    test::expect_golden("commands/admin", "admin_list.txt", text.out);
    const auto json = admin({"--json", "admin", "list"});
    EXPECT_EQ(json.exit_code, 0) << json.err;
    // The line break straight after 400 also pins the layout: a comma there would mean that
    // another member follows.
    EXPECT_THAT(json.out, HasSubstr("\"document_retention_days\": 400\n"));
    expect_admin_credential_only();
}

TEST_F(AdminCommand, CreateTenantWarnsOncePerPasswordOption) {
    const auto r = admin({"admin", "create-tenant", "--name", "Skylark", "--halvo-partner-user", "pu",
                          "--halvo-partner-password", "pp", "--halvo-customer-user", "cu", "--halvo-customer-password",
                          "cp"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The comparison is for the whole of standard error, so a repeated warning, another order or
    // an echoed password would fail it.
    EXPECT_EQ(r.err,
              "warning: --halvo-partner-password is visible in process listings (ps aux) and shell history.\n"
              "warning: --halvo-customer-password is visible in process listings (ps aux) and shell history.\n");
    EXPECT_EQ(r.out.find("pp"), std::string::npos);
    EXPECT_EQ(hub_->requests().all().at(0).body,
              R"({"name":"Skylark","halvo_partner_user":"pu","halvo_partner_password":"pp","halvo_customer_user":"cu",)"
              R"("halvo_customer_password":"cp"})");
    expect_admin_credential_only();
}

TEST_F(AdminCommand, SourcePasswordWithoutATerminalNamesTheVariable) {
    const auto r = admin({"admin", "sources", "add", kTenant, "halvo", "--partner-user", "p", "--customer-user", "c"});
    EXPECT_EQ(r.exit_code, 1);
    // Neither password variable is set, and the message names the partner's because that password
    // is asked for first.
    EXPECT_EQ(r.err, "error: KELVRA_SOURCE_PASSWORD_PARTNER is not set and there is no terminal to ask for the "
                     "password\n");
    EXPECT_EQ(hub_->requests().size(), 0u);
}

// An empty source name is a name like any other the source rule refuses: no usage error,
// and nothing sent.
TEST_F(AdminCommand, AnEmptySourceNameMeetsTheNameRule) {
    const std::vector<std::vector<std::string>> commands = {
        {"admin", "sources", "check", kTenant, ""},
        {"admin", "sources", "remove", kTenant, ""},
        {"admin", "sources", "add", kTenant, ""},
        {"admin", "sources", "set", kTenant, "", "--enable"},
    };
    for (const auto& args : commands) {
        const auto r = admin(args);
        // Exit code 1 sets this refusal apart from a usage error, which ends with 2 as in the
        // print-config test below. The label is the action: check, remove, add or set.
        EXPECT_EQ(r.exit_code, 1) << args[2];
        EXPECT_EQ(r.err, "error: invalid source '': a source name is lowercase letters, e.g. halvo or tirna\n")
            << args[2];
        EXPECT_THAT(r.out, IsEmpty()) << args[2];
    }
    EXPECT_EQ(hub_->requests().size(), 0u);
}

TEST_F(AdminCommand, RemoveTenantLeavesTheSetupHint) {
    // The one profile holds the tenant's key, so removal empties the store. The setup hint is then
    // printed where an "Active profile" line stands when another profile is left.
    write_store("active = \"a\"\n\n[profiles.a]\napi_key = \"" + kDemoKey + "\"\nbase_url = \"" + hub_.url() + "\"\n");
    const auto r = admin({"admin", "remove-tenant", kTenant});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, std::string("Tenant ") + kTenant +
                         " deleted.\n  API keys removed  : 2\n  Profiles removed  : 1\n"
                         "  No profiles remaining — run `kelvra setup` to add a tenant.\n");
    EXPECT_THAT(store_text(), ::testing::Not(HasSubstr(kDemoKey)));
    expect_admin_credential_only();
}

TEST_F(AdminCommand, SetupMakesTheNewProfileActive) {
    const auto r = admin({"setup", "--sandbox", "--name", "Skylark Test"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("  Profile 'Skylark Test' is now active.\n  Run: kelvra tui\n"));
    // The issued key belongs in the profile file and must not reach the terminal.
    EXPECT_EQ(r.out.find("kv_demo_9a1c3e5b7d2f4a60"), std::string::npos);
    EXPECT_THAT(store_text(), HasSubstr("active = \"Skylark Test\""));
    expect_admin_credential_only();
}

TEST_F(AdminCommand, PrintConfigNeedsAProfileAndUsesOnlyIt) {
    const auto bare = run({"mcp", "--print-config"});
    EXPECT_EQ(bare.exit_code, 2);
    EXPECT_THAT(bare.out, IsEmpty());
    EXPECT_EQ(hub_->requests().size(), 0u);

    write_store("[profiles.demo]\napi_key = \"" + kDemoKey + "\"\nbase_url = \"" + hub_.url() + "\"\n");
    const auto both = run_plain({"mcp", "--print-config", "--profile", "demo"}, {{"KELVRA_HUB_URL", "http://127.0.0.1:1"}});
    EXPECT_EQ(both.exit_code, 0) << both.err;
    EXPECT_THAT(both.err, HasSubstr("kelvra mcp: warning: the key of profile 'demo' has the write and webhooks"));
    std::string text = both.out;
    const std::string program = std::filesystem::canonical(test::kelvra_binary()).string();
    // The printed configuration holds the program's path, which differs between build trees, so it
    // is replaced before the golden comparison. The search restarts from the beginning each time
    // and ends because the replacement does not contain the path.
    for (std::size_t at; (at = text.find(program)) != std::string::npos;) text.replace(at, program.size(), "KELVRA");
    test::expect_golden("commands/mcp", "mcp_print_config.txt", text);
    const auto sent = hub_->requests().all();
    // An assertion and not an expectation, since the lines below index the first request.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/v1/tenant");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + kDemoKey);
}

}  // namespace
}  // namespace kelvra::test
