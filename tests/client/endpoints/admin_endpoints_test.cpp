// The administration's endpoint operations: what each sends and hands back, and the admin
// secret kept to the admin routes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/endpoints/admin_endpoints.hpp"
#include "client/endpoints/tenant_endpoints.hpp"
#include "client/request_recipe.hpp"
#include "client/endpoints/ops_hub_fixture.hpp"
#include "support/exact_request.hpp"

namespace kelvra::test {
namespace {

test_hub::Override admin_answer(int status, std::string body) {
    test_hub::Override o;
    o.status = status;
    o.body = std::move(body);
    return o;
}

const std::string kTenantPath = std::string("/v1/admin/tenants/") + kTenantId;
const char* kKeyId = "6a8c0e2f-4b6d-4f8a-9c1e-3f5a7b9d1c2e";

// One row per operation: test name, the call with its answer boiled down to text, then the method,
// path, query and body expected on the wire, that text, and the client to use. The text comes from
// the decoded answer, not from the arguments: usage_both sends from=2026-06-01 and expects
// 2026-05-17 back.
std::vector<RequestCase> admin_calls() {
    const Uuid tenant = uuid("5E1F0C3A-8D2B-4C6E-9F70-1A2B3C4D5E6F");
    // Dereferences the parse result unchecked, so only valid dates may be passed here.
    const auto day = [](const char* text) { return *CalendarDate::parse(text); };
    return {
        {"list_tenants",
         [](auto& c) {
             // Shows the count and the third tenant's kind; at(2) throws if fewer than three were
             // decoded.
             const auto tenants = list_tenants(c);
             return std::to_string(tenants.size()) + "," + tenants.at(2).kind.value_or("none");
         },
         "GET", "/v1/admin/tenants", "", "", "3,none", Caller::admin},
        {"tenant_keys", [=](auto& c) { return list_tenant_keys(c, tenant).at(1).label; }, "GET", kTenantPath + "/keys",
         "", "", "old dispatch office laptop (returned IT)", Caller::admin},
        {"usage_no_bounds", [=](auto& c) { return get_usage(c, tenant, std::nullopt, std::nullopt).to.to_string(); },
         "GET", kTenantPath + "/usage", "", "", "2026-06-15", Caller::admin},
        {"usage_to_only",
         [=](auto& c) { return std::to_string(get_usage(c, tenant, std::nullopt, day("2026-06-15")).keys.size()); },
         "GET", kTenantPath + "/usage", "to=2026-06-15", "", "2", Caller::admin},
        {"usage_both",
         [=](auto& c) { return get_usage(c, tenant, day("2026-06-01"), day("2026-06-15")).from.to_string(); }, "GET",
         kTenantPath + "/usage", "from=2026-06-01&to=2026-06-15", "", "2026-05-17", Caller::admin},
        {"revoke_key",
         [](auto& c) {
             // Returns nothing, so the fixed text only shows that the call came back without
             // throwing.
             revoke_key(c, uuid(kKeyId));
             return std::string("revoked");
         },
         "DELETE", std::string("/v1/admin/keys/") + kKeyId, "", "", "revoked", Caller::admin},
        {"retention_days", [=](auto& c) { return std::to_string(set_retention(c, tenant, 30).value_or(-1)); }, "PUT",
         kTenantPath + "/retention", "", R"({"days":30})", "400", Caller::admin},
        {"retention_keep", [=](auto& c) { return std::to_string(set_retention(c, tenant, std::nullopt).value_or(-1)); },
         "PUT", kTenantPath + "/retention", "", R"({"days":null})", "400", Caller::admin},
        {"list_sources", [=](auto& c) { return list_admin_sources(c, tenant).at(1).mode; }, "GET",
         kTenantPath + "/sources", "", "", "import", Caller::admin},
        {"add_source", [=](auto& c) { return add_admin_source(c, tenant, {.source = "tirna"}).source; }, "POST",
         kTenantPath + "/sources", "", R"({"source":"tirna"})", "tirna", Caller::admin},
        {"change_source",
         [=](auto& c) { return std::to_string(change_admin_source(c, tenant, "halvo", {.enabled = true}).priority); },
         "PATCH", kTenantPath + "/sources/halvo", "", R"({"enabled":true})", "10", Caller::admin},
        {"check_halvo", [=](auto& c) { return connection_state_text(check_admin_source(c, tenant, "halvo").state); },
         "POST", kTenantPath + "/sources/halvo/check", "", "{}", "connected", Caller::admin},
        {"check_tirna", [=](auto& c) { return connection_state_text(check_admin_source(c, tenant, "tirna").state); },
         "POST", kTenantPath + "/sources/tirna/check", "", "{}", "not_applicable", Caller::admin},
        {"remove_source",
         [=](auto& c) {
             remove_admin_source(c, tenant, "tirna");
             return std::string("removed");
         },
         "DELETE", kTenantPath + "/sources/tirna", "", "", "removed", Caller::admin},
    };
}

// Adds nothing to its base; it gives the parameterised tests a suite name of their own.
class AdminEndpoints : public test::ExactRequestHub {};

TEST_P(AdminEndpoints, SendWithTheSecretAndHandBackTheAnswer) {
    const RequestCase& call = GetParam();
    expect_exactly_this_request(call);

    // A tenant client never reaches an admin route with its bearer key.
    EXPECT_THROW(call.call(client_for(Caller::tenant)), std::logic_error);
    // Still the one request from the check above: the tenant client's call threw before anything
    // was sent.
    EXPECT_EQ(hub_.requests().size(), 1u);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, AdminEndpoints, ::testing::ValuesIn(admin_calls()),
                         [](const auto& info) { return info.param.name; });

// A 200 status is not enough for these operations: the answer's body has to confirm the change as
// well.
TEST_F(OpsHub, UnconfirmedRevocationAndRemovalFail) {
    const Uuid tenant = uuid(kTenantId);
    hub_.set_override("DELETE", "/v1/admin/keys/{id}", admin_answer(200, R"({"revoked":false})"));
    EXPECT_EQ(failure_of([&] { revoke_key(admin(), uuid(kKeyId)); }), "exit 1: server did not confirm revocation");
    // Here the field is missing instead of false, which is a decoding error and not an unconfirmed
    // revocation.
    hub_.set_override("DELETE", "/v1/admin/keys/{id}", admin_answer(200, R"({"other":1})"));
    // Compares the first 36 characters, exactly the length of the expected text, and so leaves out
    // the decoder's own detail.
    EXPECT_EQ(failure_of([&] { revoke_key(admin(), uuid(kKeyId)); }).substr(0, 36),
              "exit 1: parsing API response: error ");

    const std::string source = kTenantPath + "/sources/tirna";
    // The extra note member does no harm: the failure is about the false value, not about
    // decoding.
    hub_.set_override("DELETE", source, admin_answer(200, R"({"removed":false,"note":"x"})"));
    EXPECT_EQ(failure_of([&] { remove_admin_source(admin(), tenant, "tirna"); }),
              "exit 1: server did not confirm the removal");
    // An array is read by position, so its first element stands for the removed field and confirms
    // the removal.
    hub_.set_override("DELETE", source, admin_answer(200, "[true]"));
    EXPECT_EQ(failure_of([&] { remove_admin_source(admin(), tenant, "tirna"); }), "ok");

    // An absent value, like null, means kept for good.
    hub_.set_override("PUT", kTenantPath + "/retention", admin_answer(200, R"({"tenant_id":"x"})"));
    // The result is taken from the answer, not from the 92 days asked for.
    EXPECT_EQ(set_retention(admin(), tenant, 92), std::nullopt);
}

TEST_F(OpsHub, TheAdminSecretGoesOnlyToAdminRoutes) {
    const HubClient secret = admin();
    // The paths cover the bare prefix without a route below it, a longer word that merely starts
    // with admin, another version, and dot segments that lead out again:
    // /v1/admin/tenants/./../../flights climbs from tenants to admin to /v1 and ends at
    // /v1/flights.
    for (const char* path : {"/v1/tenant", "/v1/sources", "/v1/admin", "/v1/adminx/tenants", "/v1/admin/../tenant",
                             "/v1/admin/tenants/./../../flights", "/v2/admin/tenants"}) {
        HubRequest request;
        request.path = path;
        EXPECT_THROW(secret.send(request), std::logic_error) << path;
    }
    // The endpoint functions for tenant routes meet the same refusal as the hand-made requests
    // above.
    EXPECT_THROW(get_tenant(secret), std::logic_error);
    EXPECT_THROW(check_source_connections(secret), std::logic_error);
    // Each refusal came before sending, so the hub has seen nothing, not even a request without
    // the secret.
    EXPECT_EQ(hub_.requests().size(), 0u);
}

}  // namespace
}  // namespace kelvra::test
