// The admin subcommands and `setup` against the stand-in hub: what goes out, what is
// printed, and what is refused before any request.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/admin/admin_commands.hpp"
#include "commands/admin/sources_commands.hpp"
#include "commands/admin/tenant_removal.hpp"
#include "commands/setup/setup_wizard.hpp"
#include "config/profile_store.hpp"
#include "core/failure.hpp"
#include "client/endpoints/ops_hub_fixture.hpp"
#include "support/golden_file.hpp"
#include "support/temp_dir.hpp"

namespace kelvra::test {
namespace {

const std::string kDemoKey = "kv_demo_7f3c9a1e4b2d8f60";
const std::string kTenantPath = std::string("/v1/admin/tenants/") + kTenantId;

class AdminFlows : public OpsHub {
protected:
    TextSink sink() {
        // Appends, so a command may print in several pieces and the test still sees one text. The
        // sink refers to the fixture and must not outlive it.
        return [this](std::string_view text) { out_ += text; };
    }
    std::vector<std::string> bodies() {
        std::vector<std::string> all;
        // One line for each request, in the order sent. A request without a body keeps the space
        // after its path, which is why expected GET and DELETE lines end with one.
        for (const auto& r : hub_.requests().all()) all.push_back(r.method + " " + r.path + " " + r.body);
        return all;
    }
    test_hub::Override answer(int status, std::string body) {
        test_hub::Override o;
        o.status = status;
        o.body = std::move(body);
        return o;
    }
    // This path is passed to the functions explicitly, which keeps the tests on a file in the
    // temporary directory.
    std::filesystem::path store_file() const { return home_.path() / "profiles.toml"; }
    void write_store(const std::string& text) { std::ofstream(store_file()) << text; }
    std::string store_text() const {
        std::ifstream in(store_file());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Everything the sink received since the last clear; prefix checks rely on it being cleared
    // between steps.
    std::string out_;
    TempDir home_;
};

TEST_F(AdminFlows, CreateTenantSendsOnlyWhatWasGivenAndWarnsForPasswords) {
    // The customer user is left out on purpose: the body below must then lack that member
    // altogether instead of carrying null or an empty text.
    CreateTenantOptions options{.name = " Skylark ", .halvo_partner_user = "pu", .halvo_partner_password = "pp",
                                .halvo_customer_password = "cp"};
    // The warnings are returned by a function of their own and do not pass through the sink, which
    // leaves standard output to the answer.
    EXPECT_EQ(create_tenant_warnings(options),
              (std::vector<std::string>{
                  "warning: --halvo-partner-password is visible in process listings (ps aux) and shell history.\n",
                  "warning: --halvo-customer-password is visible in process listings (ps aux) and shell history.\n"}));
    admin_create_tenant(admin(), options, true, "kelvra", sink());
    // The name goes out with its outer spaces. Creating a tenant here does not trim, while the
    // setup wizard does.
    EXPECT_EQ(bodies().at(0),
              R"(POST /v1/admin/tenants {"name":" Skylark ","halvo_partner_user":"pu","halvo_partner_password":"pp",)"
              R"("halvo_customer_password":"cp"})");
    EXPECT_EQ(out_.find("pp"), std::string::npos);
    // rfind with position 0 can match only at the start of the text, so a result of 0 means
    // "begins with". The same idiom is used throughout these tests.
    EXPECT_EQ(out_.rfind("{\n  \"id\": \"2f4a6c8e-0b1d-4e3f-a5b7-c9d1e3f5a7b9\",\n  \"name\"", 0), 0u) << out_;
    EXPECT_TRUE(create_tenant_warnings({.name = "x", .sandbox = true}).empty());
}

TEST_F(AdminFlows, IssueKeyCompletesTheExpiryZone) {
    admin_issue_key(admin(), {.tenant_id = uuid(kTenantId), .label = "ops", .scopes = std::vector<std::string>{"read", "eff:write"},
                              .expires_at = "2026-12-31T23:59:00"},
                    false, sink());
    // The time was given without a zone and is sent as UTC: 2026-12-31T23:59:00 becomes
    // 2026-12-31T23:59:00Z.
    EXPECT_EQ(bodies().at(0), "POST " + kTenantPath +
                                  R"(/keys {"label":"ops","scopes":["read","eff:write"],"expires_at":"2026-12-31T23:59:00Z"})");
    // Here the new key is meant to be shown, in a form that can be pasted as an environment line.
    EXPECT_NE(out_.find("  KELVRA_API_KEY=kv_demo_9a1c3e5b7d2f4a60\n"), std::string::npos);
}

TEST_F(AdminFlows, RetentionRevocationAndUsageOutputs) {
    // No number of days must travel as an explicit null. Leaving the member out would not say that
    // the limit is to be lifted.
    admin_set_retention(admin(), uuid(kTenantId), std::nullopt, true, sink());
    EXPECT_EQ(bodies().at(0), "PUT " + kTenantPath + R"(/retention {"days":null})");
    // The answer, not the request, decides what is printed.
    EXPECT_EQ(out_, "{\n  \"document_retention_days\": 400,\n  \"tenant_id\": \"" + std::string(kTenantId) + "\"\n}\n");

    out_.clear();
    admin_revoke_key(admin(), uuid("6a8c0e2f-4b6d-4f8a-9c1e-3f5a7b9d1c2e"), sink());
    EXPECT_EQ(out_, "Key 6a8c0e2f-4b6d-4f8a-9c1e-3f5a7b9d1c2e revoked.\n");

    out_.clear();
    show_usage(admin(), true, uuid(kTenantId), std::nullopt, std::nullopt, sink());
    expect_golden("commands/admin", "usage.json", out_);

    out_.clear();
    admin_list_tenants(admin(), true, sink());
    expect_golden("commands/admin", "tenant_list.json", out_);
    // From here on the override replaces the hub's sample list, which gives the empty case: JSON
    // output is then an empty array and not a sentence.
    hub_.set_override("GET", "/v1/admin/tenants", answer(200, "[]"));
    out_.clear();
    admin_list_tenants(admin(), true, sink());
    EXPECT_EQ(out_, "[]\n");
}

// Gives back either the password or the error text, so that both outcomes can be compared as plain
// strings. The typed text stands for what the terminal would return.
std::string asked_error(std::optional<std::string> value, bool terminal, std::string typed) {
    try {
        return ask_source_password("KELVRA_SOURCE_PASSWORD_PARTNER", "  Partner password : ", value, terminal,
                                   [&](std::string_view) { return typed; });
    } catch (const std::runtime_error& e) {
        // The prefix keeps an error from being mistaken for a password.
        return std::string("error: ") + e.what();
    }
}

TEST_F(AdminFlows, SourcePasswordFromTheVariableOrTheTerminal) {
    const std::string no_terminal =
        "error: KELVRA_SOURCE_PASSWORD_PARTNER is not set and there is no terminal to ask for the password";
    // A value from the variable is used unchanged, spaces included, and needs no terminal.
    EXPECT_EQ(asked_error(" p w ", false, "typed"), " p w ");
    EXPECT_EQ(asked_error(std::nullopt, true, "typed"), "typed");
    // An empty variable counts as unset, so the terminal is asked.
    EXPECT_EQ(asked_error("", true, "typed"), "typed");
    // A lone 0xff byte is not valid UTF-8. Such a value is also passed over in favour of the
    // terminal.
    EXPECT_EQ(asked_error(std::string("\xff"), true, "typed"), "typed");
    EXPECT_EQ(asked_error(std::nullopt, false, "typed"), no_terminal);
    EXPECT_EQ(asked_error("", false, "typed"), no_terminal);
    // An empty answer at the terminal is refused with its own message, since here there was a
    // terminal to ask.
    EXPECT_EQ(asked_error(std::nullopt, true, ""), "error: the password cannot be empty");
}

TEST_F(AdminFlows, SourceAddAndSetBodies) {
    std::vector<std::string> asked;
    // Records which variables were requested and in what order, and returns a different password
    // for each, so that swapped credentials would show in the body.
    const PasswordAsker ask = [&](std::string_view variable, std::string_view) {
        asked.emplace_back(variable);
        return std::string(variable == "KELVRA_SOURCE_PASSWORD_PARTNER" ? "pw-p" : "pw-c");
    };
    sources_add(admin(), false,
                {.tenant_id = uuid(kTenantId), .source = "halvo", .settings = {.partner_user = "p", .customer_user = "c"}},
                ask, sink());
    // The partner is asked first although the body lists customer_password first: the order of the
    // questions and the order of the JSON members are independent.
    EXPECT_EQ(asked, (std::vector<std::string>{"KELVRA_SOURCE_PASSWORD_PARTNER", "KELVRA_SOURCE_PASSWORD_CUSTOMER"}));
    EXPECT_EQ(bodies().at(0), "POST " + kTenantPath +
                                  R"(/sources {"source":"halvo","settings":{"customer_user":"c","partner_user":"p"},)"
                                  R"("credentials":{"customer_password":"pw-c","partner_password":"pw-p"}})");
    EXPECT_EQ(out_.rfind("Source halvo added to tenant " + std::string(kTenantId) + ":\n  mode        : pull\n", 0), 0u);
    // Both passwords start with "pw-", so one search covers them.
    EXPECT_EQ(out_.find("pw-"), std::string::npos);

    // All three are reset, because the checks below look at the first request, the whole list of
    // questions and the start of the output.
    hub_.requests().clear();
    asked.clear();
    out_.clear();
    sources_add(admin(), true, {.tenant_id = uuid(kTenantId), .source = "tirna", .priority = 5, .disabled = true}, ask,
                sink());
    // Adding tirna without any user settings asks for no password, and the body has neither
    // settings nor credentials.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(bodies().at(0), "POST " + kTenantPath + R"(/sources {"source":"tirna","enabled":false,"priority":5})");
    // 22 is the length of the expected opening, line break and trailing comma included.
    EXPECT_EQ(out_.substr(0, 22), "{\n  \"source\": \"tirna\",");

    hub_.requests().clear();
    // An empty base URL is a change in its own right and is sent as an empty text; an unset one
    // would be left out.
    sources_set(admin(), false, {.tenant_id = uuid(kTenantId), .source = "halvo", .settings = {.base_url = ""}}, ask,
                sink());
    sources_set(admin(), false, {.tenant_id = uuid(kTenantId), .source = "halvo", .disable = true}, ask, sink());
    sources_set(admin(), false, {.tenant_id = uuid(kTenantId), .source = "halvo", .passwords = true}, ask, sink());
    // The log was not cleared between the three calls, so it shows them in order. Each PATCH
    // carries just the part that was given, which leaves the source's other values out of the
    // request.
    EXPECT_EQ(bodies(), (std::vector<std::string>{
                            "PATCH " + kTenantPath + R"(/sources/halvo {"settings":{"base_url":""}})",
                            "PATCH " + kTenantPath + R"(/sources/halvo {"enabled":false})",
                            "PATCH " + kTenantPath +
                                R"(/sources/halvo {"credentials":{"customer_password":"pw-c","partner_password":"pw-p"}})"}));
}

TEST_F(AdminFlows, RefusalsSendNothing) {
    // Set by the asker, to show that no refusal here comes after a password question.
    bool asked = false;
    const PasswordAsker ask = [&](std::string_view, std::string_view) {
        asked = true;
        return std::string("x");
    };
    const Uuid t = uuid(kTenantId);
    const std::string nothing =
        "exit 1: nothing to change: give --base-url, --partner-user, --customer-user, --passwords, --priority, "
        "--enable or --disable";
    // Tenant and source only say what to change, so without one further option there is no request
    // to build.
    EXPECT_EQ(failure_of([&] { sources_set(admin(), false, {.tenant_id = t, .source = "halvo"}, ask, sink()); }),
              nothing);
    const std::string bad = "exit 1: invalid source 'HALVO': a source name is lowercase letters, e.g. halvo or tirna";
    EXPECT_EQ(failure_of([&] {
                  // Passwords are requested here as well, so the name has to be checked before the
                  // asker is used.
                  sources_set(admin(), false, {.tenant_id = t, .source = "HALVO", .passwords = true}, ask, sink());
              }),
              bad);
    EXPECT_EQ(failure_of([&] {
                  sources_add(admin(), false, {.tenant_id = t, .source = "HALVO", .settings = {.partner_user = "p"}},
                              ask, sink());
              }),
              bad);
    EXPECT_EQ(failure_of([&] { sources_check(admin(), false, t, "HALVO", sink()); }), bad);
    EXPECT_EQ(failure_of([&] { sources_remove(admin(), t, "HALVO", sink()); }), bad);
    EXPECT_FALSE(asked);
    // Covers the five calls above together; the sink must have stayed empty too.
    EXPECT_EQ(hub_.requests().size(), 0u);
    EXPECT_TRUE(out_.empty());
}

TEST_F(AdminFlows, SourceListCheckAndRemove) {
    const Uuid t = uuid(kTenantId);
    sources_list(admin(), false, t, sink());
    EXPECT_EQ(out_.substr(0, 6), "SOURCE");
    out_.clear();
    sources_check(admin(), false, t, "tirna", sink());
    EXPECT_EQ(out_, "tirna  not applicable (imported packages)\n");

    out_.clear();
    // The hub answers with status 200 while the connection test itself failed. The command has to
    // take its exit code from the state in the body.
    hub_.set_override("POST", kTenantPath + "/sources/halvo/check",
                      answer(200, R"({"source":"halvo","state":"failed","error":"login \u001b[2Jrefused"})"));
    EXPECT_EQ(failure_of([&] { sources_check(admin(), false, t, "halvo", sink()); }),
              "exit 1: the hub could not connect to halvo for tenant " + std::string(kTenantId));
    // The result line is printed before the failure is raised. The escape character from the hub
    // becomes a space, which together with the space after "login" makes two.
    EXPECT_EQ(out_, "halvo  failed: login  [2Jrefused\n");

    out_.clear();
    sources_remove(admin(), t, "tirna", sink());
    EXPECT_EQ(out_, "Source tirna removed from tenant " + std::string(kTenantId) +
                        ". Its flights, documents and evidence stay in the hub.\n");
}

TEST_F(AdminFlows, RemoveTenantTakesEveryProfileHoldingItsKeys) {
    // Profile a holds a foreign key and must stay. Profiles b and c hold the tenant's key, and c
    // goes as well although its base URL differs, so the key decides and not the address.
    write_store("active = \"b\"\n\n[profiles.a]\napi_key = \"kv_other\"\nbase_url = \"http://x\"\n\n"
                "[profiles.b]\napi_key = \"" + kDemoKey + "\"\nbase_url = \"http://x\"\n\n"
                "[profiles.c]\napi_key = \"" + kDemoKey + "\"\nbase_url = \"http://elsewhere\"\n");
    // The two counts are separate: one is for keys at the hub, the other for b and c in the store.
    // The active profile b is gone, so the remaining a takes its place.
    EXPECT_EQ(remove_tenant(admin(), uuid(kTenantId), "kelvra", store_file()),
              "Tenant " + std::string(kTenantId) +
                  " deleted.\n  API keys removed  : 2\n  Profiles removed  : 2\n  Active profile    : a\n");
    const ProfileStore after = load_profiles_from(store_file());
    EXPECT_EQ(after.active, "a");
    EXPECT_EQ(after.profiles.size(), 1u);
    // The keys have to be read while the tenant still exists, because they tell which profiles to
    // drop after the deletion.
    EXPECT_EQ(bodies(), (std::vector<std::string>{"GET " + kTenantPath + "/keys ", "DELETE " + kTenantPath + " "}));
}

TEST_F(AdminFlows, RemoveTenantTouchesNothingWhenAStepFails) {
    const std::string store = "active = \"b\"\n\n[profiles.b]\napi_key = \"" + kDemoKey + "\"\nbase_url = \"http://x\"\n";
    write_store(store);
    // First failure: the key list cannot be read. The store must stay the same byte for byte.
    hub_.set_override("GET", kTenantPath + "/keys", answer(404, R"({"error":"tenant not found"})"));
    EXPECT_EQ(failure_of([&] { remove_tenant(admin(), uuid(kTenantId), "kelvra", store_file()); }),
              "exit 4: API returned 404 Not Found: tenant not found");
    EXPECT_EQ(store_text(), store);

    // Without this the 404 for the key list would stay in force and the deletion would not be
    // reached.
    hub_.clear_overrides();
    // Second failure: a success status is not enough, the body has to confirm the deletion before
    // any profile is removed.
    hub_.set_override("DELETE", kTenantPath, answer(200, R"({"deleted":false})"));
    EXPECT_EQ(failure_of([&] { remove_tenant(admin(), uuid(kTenantId), "kelvra", store_file()); }),
              "exit 1: server did not confirm deletion");
    EXPECT_EQ(store_text(), store);

    hub_.clear_overrides();
    hub_.requests().clear();
    // Third failure: a store that is not valid TOML.
    write_store("active = [broken\n");
    // Only the first 15 characters are compared, "exit 1: parsing"; what follows depends on the
    // parser and the path.
    EXPECT_EQ(failure_of([&] { remove_tenant(admin(), uuid(kTenantId), "kelvra", store_file()); }).substr(0, 15),
              "exit 1: parsing");
    // No DELETE was sent. The store is parsed before the deletion, so an unreadable file stops the
    // command while the tenant still exists.
    EXPECT_EQ(bodies(), std::vector<std::string>{"GET " + kTenantPath + "/keys "});
}

// Drives the setup wizard with a queue of prepared answers. Prompts and printed text end up in the
// same string, so one comparison checks their order relative to each other.
class SetupFlow : public AdminFlows {
protected:
    std::string run(const SetupInput& input, std::vector<std::string> answers) {
        SetupPrompts prompts;
        // Kept in a member because the prompt function takes its answers from there; each run
        // replaces what an earlier one left.
        answers_ = std::move(answers);
        const auto answer_next = [this](std::string_view label) {
            // Writes the label with the answer in angle brackets, as in "Partner user     :
            // <partner>". A question nobody prepared for shows as <?>.
            out_ += std::string(label) + "<" + (answers_.empty() ? std::string("?") : answers_.front()) + ">\n";
            // An unexpected question ends the wizard with an error. A run with no answers that
            // returns "ok" therefore proves that nothing was asked.
            if (answers_.empty()) throw std::runtime_error("unexpected end of input");
            // Copied before the erase, which would leave a reference to the first element invalid.
            std::string a = answers_.front();
            answers_.erase(answers_.begin());
            return a;
        };
        // Visible and secret prompts share one queue, so answers are listed in the order asked,
        // whatever their kind.
        prompts.line = answer_next;
        prompts.secret = answer_next;
        // Yields "ok" when the wizard finishes, otherwise the exit code and message. The last
        // argument is the program name shown in the closing "Run: kv tui".
        return failure_of([&] { run_setup_wizard(admin(), input, prompts, sink(), store_file(), "kv"); });
    }
    std::vector<std::string> answers_;
};

TEST_F(SetupFlow, SandboxWithANameAsksNothingAndActivatesTheProfile) {
    // An active profile already exists, to show that setup moves the active mark to the new one.
    write_store("active = \"old\"\n\n[profiles.old]\napi_key = \"k\"\nbase_url = \"http://x\"\n");
    EXPECT_EQ(run({.name = "  Skylark Test  ", .sandbox = true, .hub_url = "http://hub.example"}, {}), "ok");
    EXPECT_EQ(out_, "\n\n  Creating sandbox tenant… ✓\n  Issuing API key… ✓\n  Adding profile…  ✓\n\n"
                    "  Profile 'Skylark Test' is now active.\n  Run: kv tui\n\n");
    // The name is trimmed before it is sent, and the key request uses the tenant id from the first
    // answer.
    EXPECT_EQ(bodies(), (std::vector<std::string>{
                            R"(POST /v1/admin/tenants {"name":"Skylark Test","kind":"sandbox"})",
                            "POST /v1/admin/tenants/2f4a6c8e-0b1d-4e3f-a5b7-c9d1e3f5a7b9/keys {\"label\":\"default\"}"}));
    for (const auto& r : hub_.requests().all()) EXPECT_EQ(r.header("Authorization"), std::nullopt);
    const ProfileStore store = load_profiles_from(store_file());
    EXPECT_EQ(store.active, "Skylark Test");
    const Profile& p = store.profiles.at("Skylark Test");
    EXPECT_EQ(p.api_key, "kv_demo_9a1c3e5b7d2f4a60");
    EXPECT_EQ(p.base_url, "http://hub.example");
    EXPECT_EQ(p.tenant_id, uuid("2f4a6c8e-0b1d-4e3f-a5b7-c9d1e3f5a7b9"));
    EXPECT_EQ(out_.find("kv_demo_9a1c3e5b7d2f4a60"), std::string::npos);
}

TEST_F(SetupFlow, HalvoTenantAsksInOrderAndTakesThePartnerFromTheEnvironment) {
    // Answers in the order of the questions: partner user, partner password, tenant name, customer
    // user, customer password. The request body has an order of its own, with the name first.
    EXPECT_EQ(run({.hub_url = "http://h"}, {"partner", "ppw", "Skylark", "cust", "cpw"}), "ok");
    EXPECT_EQ(out_.rfind("\n  Partner user     : <partner>\n  Partner password : <ppw>\n  Tenant name      : <Skylark>\n"
                         "  Customer user    : <cust>\n  Customer password: <cpw>\n\n  Creating tenant… ✓\n",
                         0),
              0u)
        << out_;
    EXPECT_EQ(bodies().at(0), R"(POST /v1/admin/tenants {"name":"Skylark","halvo_partner_user":"partner",)"
                              R"("halvo_partner_password":"ppw","halvo_customer_user":"cust","halvo_customer_password":"cpw"})");

    out_.clear();
    // Values already given skip their questions. With the name and both partner values present,
    // just the two customer answers are needed.
    EXPECT_EQ(run({.name = "N", .hub_url = "http://h", .partner_user = "pe", .partner_password = "pwe"}, {"c", "cw"}),
              "ok");
    EXPECT_EQ(out_.rfind("\n  Customer user    : <c>\n  Customer password: <cw>\n\n  Creating tenant", 0), 0u) << out_;
}

TEST_F(SetupFlow, ABlankNameFailsBeforeAnyRequest) {
    EXPECT_EQ(run({.name = "  ", .sandbox = true, .hub_url = "http://h"}, {}),
              "exit 1: the tenant name cannot be empty");
    // Just the opening blank line was printed, so the blank name is caught before any progress
    // text.
    EXPECT_EQ(out_, "\n");
    // The same rule without the sandbox option; a tab counts as blank too.
    EXPECT_EQ(run({.name = " \t", .hub_url = "http://h"}, {"p", "pw", "c", "cw"}),
              "exit 1: the tenant name cannot be empty");
    EXPECT_EQ(hub_.requests().size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(store_file()));

    // The route is given as a pattern, so it applies to whichever tenant id the create answer
    // brings.
    hub_.set_override("POST", "/v1/admin/tenants/{id}/keys", answer(500, R"({"error":"key store down"})"));
    out_.clear();
    EXPECT_EQ(run({.name = "x", .sandbox = true, .hub_url = "http://h"}, {}),
              "exit 7: API returned 500 Internal Server Error: key store down");
    // A step's label is printed before its request and the check mark after it. The tenant was
    // created, the key step stays open, and the profile step is not reached.
    EXPECT_EQ(out_, "\n\n  Creating sandbox tenant… ✓\n  Issuing API key… ");
}

}  // namespace
}  // namespace kelvra::test
