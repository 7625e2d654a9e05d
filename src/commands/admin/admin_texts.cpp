/*
 * Turns the hub's tenant, key and retention answers into the text the admin commands print. Free
 * text from the hub goes through `terminal_safe_line`, directly or by way of `cell_text`, while
 * ids and numbers are formatted here and need no cleaning. The functions share no state and write
 * nothing themselves: each returns a complete string with its final line feed.
 */
#include "commands/admin/admin_texts.hpp"

#include <nlohmann/json.hpp>

#include "core/terminal_safe.hpp"
#include "json-io/json_value.hpp"
#include "text-fmt/cell_fit.hpp"
#include "text-fmt/join_texts.hpp"

namespace kelvra {
namespace {

// The four padded columns and their gaps take 38+2+32+2+8+2+10+2 = 96 characters, which leaves 16
// under the last column. Change this together with the widths in `tenant_row`.
constexpr std::size_t kTenantRule = 112;

// The header and the data rows both go through here, so a changed width moves them together. The
// last column is not padded.
std::string tenant_row(std::string_view id, std::string_view name, std::string_view kind,
                       std::string_view retention, std::string_view created) {
    return padded(id, 38) + "  " + padded(name, 32) + "  " + padded(kind, 8) + "  " + padded(retention, 10) + "  " +
           std::string(created) + "\n";
}

}  // namespace

std::string cell_text(std::string_view hub_text) { return terminal_safe_line(hub_text); }

std::string tenant_list_text(const std::vector<TenantResponse>& tenants) {
    if (tenants.empty()) return "No tenants found.\n";
    std::string text = tenant_row("ID", "NAME", "KIND", "RETENTION", "CREATED AT");
    text.append(kTenantRule, '-');
    text += '\n';
    for (const auto& t : tenants) {
        // An absent value means nothing expires and reads "keep"; 92 reads "92 days".
        const std::string retention =
            t.document_retention_days ? std::to_string(*t.document_retention_days) + " days" : "keep";
        // A tenant without a kind is listed as "halvo", whereas `tenant_created_text` leaves its
        // kind line out.
        text += tenant_row(t.id.to_string(), cell_text(t.name), t.kind ? cell_text(*t.kind) : "halvo", retention,
                           cell_text(t.created_at));
    }
    return text;
}

std::string tenant_created_text(const TenantResponse& tenant, std::string_view program) {
    const std::string id = tenant.id.to_string();
    std::string text = "Tenant created:\n  id         : " + id + "\n  name       : " + terminal_safe_line(tenant.name) + "\n";
    if (tenant.kind) text += "  kind       : " + terminal_safe_line(*tenant.kind) + "\n";
    text += "  created_at : " + terminal_safe_line(tenant.created_at) + "\n\nIssue an API key with:\n  " +
            std::string(program) + " admin issue-key " + id + " --label \"<who uses it>\"\n";
    return text;
}

std::string key_issued_text(const ApiKeyResponse& key) {
    // Cleaned once and used twice, so the key line and the .env line show the same text.
    const std::string secret = terminal_safe_line(key.key);
    std::string text = "API key issued (shown once — store it now):\n  id         : " + key.id.to_string() +
                       "\n  key        : " + secret + "\n  label      : " + terminal_safe_line(key.label) + "\n";
    if (!key.scopes.empty()) text += "  scopes     : " + terminal_safe_line(join_texts(key.scopes, ", ")) + "\n";
    text += "  expires_at : " + (key.expires_at ? terminal_safe_line(*key.expires_at) : std::string("never")) + "\n";
    text += "  created_at : " + terminal_safe_line(key.created_at) + "\n\nAdd to your .env:\n  KELVRA_API_KEY=" + secret +
            "\n";
    return text;
}

std::string retention_text(const Uuid& tenant_id, std::optional<std::int32_t> days) {
    const std::string id = tenant_id.to_string();
    // Tests for presence, not for zero: a value of 0 would take the sentence with days.
    if (!days) return "Tenant " + id + ": originals and evidence are kept for good.\n";
    return "Tenant " + id + ": originals and evidence content are kept " + std::to_string(*days) +
           " days after a flight; flights on hold are kept whatever their age.\n";
}

std::string retention_json(const Uuid& tenant_id, std::optional<std::int32_t> days) {
    nlohmann::json value = nlohmann::json::object();
    // Both arms are wrapped in `nlohmann::json` because the conditional operator needs a common
    // type. Without a limit the member is still written, as null.
    value["document_retention_days"] = days ? nlohmann::json(*days) : nlohmann::json(nullptr);
    value["tenant_id"] = tenant_id.to_string();
    return jio::write_json(value) + "\n";
}

}  // namespace kelvra
