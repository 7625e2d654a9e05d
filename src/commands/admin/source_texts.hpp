#pragma once
// The source administration's rules and texts: the source-name rule, the one-line text of a
// source's settings, the listing, the card and the change body.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/ops/sources.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// The name unchanged when it is 1 to 32 lower-case ASCII letters; otherwise a plain error
// "invalid source '{}': a source name is lowercase letters, e.g. halvo or tirna".
const std::string& check_source_name(const std::string& name);

// One member of the settings object as "{key}={value}".
std::string settings_entry_text(std::string_view key, std::string_view compact_value);

// kAbsent for anything but a non-empty object; else its members in key order, joined by a space.
std::string source_settings_text(std::string_view compact_settings);
std::string source_settings_text(const AdminSource& source);

// The LAST SYNC cell: "2025-03-01 06:30 UTC" for an RFC 3339 text, other texts unchanged,
// kAbsent when absent.
std::string last_sync_cell(const std::optional<std::string>& last_success_at);

// `admin sources list`: "Tenant {} has no sources.\n", or the header, a rule and a row each.
std::string admin_sources_text(const Uuid& tenant_id, const std::vector<AdminSource>& sources);

// The heading line and the five lines of one source.
std::string admin_source_card(std::string_view heading, const AdminSource& source);

// The settings object of `add` and `set`: the given texts trimmed; none given, none.
struct SourceSettings {
    std::optional<std::string> base_url{}, partner_user{}, customer_user{};
};
// The credentials object holds both passwords, untrimmed.
struct SourcePasswords {
    std::string partner_password, customer_password;
};
// The body of `add` (with `source`) or `set` (without it).
struct SourceChange {
    std::optional<std::string> source{};
    SourceSettings settings{};
    std::optional<SourcePasswords> passwords{};
    std::optional<bool> enabled{};
    std::optional<std::int16_t> priority{};
};
AdminSourceRequest source_change_body(const SourceChange& change);

}  // namespace kelvra
