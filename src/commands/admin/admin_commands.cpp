/*
 * Carries out the admin commands: a handler makes its endpoint call through the `admin` client,
 * then hands the finished text to the sink in one piece. An exception from the call therefore
 * leaves before anything is written. Where a `json` flag exists, it changes only the output, not
 * the request.
 */
#include "commands/admin/admin_commands.hpp"

#include "client/endpoints/admin_endpoints.hpp"
#include "commands/admin/admin_texts.hpp"
#include "commands/admin/usage_table.hpp"
#include "json-io/record.hpp"
#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {

template <class T>
std::string pretty_json(const T& value) {
    return jio::write_record(value, jio::Layout::pretty) + "\n";
}

}  // namespace

void admin_list_tenants(const HubClient& admin, bool json, const TextSink& out) {
    const auto tenants = list_tenants(admin);
    out(json ? pretty_json(tenants) : tenant_list_text(tenants));
}

// Returns the lines instead of printing them, so the caller must show them. Presence alone counts:
// an empty password still warns, and the value itself is not put in the text. With only the
// customer password given, the result is one line.
std::vector<std::string> create_tenant_warnings(const CreateTenantOptions& options) {
    std::vector<std::string> warnings;
    const std::pair<const char*, bool> given[] = {
        {"--halvo-partner-password", options.halvo_partner_password.has_value()},
        {"--halvo-customer-password", options.halvo_customer_password.has_value()}};
    for (const auto& [option, present] : given)
        if (present)
            warnings.push_back(std::string("warning: ") + option +
                               " is visible in process listings (ps aux) and shell history.\n");
    return warnings;
}

void admin_create_tenant(const HubClient& admin, const CreateTenantOptions& options, bool json,
                         std::string_view program, const TextSink& out) {
    CreateTenantRequest request;
    request.name = options.name;
    // Without --sandbox the kind keeps the default of CreateTenantRequest.
    if (options.sandbox) request.kind = "sandbox";
    request.halvo_base_url = options.halvo_base_url;
    request.halvo_partner_user = options.halvo_partner_user;
    request.halvo_partner_password = options.halvo_partner_password;
    request.halvo_customer_user = options.halvo_customer_user;
    request.halvo_customer_password = options.halvo_customer_password;
    const TenantResponse tenant = create_tenant(admin, request);
    out(json ? pretty_json(tenant) : tenant_created_text(tenant, program));
}

void admin_issue_key(const HubClient& admin, const IssueKeyOptions& options, bool json, const TextSink& out) {
    std::optional<std::string> expires_at;
    // No expiry stays absent in the request; a given one goes through ensure_zone first.
    if (options.expires_at) expires_at = ensure_zone(*options.expires_at);
    const ApiKeyResponse key = issue_key(admin, options.tenant_id, options.label, options.scopes, expires_at);
    out(json ? pretty_json(key) : key_issued_text(key));
}

void admin_revoke_key(const HubClient& admin, const Uuid& key_id, const TextSink& out) {
    revoke_key(admin, key_id);
    // Reached only once revoke_key has returned, so a call that throws never reports a revoked
    // key.
    out("Key " + key_id.to_string() + " revoked.\n");
}

void admin_set_retention(const HubClient& admin, const Uuid& tenant_id, std::optional<std::int32_t> days, bool json,
                         const TextSink& out) {
    const auto kept = set_retention(admin, tenant_id, days);
    // Shows what the call returned, not the `days` asked for. The tenant's id is passed along
    // because both formats take it beside the value.
    out(json ? retention_json(tenant_id, kept) : retention_text(tenant_id, kept));
}

void show_usage(const HubClient& admin, bool json, const Uuid& tenant_id, const std::optional<CalendarDate>& from,
                const std::optional<CalendarDate>& to, const TextSink& out) {
    // Either date may be absent; both are passed on as given, without comparing their order here.
    const UsageReport report = get_usage(admin, tenant_id, from, to);
    out(json ? pretty_json(report) : usage_report_text(report));
}

}  // namespace kelvra
