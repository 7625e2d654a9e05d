// What each operation sends (method, path, raw query, body, credential headers) as the
// stand-in hub logs it, and what it hands back from the sample answers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "client/endpoints/admin_endpoints.hpp"
#include "client/endpoints/analytics_endpoints.hpp"
#include "client/endpoints/eff_endpoints.hpp"
#include "client/endpoints/evidence_endpoints.hpp"
#include "client/endpoints/exception_endpoints.hpp"
#include "client/endpoints/note_endpoints.hpp"
#include "client/endpoints/tenant_endpoints.hpp"
#include "client/endpoints/webhook_endpoints.hpp"
#include "client/request_recipe.hpp"
#include "json-io/json_value.hpp"
#include "client/endpoints/ops_hub_fixture.hpp"
#include "support/exact_request.hpp"

namespace kelvra::test {
namespace {

using Strings = std::vector<std::string>;

// The lower-case form expected in paths and queries, also for rows that start from the upper-case
// id.
const std::string k4711 = kFlight4711;
// Must stay below k4711: constants in one source file are initialised in order, and this one reads
// the other.
const std::string kFlights = "/v1/flights/" + k4711;

// Only method and path are filled in; the body is added by the caller. The last argument must
// begin with a slash, so `/sources/halvo` lands directly behind the tenant id. The source
// administration rows use it because they build their request themselves instead of calling one
// operation.
HubRequest admin_request(const char* method, const char* below_tenant) {
    HubRequest request;
    request.method = method;
    request.path = std::string("/v1/admin/tenants/") + kTenantId + below_tenant;
    return request;
}

// One row per call: test name, the call, then the expected method, path, raw query, body and
// result, and for administration calls the admin caller. The call boils the parsed answer down to
// one string, so a row checks both directions. The lambdas outlive this function and therefore
// capture its ids by copy; capturing by reference would leave them dangling.
std::vector<RequestCase> calls() {
    const Uuid f4711 = uuid(kFlight4711);
    // Typed in upper case: still written lower-case and hyphenated.
    const Uuid f4711_upper = uuid("9B2E4C71-3F5A-4D8E-A1C6-2E7F9B0D4A13");
    const Uuid package = uuid(kPackage4711);
    // Typed in upper case and without hyphens, while the expected paths use kTenantId, so the
    // client has to write the id in its own form and not as typed.
    const Uuid tenant_id = uuid("5E1F0C3A8D2B4C6E9F701A2B3C4D5E6F");
    // Many rows differ only in absent against empty. An absent optional leaves its query parameter
    // out, while an empty string is sent as a bare `to=`. Parameters are compared as raw text, so
    // their order matters too: `per_page` comes before `std_from` and `std_to` although it is the
    // last argument of its call.
    return {
        // EFF packages and readiness
        {"latest_package", [=](auto& c) { return get_latest_package(c, f4711_upper).package_state; },
         "GET", kFlights + "/eff/packages/latest", "", "", "active"},
        {"list_packages",
         [=](auto& c) {
             // Reads both entries with at(), so a list that is too short throws instead of reading
             // past its end.
             auto list = list_packages(c, f4711);
             // Joined in list order, which also pins that the active package comes before the
             // superseded one.
             return list.at(0).package_state + "," + list.at(1).package_state;
         },
         "GET", kFlights + "/eff/packages", "", "", "active,superseded"},
        {"readiness", [=](auto& c) { return std::to_string(get_readiness(c, f4711).rules.size()); },
         "GET", kFlights + "/eff/readiness", "", "", "4"},
        {"download", [=](auto& c) { return download_package(c, f4711, package).file_name; },
         "GET", kFlights + "/eff/packages/" + kPackage4711 + "/download", "", "",
         "ZZ123_EDDF_LOWW_20260615.eff"},
        {"eff_ready_no_window",
         [](auto& c) { return std::to_string(list_eff_ready(c, std::nullopt, std::nullopt).flights.size()); },
         "GET", "/v1/flights/eff-ready", "", "", "3"},
        {"eff_ready_only_to",
         [](auto& c) { return list_eff_ready(c, std::nullopt, "2026-06-15T23:59:59Z").flights.at(0).canonical_id.to_string(); },
         "GET", "/v1/flights/eff-ready", "to=2026-06-15T23%3A59%3A59Z", "", k4711},
        {"eff_ready_window",
         [](auto& c) { return std::to_string(list_eff_ready(c, "2026-06-15T00:00:00Z", "").flights.size()); },
         "GET", "/v1/flights/eff-ready", "from=2026-06-15T00%3A00%3A00Z&to=", "", "3"},
        // Dispatch exceptions
        {"exceptions_page",
         [](auto& c) { return std::to_string(list_exceptions_page(c, false, 2, 50).pagination.total); },
         "GET", "/v1/dispatch/exceptions", "unacknowledged=false&page=2&per_page=50", "", "4"},
        {"flight_exceptions",
         [=](auto& c) { return list_flight_exceptions(c, f4711_upper, true).at(0).exception_type; },
         "GET", "/v1/dispatch/exceptions", "canonical_id=" + k4711 + "&unacknowledged=true&per_page=200", "",
         "notam_new"},
        {"exception_flights",
         [](auto& c) { return std::to_string(list_exception_flights(c, true, std::nullopt, std::nullopt, 200).flights.size()); },
         "GET", "/v1/dispatch/exceptions/flights", "unacknowledged=true&per_page=200", "", "3"},
        {"exception_flights_to",
         [](auto& c) {
             // Only the end of the window is given, so the query has `std_to` and no `std_from`.
             // The result is the critical count of the first flight.
             return std::to_string(list_exception_flights(c, false, std::nullopt, "2026-03-01T00:00:00Z", 7).flights.at(0).critical);
         },
         "GET", "/v1/dispatch/exceptions/flights", "unacknowledged=false&per_page=7&std_to=2026-03-01T00%3A00%3A00Z", "",
         "1"},
        {"exception_flights_window",
         [](auto& c) { return list_exception_flights(c, true, "a b", "c", -1).flights.empty() ? "empty" : "rows"; },
         "GET", "/v1/dispatch/exceptions/flights", "unacknowledged=true&per_page=-1&std_from=a+b&std_to=c", "", "rows"},
        {"acknowledge_by",
         [](auto& c) {
             // The upper-case id must appear in lower case in the path, and the quotes in the name
             // must be escaped in the JSON body.
             auto row = acknowledge_exception(c, uuid("E1A2B3C4-D5E6-4F70-8192-A3B4C5D6E7F8"), "ops \"desk\"");
             // Reading the name with value() makes a missing one throw instead of yielding an
             // empty text. The time must keep its milliseconds, including the trailing zero of
             // `.250`.
             return row.acknowledged_by.value() + " " + row.acknowledged_at->to_rfc3339();
         },
         "POST", "/v1/dispatch/exceptions/e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8/acknowledge", "",
         R"({"acknowledged_by":"ops \"desk\""})", "ops \"desk\" 2026-06-15T05:20:03.250Z"},
        {"acknowledge_nobody",
         [](auto& c) {
             // No name is sent as an explicit null; the field is not dropped from the body.
             return acknowledge_exception(c, uuid("e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8"), std::nullopt).exception_type;
         },
         "POST", "/v1/dispatch/exceptions/e1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8/acknowledge", "",
         R"({"acknowledged_by":null})", "notam_new"},
        {"acknowledge_flight",
         [](auto& c) {
             // The operation returns a bare count, here 1, and not the acknowledged rows as the
             // single acknowledgement does.
             return std::to_string(
                 acknowledge_flight_exceptions(c, uuid("4F8A2B63-9C1D-4E7F-B5A0-3D6E8C2F1B35"), "ops \"desk\""));
         },
         "POST", "/v1/dispatch/exceptions/flights/4f8a2b63-9c1d-4e7f-b5a0-3d6e8c2f1b35/acknowledge", "",
         R"({"acknowledged_by":"ops \"desk\""})", "1"},
        {"acknowledge_flight_nobody",
         [](auto& c) {
             // Zero is a valid count and must come back as 0, not as a failure.
             return std::to_string(
                 acknowledge_flight_exceptions(c, uuid("1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24"), std::nullopt));
         },
         "POST", "/v1/dispatch/exceptions/flights/1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24/acknowledge", "",
         R"({"acknowledged_by":null})", "0"},
        // Evidence and events
        {"verify_chain", [](auto& c) { return verify_evidence_chain(c).ok ? "ok" : "broken"; },
         "GET", "/v1/evidence/verify", "", "", "ok"},
        {"evidence_plain", [](auto& c) { return std::to_string(list_evidence(c, {0, 100}).head->seq); },
         "GET", "/v1/evidence", "since=0&limit=100", "", "3"},
        {"evidence_flight_and_type",
         [=](auto& c) {
             // Named fields leave the flight number, subject and time window unset, and the query
             // then holds just the four that are given.
             EvidenceQuery q{.since = 2, .limit = 500, .canonical_id = f4711_upper, .type = "flight.released"};
             return std::to_string(list_evidence(c, q).events.size());
         },
         "GET", "/v1/evidence", "since=2&limit=500&canonical_id=" + k4711 + "&type=flight.released", "", "3"},
        {"evidence_every_filter",
         [=](auto& c) {
             // Filled by position, so the values depend on the declared order of the fields:
             // since, limit, canonical_id, halvo_id, subject_id, type, from, to. Negative numbers
             // pass through unchecked. The comma becomes `%2C`, and the plus of the offset becomes
             // `%2B`, because a bare plus in a query would read as a blank.
             EvidenceQuery q{-5, 1, f4711, -3, package, "a,b", "2026-06-15T00:00:00+02:00", ""};
             // Returns the cursor for the next page as the hub gave it, independent of the odd
             // `since` that was sent.
             return std::to_string(list_evidence(c, q).next_since);
         },
         "GET", "/v1/evidence",
         "since=-5&limit=1&canonical_id=" + k4711 + "&halvo_id=-3&subject_id=" + kPackage4711 +
             "&type=a%2Cb&from=2026-06-15T00%3A00%3A00%2B02%3A00&to=",
         "", "3"},
        {"events_plain",
         [](auto& c) { return std::to_string(list_events(c, 0, 50, std::nullopt, std::nullopt).page.next_cursor); },
         "GET", "/v1/events", "since=0&limit=50", "", "103"},
        {"events_type_and_from",
         [](auto& c) { return list_events(c, 7, 10, "flight.released", " 2026-06-15T05:00:00Z ").page.events.at(0).type; },
         "GET", "/v1/events", "since=7&limit=10&type=flight.released&from=+2026-06-15T05%3A00%3A00Z+", "",
         "flight.released"},
        // Analytics
        {"fuel_period_only",
         [](auto& c) {
             // With only the period set, departure, destination and aircraft stay out of the
             // query. The first cost row must have a region, or value() throws.
             return get_fuel_analytics(c, {"2026-06-01T00:00:00Z", "2026-06-15T23:59:59Z"}).fir_costs.at(0).fir.value();
         },
         "GET", "/v1/analytics/fuel", "from=2026-06-01T00%3A00%3A00Z&to=2026-06-15T23%3A59%3A59Z", "", "EDGG"},
        {"fuel_dest_and_aircraft",
         [](auto& c) {
             // The third field is the departure, skipped here, and the fourth the destination; the
             // aircraft is a separate argument and comes last in the query. The period values `f`
             // and `t` go out as they are, so the client does not check them.
             return std::to_string(get_fuel_analytics(c, {"f", "t", std::nullopt, "LOWW"}, "D-AQZX").route_stats.size());
         },
         "GET", "/v1/analytics/fuel", "from=f&to=t&dest=LOWW&aircraft=D-AQZX", "", "2"},
        {"delays",
         [](auto& c) { return get_delay_analytics(c, {"", "t", "EDDF", ""}).delay_codes.at(0).code.value(); },
         "GET", "/v1/analytics/delays", "from=&to=t&dep=EDDF&dest=", "", "81"},
        {"routes",
         [](auto& c) { return get_route_analytics(c, {"2025-03-01T00:00:00+01:00", "t"}).period.from; },
         "GET", "/v1/analytics/routes", "from=2025-03-01T00%3A00%3A00%2B01%3A00&to=t", "", "2025-02-28T23:00:00Z"},
        // Notes and webhooks
        {"list_notes", [=](auto& c) { return list_notes(c, f4711).at(0).author.value(); },
         "GET", kFlights + "/notes", "", "", "ops desk"},
        {"add_note", [=](auto& c) { return add_note(c, f4711, "Fuel figures checked.").body; },
         "POST", kFlights + "/notes", "", R"({"body":"Fuel figures checked."})", "Fuel figures checked with the crew."},
        {"add_note_author",
         [=](auto& c) { return add_note(c, f4711, "a \"q\" \\ \n\u00e9", "ops").id.to_string(); },
         "POST", kFlights + "/notes", "", "{\"author\":\"ops\",\"body\":\"a \\\"q\\\" \\\\ \\n\u00e9\"}",
         "e6f7a8b9-c0d1-4e2f-9a3b-4c5d6e7f8091"},
        {"webhook_bare", [](auto& c) { return create_webhook(c, "https://ops.example/h").secret; },
         "POST", "/v1/webhooks", "", R"({"url":"https://ops.example/h","label":null,"events":null})",
         "whsec_demo_3b9f1c7e5a2d8046"},
        {"webhook_full",
         [](auto& c) { return create_webhook(c, "u", "desk", Strings{}).standard_webhooks_secret.value(); },
         "POST", "/v1/webhooks", "", R"({"url":"u","label":"desk","events":[]})",
         "whsec_ZGVtby1zaWduaW5nLXNlY3JldA=="},
        {"list_webhooks",
         [](auto& c) {
             // Three facts are packed into one string: how many webhooks there are, whether the
             // second has an event filter, and its failure count.
             auto list = list_webhooks(c);
             // The sample answer gives 3 webhooks, no filter on the second and 12 failures, hence
             // `3 all12` with no space before the last number. An absent filter reads as all
             // events.
             return std::to_string(list.size()) + (list.at(1).events ? " events" : " all") +
                    std::to_string(list.at(1).consecutive_failures);
         },
         "GET", "/v1/webhooks", "", "", "3 all12"},
        {"delete_webhook",
         [](auto& c) {
             // The id is typed in upper case and expected in lower case in the path.
             delete_webhook(c, uuid("F7A8B9C0-D1E2-4F3A-8B4C-5D6E7F809102"));
             // There is no result to show, so the fixed word only says that the call returned
             // without throwing.
             return std::string("deleted");
         },
         "DELETE", "/v1/webhooks/f7a8b9c0-d1e2-4f3a-8b4c-5d6e7f809102", "", "", "deleted"},
        // Tenant and sources
        {"tenant", [](auto& c) { return get_tenant(c).name; },
         "GET", "/v1/tenant", "", "", "Skylark Regional (demo)"},
        {"sources", [](auto& c) { return list_sources(c).at(1).name; },
         "GET", "/v1/sources", "", "", "tirna"},
        // Tenant administration
        {"create_tenant", [](auto& c) { return create_tenant(c, {.name = "Skylark"}).kind.value(); },
         "POST", "/v1/admin/tenants", "", R"({"name":"Skylark"})", "sandbox", Caller::admin},
        {"create_sandbox",
         [](auto& c) { return create_tenant(c, {.name = "S", .kind = "sandbox", .halvo_partner_user = "pu"}).name; },
         "POST", "/v1/admin/tenants", "", R"({"name":"S","kind":"sandbox","halvo_partner_user":"pu"})",
         "Skylark Regional (sandbox)", Caller::admin},
        {"delete_tenant", [=](auto& c) {
             // Returns only if the hub's answer confirms the deletion; otherwise it throws and the
             // row fails.
             delete_tenant(c, tenant_id);
             return std::string("deleted");
         },
         "DELETE", std::string("/v1/admin/tenants/") + kTenantId, "", "", "deleted", Caller::admin},
        {"issue_key_bare",
         [=](auto& c) { return issue_key(c, tenant_id, std::nullopt, std::nullopt, std::nullopt).key; },
         "POST", std::string("/v1/admin/tenants/") + kTenantId + "/keys", "", R"({"label":null})",
         "kv_demo_9a1c3e5b7d2f4a60", Caller::admin},
        {"issue_key_full",
         [=](auto& c) {
             // An empty scope list is sent as `[]`, whereas the bare row above, with no list
             // given, has no `scopes` in its body. The result 0 is the number of scopes in the
             // answer.
             return std::to_string(issue_key(c, tenant_id, "default", Strings{}, "2027-01-01T00:00:00Z").scopes.size());
         },
         "POST", std::string("/v1/admin/tenants/") + kTenantId + "/keys", "",
         R"({"label":"default","scopes":[],"expires_at":"2027-01-01T00:00:00Z"})", "0", Caller::admin},
        // The source administration's body on a request its command builds.
        {"admin_source_add",
         [](auto& c) {
             // Built without a body; the next step adds it, and only then is the request sent.
             auto request = admin_request("POST", "/sources");
             // False and a negative number are still written, so a field is sent because it was
             // set and not because of its value.
             with_admin_source_body(request, {.source = "tirna", .enabled = false, .priority = -32768});
             // The template argument is the type the answer is parsed into; the row then shows one
             // of its fields.
             return send_request<AdminSource>(c, request).source;
         },
         "POST", std::string("/v1/admin/tenants/") + kTenantId + "/sources", "",
         R"({"source":"tirna","enabled":false,"priority":-32768})", "tirna", Caller::admin},
        {"admin_source_change",
         [](auto& c) {
             // The source to change is part of the path, so the body does not repeat its name.
             auto request = admin_request("PATCH", "/sources/halvo");
             AdminSourceRequest change;
             // The keys are given with `partner_user` first but expected with `base_url` first,
             // because nlohmann::json sorts object keys by default.
             change.settings = jio::to_raw_json(nlohmann::json{{"partner_user", "p"}, {"base_url", "https://h.example"}});
             // Has to be an explicit empty object: a default-constructed json value is null and
             // would be written as `null` instead of `{}`.
             change.credentials = jio::to_raw_json(nlohmann::json::object());
             // Source, enabled and priority are unset and do not appear in the body, so the patch
             // carries just the two fields that were set.
             with_admin_source_body(request, change);
             return send_request<AdminSource>(c, request).mode;
         },
         "PATCH", std::string("/v1/admin/tenants/") + kTenantId + "/sources/halvo", "",
         R"({"settings":{"base_url":"https://h.example","partner_user":"p"},"credentials":{}})", "pull", Caller::admin},
        {"admin_source_empty",
         [](auto& c) {
             auto request = admin_request("PATCH", "/sources/halvo");
             // With nothing set, the body is still an object, `{}`, and not left empty.
             with_admin_source_body(request, {});
             // The 10 comes from the hub's answer, as no priority was sent.
             return std::to_string(send_request<AdminSource>(c, request).priority);
         },
         "PATCH", std::string("/v1/admin/tenants/") + kTenantId + "/sources/halvo", "", "{}", "10", Caller::admin},
    };
}

// Adds nothing to its base; it gives these rows a suite name of their own, so the same fixture can
// serve other tables.
class EndpointRequests : public test::ExactRequestHub {};

// The whole check lives in the base class helper: it gets one row, and a new operation needs only
// a new row in calls().
TEST_P(EndpointRequests, SendWhatTheHubExpectsAndHandBackTheAnswer) { expect_exactly_this_request(GetParam()); }

// The row's name becomes the last part of the test name, so one row can be run alone by filter.
// GoogleTest requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, EndpointRequests, ::testing::ValuesIn(calls()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kelvra::test
