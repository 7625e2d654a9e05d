// Request bodies sent to the hub: which absent members are left out and which go as null.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "json-io/json_value.hpp"
#include "models/ops/admin.hpp"
#include "models/ops/notes.hpp"
#include "models/ops/sources.hpp"
#include "models/ops/webhooks.hpp"

namespace kelvra {
namespace {

// All bodies here are written with omit_absent, yet some absent members still go out as null.
// Leaving out is therefore decided per member, and the expectations below pin which way each one
// goes.
template <class T>
std::string body(const T& v) {
    return jio::write_record(v, jio::Layout::compact, jio::Mode::omit_absent);
}

TEST(OpsRequestBodies, NotesAndWebhooks) {
    EXPECT_EQ(body(NewNote{std::nullopt, "crew change at LEPA"}), R"({"body":"crew change at LEPA"})");
    EXPECT_EQ(body(NewNote{"ops", "a \"b\"\n\u00e9"}), R"({"author":"ops","body":"a \"b\"\n)"
                                                          "\u00e9\"}");
    EXPECT_EQ(body(NewWebhook{"https://ops.example/hook", std::nullopt, std::nullopt}),
              R"({"url":"https://ops.example/hook","label":null,"events":null})");
    // An empty list is a value, not an absence: it is sent as [], where the absent one above went
    // as null.
    EXPECT_EQ(body(NewWebhook{"u", "l", std::vector<std::string>{}}),
              R"({"url":"u","label":"l","events":[]})");
}

TEST(OpsRequestBodies, TenantsAndKeys) {
    EXPECT_EQ(body(CreateTenantRequest{.name = "Kelvra Air"}), R"({"name":"Kelvra Air"})");
    EXPECT_EQ(body(CreateTenantRequest{.name = "Demo", .kind = "sandbox"}),
              R"({"name":"Demo","kind":"sandbox"})");
    // The values are positional, so the nullopt in second place is kind, and it leaves no trace in
    // the body.
    CreateTenantRequest full{"K", std::nullopt, "https://halvo.example", "pu", "pp", "cu", "cp"};
    EXPECT_EQ(body(full), R"({"name":"K","halvo_base_url":"https://halvo.example",)"
                          R"("halvo_partner_user":"pu","halvo_partner_password":"pp",)"
                          R"("halvo_customer_user":"cu","halvo_customer_password":"cp"})");
    // An absent label goes as null, while absent scopes and expires_at are left out. The next case
    // shows that an empty scopes list is still sent.
    EXPECT_EQ(body(IssueKeyRequest{}), R"({"label":null})");
    EXPECT_EQ(body(IssueKeyRequest{std::nullopt, std::vector<std::string>{}, std::nullopt}),
              R"({"label":null,"scopes":[]})");
    EXPECT_EQ(body(IssueKeyRequest{"default", std::vector<std::string>{"read"}, "2026-01-01T00:00:00Z"}),
              R"({"label":"default","scopes":["read"],"expires_at":"2026-01-01T00:00:00Z"})");
}

TEST(OpsRequestBodies, AdminSourceChange) {
    EXPECT_EQ(body(AdminSourceRequest{}), "{}");
    // A false flag that has been set must be sent; presence decides, not truth.
    EXPECT_EQ(body(AdminSourceRequest{.enabled = false}), R"({"enabled":false})");
    AdminSourceRequest add;
    add.source = "halvo";
    // The keys are given as partner_user, base_url but expected in sorted order, because
    // nlohmann::json keeps object keys sorted.
    add.settings = jio::to_raw_json(nlohmann::json{{"partner_user", "pu"}, {"base_url", "https://halvo.example"}});
    add.credentials = jio::to_raw_json(nlohmann::json{{"partner_password", "pp"}});
    // This is the lowest value of a signed 16-bit integer, so it checks the lower edge with its
    // sign.
    add.priority = -32768;
    EXPECT_EQ(body(add), R"({"source":"halvo","settings":{"base_url":"https://halvo.example",)"
                         R"("partner_user":"pu"},"credentials":{"partner_password":"pp"},)"
                         R"("priority":-32768})");
}

}  // namespace
}  // namespace kelvra
