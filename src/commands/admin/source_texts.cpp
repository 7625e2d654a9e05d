/*
 * Holds the rules and texts for a tenant's sources. On the way out, a source's raw settings JSON
 * is parsed, each member becomes a "key=value" entry, and the joined line goes into the listing or
 * the card. On the way in, a `SourceChange` becomes a request body in which fields that were not
 * given stay unset.
 */
#include "commands/admin/source_texts.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "commands/admin/admin_texts.hpp"
#include "commands/output/hub_text.hpp"
#include "core/terminal_safe.hpp"
#include "json-io/json_value.hpp"
#include "text-fmt/cell_fit.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/truncation.hpp"
#include "text-fmt/url_redaction.hpp"
#include "text-fmt/utf8.hpp"
#include "text-fmt/whitespace.hpp"

namespace kelvra {
namespace {

// The seven padded columns and their gaps take 81 characters, which leaves 29 under SETTINGS. Keep
// it in step with `source_row`.
constexpr std::size_t kSourceRule = 110;
// Counted in bytes, which equals letters here because `check_source_name` admits only a to z.
constexpr std::size_t kMaxSourceName = 32;

std::string yes_no(bool value) { return value ? "yes" : "no"; }

std::string source_row(std::string_view source, std::string_view mode, std::string_view enabled,
                       std::string_view priority, std::string_view credentials, std::string_view last_sync,
                       std::string_view failures, std::string_view settings) {
    // The sync column's 20 characters are exactly the length of "2025-03-01 06:30 UTC". The two
    // number columns are aligned right.
    return padded(source, 6) + "  " + padded(mode, 7) + "  " + padded(enabled, 7) + "  " +
           padded(priority, 8, Align::right) + "  " + padded(credentials, 11) + "  " + padded(last_sync, 20) + "  " +
           padded(failures, 8, Align::right) + "  " + std::string(settings) + "\n";
}

// True for a UTF-8 byte of the form 10xxxxxx, which cannot start a character: 0xA9 & 0xC0 is 0x80,
// while ':' (0x3A) gives 0.
bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string entry_text(std::string_view key, const nlohmann::json& value) {
    std::string shown;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // The URL is redacted whole, before whitespace is collapsed and the text is cut to 60
        // characters. An empty URL reads "base_url=default".
        if (key == "base_url") shown = text.empty() ? "default" : truncate_chars(collapse_ws(redact_url(text)), 60);
        else shown = truncate_chars(collapse_ws(text), 60);
    } else {
        // Numbers, booleans, null and nested values appear as compact JSON and are not shortened,
        // e.g. "limit=5".
        shown = jio::write_json(value, jio::Layout::compact);
    }
    return std::string(key) + "=" + shown;
}

std::string settings_text_of(const nlohmann::json& settings) {
    if (!settings.is_object() || settings.empty()) return std::string(kAbsent);
    std::vector<std::string> entries;
    for (const auto& [key, value] : settings.items()) entries.push_back(entry_text(key, value));
    // Cleaning the joined line covers keys and values in one pass.
    return cell_text(join_texts(entries, " "));
}

// Absent stays absent, but blank text becomes an empty string that is still present, so
// `source_change_body` sends it.
std::optional<std::string> trimmed(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string(utf8::trim(*text));
}

}  // namespace

// Returns a reference to its argument, so the result must not outlive the string passed in.
const std::string& check_source_name(const std::string& name) {
    bool ok = !name.empty() && name.size() <= kMaxSourceName;
    // Compares byte by byte, so digits, capitals and non-ASCII letters all fail: "halvo2" is
    // refused.
    for (const char c : name)
        if (c < 'a' || c > 'z') ok = false;
    if (!ok)
        throw std::runtime_error("invalid source '" + truncate_chars(collapse_ws(name), 40) +
                                 "': a source name is lowercase letters, e.g. halvo or tirna");
    return name;
}

std::string settings_entry_text(std::string_view key, std::string_view compact_value) {
    return entry_text(key, jio::read_json(compact_value));
}

// Text that cannot be read as JSON gives the same cell as an empty object, not an error.
std::string source_settings_text(std::string_view compact_settings) {
    nlohmann::json settings;
    try {
        settings = jio::read_json(compact_settings);
    } catch (const std::exception&) {
        return std::string(kAbsent);
    }
    return settings_text_of(settings);
}

// Unlike the overload for text, this one catches nothing: an exception from `read_json` passes
// through the listing or card being built.
std::string source_settings_text(const AdminSource& source) { return settings_text_of(jio::read_json(source.settings)); }

std::string last_sync_cell(const std::optional<std::string>& last_success_at) {
    if (!last_success_at) return std::string(kAbsent);
    const std::string& t = *last_success_at;
    // The length test comes first because the later tests read bytes 10 to 16. The two UTF-8 tests
    // keep the cuts from falling inside a character. For "2025-03-01T06:30:45Z", byte 10 is 'T',
    // bytes 11 to 15 are "06:30" and byte 16 is ':', giving "2025-03-01 06:30 UTC".
    const bool whole_minutes = t.size() >= 16 && t[10] == 'T' && utf8::is_valid(std::string_view(t).substr(11, 5)) &&
                               (t.size() == 16 || !continuation_byte(t[16]));
    if (!whole_minutes) return cell_text(t);
    return cell_text(t.substr(0, 10) + " " + t.substr(11, 5) + " UTC");
}

std::string admin_sources_text(const Uuid& tenant_id, const std::vector<AdminSource>& sources) {
    if (sources.empty()) return "Tenant " + tenant_id.to_string() + " has no sources.\n";
    std::string text = source_row("SOURCE", "MODE", "ENABLED", "PRIORITY", "CREDENTIALS", "LAST SYNC", "FAILURES",
                                  "SETTINGS");
    text.append(kSourceRule, '-');
    text += '\n';
    for (const auto& s : sources)
        text += source_row(cell_text(s.source), cell_text(s.mode), yes_no(s.enabled), std::to_string(s.priority),
                           yes_no(s.has_credentials), last_sync_cell(s.last_success_at),
                           std::to_string(s.consecutive_failures), source_settings_text(s));
    return text;
}

std::string admin_source_card(std::string_view heading, const AdminSource& source) {
    return terminal_safe(heading) + "\n  mode        : " + cell_text(source.mode) +
           "\n  enabled     : " + yes_no(source.enabled) + "\n  priority    : " + std::to_string(source.priority) +
           "\n  credentials : " + yes_no(source.has_credentials) +
           "\n  settings    : " + source_settings_text(source) + "\n";
}

AdminSourceRequest source_change_body(const SourceChange& change) {
    AdminSourceRequest body;
    body.source = change.source;
    nlohmann::json settings = nlohmann::json::object();
    const std::pair<const char*, std::optional<std::string>> given[] = {
        {"base_url", trimmed(change.settings.base_url)},
        {"partner_user", trimmed(change.settings.partner_user)},
        {"customer_user", trimmed(change.settings.customer_user)}};
    for (const auto& [name, value] : given)
        if (value) settings[name] = *value;
    // An empty object is left out altogether, so a change of priority alone carries no settings. A
    // user given as " ops " yields {"partner_user":"ops"}.
    if (!settings.empty()) body.settings = jio::to_raw_json(settings);
    // Both passwords go together and exactly as typed, since surrounding spaces may belong to
    // them. The nested braces make a JSON object because each inner pair starts with a string.
    if (change.passwords)
        body.credentials = jio::to_raw_json(nlohmann::json{{"partner_password", change.passwords->partner_password},
                                                           {"customer_password", change.passwords->customer_password}});
    body.enabled = change.enabled;
    body.priority = change.priority;
    return body;
}

}  // namespace kelvra
