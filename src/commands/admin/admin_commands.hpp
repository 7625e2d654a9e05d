#pragma once
// The `admin` subcommands over an admin client. Each writes its whole result through `out`
// (text, or pretty JSON and a line feed) once the hub has answered; failures are thrown.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "models/ops/admin.hpp"
#include "values/calendar_date.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// Receives output as it is to be written; each call is written (and flushed) at once.
using TextSink = std::function<void(std::string_view)>;

void admin_list_tenants(const HubClient& admin, bool json, const TextSink& out);

struct CreateTenantOptions {
    std::string name;
    bool sandbox = false;
    std::optional<std::string> halvo_base_url{}, halvo_partner_user{}, halvo_partner_password{},
        halvo_customer_user{}, halvo_customer_password{};
};
// The warning, once for each password given on the command line.
std::vector<std::string> create_tenant_warnings(const CreateTenantOptions& options);
void admin_create_tenant(const HubClient& admin, const CreateTenantOptions& options, bool json,
                         std::string_view program, const TextSink& out);

struct IssueKeyOptions {
    Uuid tenant_id;
    std::optional<std::string> label{};
    std::optional<std::vector<std::string>> scopes{};
    std::optional<std::string> expires_at{};  // completed with "Z" when it has no zone
};
void admin_issue_key(const HubClient& admin, const IssueKeyOptions& options, bool json, const TextSink& out);

// The same line with or without --json.
void admin_revoke_key(const HubClient& admin, const Uuid& key_id, const TextSink& out);

// `days` none keeps everything.
void admin_set_retention(const HubClient& admin, const Uuid& tenant_id, std::optional<std::int32_t> days, bool json,
                         const TextSink& out);

void show_usage(const HubClient& admin, bool json, const Uuid& tenant_id, const std::optional<CalendarDate>& from,
                const std::optional<CalendarDate>& to, const TextSink& out);

}  // namespace kelvra
